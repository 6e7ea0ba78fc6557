/*
 * Sets the customer's mood on its animator and picks the picture and text of its answer. The two
 * random methods draw a picture and leave its position in index; the two text methods only read
 * index. So the picture has to be drawn first, and from the list of the same mood, or the text
 * belongs to another picture.
 */
#include "front/char_controller.hpp"

#include "platform/anim/animator.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/resource_codecs.hpp"

#include <random>

namespace game {

namespace {

// Set with "happy" so the face changes even when the flag keeps its value.
constexpr std::string_view kReactedFlag = "reacted";

// An index outside the list gives null, which the callers turn into an empty picture or text, so
// an empty or shorter text list does no harm.
template <class T>
const T* at(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

} // namespace

int reactionIndex(int count, std::uint64_t clockSeed) {
    // One picture or none needs no draw, and with a count of 1 the range below would end at -1,
    // under its start.
    if (count <= 1) return 0;
    std::mt19937 rng(static_cast<std::mt19937::result_type>(clockSeed));
    const int r = std::uniform_int_distribution<int>(0, 12 * count - 13)(rng);
    // With 3 pictures r runs from 0 to 23: 0, 1 and 2 stand for themselves, 3 to 11 give 0, and 12
    // to 23 give 1. Picture 2 thus comes up once in 24 draws.
    return r > count - 1 ? r / 12 : r;
}

void CharController::start() {
    takeAnimator();
}

platform::Animator* CharController::takeAnimator() {
    // Looked up on demand, so a reaction asked for before start still finds the animator.
    if (!animator) animator = platform::Ref<platform::Animator>(object().get<platform::Animator>());
    return animator.get();
}

void CharController::react(bool isHappy) {
    platform::Animator* a = takeAnimator();
    if (!a) return;
    a->setBool("happy", isHappy);
    if (a->hasFlag(kReactedFlag)) a->setBool(kReactedFlag, true);
}

void CharController::HappyReaction() {
    react(true);
}
void CharController::UnhappyReaction() {
    react(false);
}

SpriteRef CharController::randomFromHappyList() {
    index = reactionIndex(static_cast<int>(reactionsHappy.size()), time().clockSeed());
    const SpriteRef* s = at(reactionsHappy, index);
    return s ? *s : nullptr;
}

SpriteRef CharController::randomFromUnHappyList() {
    index = reactionIndex(static_cast<int>(reactionsUnhappy.size()), time().clockSeed());
    const SpriteRef* s = at(reactionsUnhappy, index);
    return s ? *s : nullptr;
}

std::string CharController::FromHappyListTxt() const {
    const std::string* t = at(reactionsHappytxt, index);
    return t ? *t : std::string();
}

std::string CharController::FromUnHappyTxt() const {
    const std::string* t = at(reactionsUnhappytxt, index);
    return t ? *t : std::string();
}

void CharController::describe(platform::ClassBuilder<CharController>& c) {
    c.field("animator", &CharController::animator)
        .field("reactionsHappy", &CharController::reactionsHappy)
        .field("reactionsUnhappy", &CharController::reactionsUnhappy)
        .field("reactionsHappytxt", &CharController::reactionsHappytxt)
        .field("reactionsUnhappytxt", &CharController::reactionsUnhappytxt)
        .field("index", &CharController::index)
        .field("happy", &CharController::happy);
    c.op("HappyReaction", &CharController::HappyReaction)
        .op("UnhappyReaction", &CharController::UnhappyReaction);
}

} // namespace game
