// Events: what a button press, a slider change or an animation moment
// calls. An event holds bindings set in data (target object, component type,
// described operation or routine, at most one argument) and listeners added
// in code. invoke() runs the bindings in their data order, then the
// listeners in the order they were added; a failure in one is logged and the
// rest still run, so a bad binding never breaks the frame.
//
// In data, an Event field is a list of bindings:
//   "onClick": [{"target": "Canvas/Menu", "component": "MenuManager",
//                "operation": "GoToNext", "argument": 3}]
// Each binding names exactly one of "operation" or "routine". "argument" is
// given exactly when the operation or routine takes one: a missing argument
// would silently become the type's default, and an argument to a call that
// takes none would be silently dropped; both are data mistakes. The
// argument's own type is checked when the call is made (a bad one is
// logged), because the class description can only decode it by calling.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/ref.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SceneObject;

struct EventBinding {
    std::string target;    // object path in the same file, as written in data
    std::string component; // described type name
    std::string operation; // one of these two is set
    std::string routine;
    std::optional<Value> argument;
    Ref<SceneObject> targetRef; // resolved once the tree is built (or set in code)
};

class Event {
public:
    using ListenerId = int;

    std::vector<EventBinding> bindings;

    ListenerId addListener(std::function<void()> fn);
    void removeListener(ListenerId id);
    // Only the listeners added in code; the data bindings stay.
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // The bindings and listeners present when invoke starts are the ones
    // called; changes made by a callee take effect at the next invoke.
    void invoke();

private:
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextId_ = 1;
};

// Listeners are code attached to one object and are not copied with it;
// bindings are, with their targets moved into the copy.
template <>
struct FieldCodec<Event> {
    static void read(const Value& j, Event& out, LoadContext& ctx);
    static Value write(const Event& v);
    static void copy(const Event& from, Event& to, const Remap& remap);
};

} // namespace platform
