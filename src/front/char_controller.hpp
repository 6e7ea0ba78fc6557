// A customer's answer to the delivered pizza: the happy or unhappy
// pictures and texts it may say, and its animation's "happy" flag.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Animator;
}

namespace game {

class CharController : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> animator; // taken on its first frame
    std::vector<SpriteRef> reactionsHappy;
    std::vector<SpriteRef> reactionsUnhappy;
    std::vector<std::string> reactionsHappytxt;   // parallel to reactionsHappy
    std::vector<std::string> reactionsUnhappytxt; // parallel to reactionsUnhappy
    std::int32_t index = 0;                       // the picture drawn last
    bool happy = true;

    void start() override;

    void HappyReaction();
    void UnhappyReaction();
    SpriteRef randomFromHappyList();
    SpriteRef randomFromUnHappyList();
    std::string FromHappyListTxt() const;
    std::string FromUnHappyTxt() const;

    static void describe(platform::ClassBuilder<CharController>& c);

private:
    platform::Animator* takeAnimator();
    void react(bool isHappy);
};

// The picture index drawn from r in [0, 12N - 12): the last of N pictures
// only from r = N - 1, so it is rare.
int reactionIndex(int count, std::uint64_t clockSeed);

} // namespace game
