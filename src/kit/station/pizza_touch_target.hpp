// What a station that puts things on the pizza asks of the pizza's touch
// area: the finger came over the pizza, or went off it. The station reads
// its own panels on entry, so the flags it sets hold until the next leave.
#pragma once

namespace game {

class PizzaTouchTarget {
public:
    virtual ~PizzaTouchTarget() = default;
    virtual void pointerEnteredPizza() = 0;
    virtual void pointerLeftPizza() = 0;
};

} // namespace game
