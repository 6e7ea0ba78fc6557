#include "ads/ad_ggtype.hpp"

#include "ads/ad_manager.hpp"

namespace game {

// The short wait lets the manager learn the level first when both arrive
// with the same scene.
void ADGGType::onEnable() {
    invoke("iv", 0.01f);
}

void ADGGType::iv() {
    ADManager* ads = ADManager::instance.get();
    if (ads && ads->ggtype == 0) object().setActive(false);
}

void ADGGType::describe(platform::ClassBuilder<ADGGType>& c) {
    c.op("iv", &ADGGType::iv);
}

} // namespace game
