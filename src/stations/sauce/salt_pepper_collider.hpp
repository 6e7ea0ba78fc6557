// One star of a shaker's ring. The mill's arm passing over it counts only
// when it is the star due and the shaker is over the bowl while its slot is
// due.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace platform {
class Image;
}

namespace game {

class SaltAndPepperController;

class SaltPepperCollider : public platform::Behaviour {
public:
    bool collBehindPassed = false;
    int index = 0;
    platform::Ref<platform::Image> image;
    platform::Ref<SaltAndPepperController> sapc;

    void start() override;
    void PassedColl();

    static void describe(platform::ClassBuilder<SaltPepperCollider>& c);
};

} // namespace game
