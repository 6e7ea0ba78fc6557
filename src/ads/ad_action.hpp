// Actions handed to the ad manager: what a rewarded video runs on its
// outcome, what a host answer runs, what setTimeOut runs later. Copies of an
// action share one identity, so the same action handed in twice is known
// as the same one (setTimeOut refuses an action that is already waiting).
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace game {

class AdAction {
  public:
    AdAction() = default;
    AdAction(std::nullptr_t) {}
    template <class F>
    requires std::invocable<F&> &&
        (!std::same_as<std::decay_t<F>, AdAction>)&&(!std::same_as<std::decay_t<F>, std::nullptr_t>)
            AdAction(F&& fn)
        : fn_(std::make_shared<const std::function<void()>>(std::forward<F>(fn))) {}

    explicit operator bool() const { return fn_ && *fn_; }
    void operator()() const {
        if (*this) (*fn_)();
    }
    friend bool operator==(const AdAction& a, const AdAction& b) { return a.fn_ == b.fn_; }

  private:
    std::shared_ptr<const std::function<void()>> fn_;
};

// The native image ad's receiver: the host's ad description, or none when
// ads are off.
using TextAction = std::function<void(const std::optional<std::string>&)>;

} // namespace game
