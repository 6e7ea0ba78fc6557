/*
 * Each enabling restarts the same countdown from the marker's value; without a live manager
 * nothing happens.
 */
#include "ads/delay_triggers.hpp"

#include "ads/ad_manager.hpp"

namespace game {

void showads::onEnable() {
    if (ADManager* ads = ADManager::instance.get()) ads->insertdelay3 = 1.5f;
}

void showad1::onEnable() {
    if (ADManager* ads = ADManager::instance.get()) ads->insertdelay3 = 1;
}

} // namespace game
