// Events: what a button press, a slider change or an animation moment
// calls. An event holds bindings set in data (target object, component type,
// described operation or routine, at most one argument) and listeners added
// in code, each belonging to a component (see listener_list.hpp). invoke()
// runs the bindings in their data order, then the listeners in the order
// they were added; a failure in one is logged and the rest still run, so a
// bad binding never breaks the frame.
//
// A binding is resolved once (its target component and the described call)
// when the tree is built; one made in code is resolved at its first use, and
// again whenever its targetRef changes. So invoke does no lookups by text
// and, once resolved, allocates nothing for an operation.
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
#include "platform/core/call_guard.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/core/listener_list.hpp"
#include "platform/core/ref.hpp"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Component;
class SceneObject;
struct OperationInfo;
struct RoutineInfo;

struct EventBinding {
    std::string target;    // object path in the same file, as written in data
    std::string component; // described type name
    std::string operation; // one of these two is set
    std::string routine;
    std::optional<Value> argument;
    Ref<SceneObject> targetRef; // resolved once the tree is built (or set in code)

    // What the text above names on targetRef, filled when the tree is built
    // or at first use; made again when targetRef no longer matches.
    struct Resolved {
        const SceneObject* target = nullptr;
        Ref<Component> component;
        const OperationInfo* operation = nullptr;
        const RoutineInfo* routine = nullptr; // its component is a Behaviour
    } resolved;
};

class Event {
public:
    using ListenerId = ListenerList<>::Id;

    std::vector<EventBinding> bindings;

    // The listener lives as long as `owner`: once that is destroyed it is
    // never called again.
    ListenerId addListener(Component& owner, std::function<void()> fn);
    void removeListener(ListenerId id) { listeners_.remove(id); }
    // Only the listeners added in code; the data bindings stay.
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // The bindings and listeners present when invoke starts are the ones
    // called, less any a callee removes; ones added wait for the next
    // invoke. A callee may also free this event's owner: the invoke stops.
    void invoke();

private:
    ListenerList<> listeners_;
    CallGuard guard_;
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
