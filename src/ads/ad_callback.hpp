// The receiver of a rewarded video's outcome, for requesters that would
// rather implement an interface than hand over two actions. `i` is the
// index given to showVideo, so one receiver can tell its offers apart.
#pragma once

#include "platform/core/ref.hpp"

#include <cstdint>
#include <memory>

namespace game {

class ADCallback {
  public:
    virtual ~ADCallback() = default;
    virtual void onVideoComplete(std::int32_t i) = 0;
    virtual void onVideoFailed(std::int32_t i) = 0;
    virtual void onVideoClose(std::int32_t i) = 0;
    virtual void onVideoShow(std::int32_t i) = 0;
};

// The manager's hold on a receiver. A receiver that lives in the scene (a
// component) reads as none once it is gone, so an outcome that arrives
// after its scene was left reaches nobody instead of a dead object.
class ADCallbackRef {
  public:
    ADCallbackRef() = default;
    ADCallbackRef(ADCallback* target) : target_(target) {
        if (auto* t = dynamic_cast<const platform::Trackable*>(target)) {
            alive_ = t->token();
            tracked_ = true;
        }
    }

    ADCallback* get() const { return tracked_ && alive_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }

  private:
    ADCallback* target_ = nullptr;
    std::weak_ptr<const platform::Trackable*> alive_;
    bool tracked_ = false;
};

} // namespace game
