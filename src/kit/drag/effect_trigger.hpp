// How a dragged item drives the condition of the target it touches.
#pragma once

namespace game {

enum EEffectTriggerEnum {
    OnTriggerEnter = 0, // one step when the dragged item first touches the target
    OnTriggerStay = 1,  // one step per physics step while the item rests on it
    OnRub = 2,          // one step per physics step in which the finger moved on it
    Never = 3,          // the item never drives it
};

} // namespace game
