// A component that narrows where its object and everything under it can be
// hit by the pointer: a scroll view's viewport, so that content scrolled out
// of sight cannot be tapped. Derive a component from this as well.
#pragma once

#include "platform/base/math.hpp"

namespace platform {

class HitFilter {
  public:
    virtual ~HitFilter() = default;
    // May a pointer at this world point reach this object or its descendants?
    virtual bool letsHitThrough(Vec2 world) const = 0;
};

} // namespace platform
