/*
 * Turns the parsed JSON of one controller into an AnimationController, or throws a LoadError that
 * starts with the file. Flags and states are read before the default state and the transitions,
 * because these look names up in the controller built so far and keep indexes. The small readers
 * throw FieldError; each within() around them puts its place in front, so the message grows from
 * the inside out until readAnimationController adds the file. Component types and operations are
 * looked up in the ClassRegistry, so a class must be described before a controller that names it
 * is read.
 */
#include "platform/anim/controller_reader.hpp"

#include "platform/anim/clip_timing.hpp"
#include "platform/anim/read_helpers.hpp"
#include "platform/anim/track_reader.hpp"
#include "platform/core/class_info.hpp"

#include <algorithm>

namespace platform {
namespace {

using namespace animread;

std::string indexed(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// The JSON type of the default decides the kind of the flag. Every kind keeps its default as an
// int: true becomes 1, false 0, and a trigger starts at 0.
FlagInfo readFlag(const std::string& name, const Value& v) {
    FlagInfo f{name, FlagKind::Bool, 0};
    if (v.is_boolean()) {
        f.defaultValue = v.get<bool>() ? 1 : 0;
    } else if (v.is_number()) {
        f.kind = FlagKind::Int;
        // Fractions get this far too, since 1.5 is a number; wholeNumber refuses them.
        f.defaultValue = wholeNumber(v, "default");
    } else if (v == "trigger") {
        f.kind = FlagKind::Trigger;
    } else {
        throw FieldError("a parameter is a bool default, a whole-number default, or \"trigger\"");
    }
    return f;
}

// Some described class has the operation (or the named class, if given),
// and the argument is there exactly when a receiver can take it.
void checkOperation(const AnimationEvent& e) {
    std::vector<const OperationInfo*> found;
    if (!e.component.empty()) {
        const ClassInfo* info = ClassRegistry::global().find(e.component);
        if (!info) throw FieldError("unknown component type '" + e.component + "'");
        if (const OperationInfo* op = info->operation(e.operation)) found.push_back(op);
        if (found.empty())
            throw FieldError("component '" + e.component + "' has no operation '" + e.operation + "'");
    } else {
        // With no component named, every described class that has the operation counts as a
        // possible receiver.
        for (const ClassInfo* info : ClassRegistry::global().all())
            if (const OperationInfo* op = info->operation(e.operation)) found.push_back(op);
        if (found.empty()) throw FieldError("unknown operation '" + e.operation + "'");
    }
    // Something was found by now, so allTake can't be true of an empty list. The receivers may
    // differ: if one class's operation takes an argument and another's does not, anyTakes is true
    // and allTake false, and the event passes with or without an argument.
    bool anyTakes = std::any_of(found.begin(), found.end(), [](auto* op) { return op->takesArgument; });
    bool allTake = std::all_of(found.begin(), found.end(), [](auto* op) { return op->takesArgument; });
    if (e.argument && !anyTakes) throw FieldError("operation '" + e.operation + "' takes no argument");
    if (!e.argument && allTake) throw FieldError("operation '" + e.operation + "' needs an 'argument'");
}

AnimationEvent readEvent(const Value& j, float length) {
    expectObject(j, "an event");
    onlyKeys(j, {"time", "operation", "component", "argument"});
    AnimationEvent e;
    e.time = number(required(j, "time"), "time");
    if (e.time < 0 || e.time > length + kTimeSlack) throw FieldError("'time' is outside the clip");
    // A time let through by the slack is pulled back to the end, so no event lies beyond its clip:
    // with length 0.5, a time of 0.500005 becomes 0.5.
    e.time = std::min(e.time, length);
    e.operation = text(required(j, "operation"), "operation");
    if (j.contains("component")) e.component = text(j["component"], "component");
    if (j.contains("argument")) e.argument = j["argument"];
    checkOperation(e);
    return e;
}

AnimationState readState(const std::string& name, const Value& j, const std::string& file, Engine* engine) {
    // "*" is kept free because readTransition takes it as any state in 'from'; a state of that
    // name could never be named there.
    if (name.empty() || name == "*") throw FieldError("a state needs a name other than \"*\"");
    expectObject(j, "a state");
    onlyKeys(j, {"length", "loop", "speed", "tracks", "events"});
    AnimationState s;
    s.name = name;
    // Read before tracks and events, whatever their order in the file, because key and event times
    // are checked against it.
    s.length = number(required(j, "length"), "length");
    if (s.length < 0) throw FieldError("'length' is 0 or more seconds");
    if (j.contains("loop")) s.loop = boolean(j["loop"], "loop");
    // A loop's clip time is a remainder by the length, and crossedEvents divides by it to count
    // passes, so 0 can't be allowed. A clip that does not loop may have length 0 and counts as
    // played whole.
    if (s.loop && s.length <= 0) throw FieldError("a looping state needs a 'length' above 0");
    if (j.contains("speed")) s.speed = number(j["speed"], "speed");
    if (s.speed < 0) throw FieldError("'speed' is 0 or more");
    if (j.contains("tracks")) {
        const Value& tracks = j["tracks"];
        if (!tracks.is_array()) throw FieldError("'tracks' is a list");
        for (std::size_t i = 0; i < tracks.size(); ++i)
            s.tracks.push_back(
                within(indexed("tracks", i), [&] { return readTrack(tracks[i], s.length, file, engine); }));
    }
    if (j.contains("events")) {
        const Value& events = j["events"];
        if (!events.is_array()) throw FieldError("'events' is a list");
        for (std::size_t i = 0; i < events.size(); ++i)
            s.events.push_back(within(indexed("events", i), [&] { return readEvent(events[i], s.length); }));
        // The file may list events in any order, but crossedEvents walks the list as it stands and
        // promises time order. The sort is stable, so events at the same time fire in the order
        // they were written.
        std::stable_sort(s.events.begin(), s.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    }
    return s;
}

// Gives the index of the state that j names. An unknown name is an error here, so the indexes kept
// in the controller always come from a state that was found.
int stateNamed(const AnimationController& c, const Value& j, const char* key) {
    std::string n = text(j, key);
    int i = c.stateIndex(n);
    if (i < 0) throw FieldError(std::string("'") + key + "': unknown state '" + n + "'");
    return i;
}

Condition readCondition(const AnimationController& c, const Value& j) {
    expectObject(j, "a condition");
    onlyKeys(j, {"flag", "equals", "notEquals", "greater", "less"});
    std::string name = text(required(j, "flag"), "flag");
    int index = c.flagIndex(name);
    if (index < 0) throw FieldError("unknown flag '" + name + "'");
    const FlagInfo& flag = c.flags[static_cast<std::size_t>(index)];
    Condition cond;
    cond.flag = index;
    // All keys but 'flag', which required() has found. onlyKeys let nothing else but the four
    // operators through, so this counts them: {"flag", "greater", "less"} gives 2 and is refused
    // below.
    std::size_t operators = j.size() - 1;
    if (flag.kind == FlagKind::Trigger) {
        if (operators != 0) throw FieldError("trigger '" + name + "' is a condition by itself");
        cond.op = ConditionOp::Trigger;
        return cond;
    }
    if (operators != 1)
        throw FieldError("a condition on '" + name + "' has one of equals, notEquals, greater, less");
    if (flag.kind == FlagKind::Bool) {
        if (!j.contains("equals")) throw FieldError("bool flag '" + name + "' is tested with 'equals'");
        // Bools are compared as the ints that readFlag stores, so 'equals': false tests for 0.
        cond.value = boolean(j["equals"], "equals") ? 1 : 0;
        return cond;
    }
    struct Op {
        const char* key;
        ConditionOp op;
    };
    // Exactly one operator is present at this point, so just one turn of the loop fills in the
    // condition.
    for (Op o : {Op{"equals", ConditionOp::Equals}, Op{"notEquals", ConditionOp::NotEquals},
                 Op{"greater", ConditionOp::Greater}, Op{"less", ConditionOp::Less}})
        if (j.contains(o.key)) {
            cond.op = o.op;
            cond.value = wholeNumber(j[o.key], o.key);
        }
    return cond;
}

Transition readTransition(const AnimationController& c, const Value& j) {
    expectObject(j, "a transition");
    onlyKeys(j, {"from", "to", "conditions", "exitTime", "duration"});
    Transition t;
    const Value& from = required(j, "from");
    // Any state is kept as the marker kAnyState instead of an index. 'to' has no such case, so "*"
    // there fails as an unknown state.
    t.from = from == "*" ? Transition::kAnyState : stateNamed(c, from, "from");
    t.to = stateNamed(c, required(j, "to"), "to");
    if (j.contains("conditions")) {
        const Value& list = j["conditions"];
        if (!list.is_array()) throw FieldError("'conditions' is a list");
        for (std::size_t i = 0; i < list.size(); ++i)
            t.conditions.push_back(
                within(indexed("conditions", i), [&] { return readCondition(c, list[i]); }));
    }
    if (j.contains("exitTime")) {
        t.exitTime = number(j["exitTime"], "exitTime");
        if (*t.exitTime < 0) throw FieldError("'exitTime' is 0 or more");
    }
    // States snap; a blend would be a quietly different animation.
    if (j.contains("duration") && number(j["duration"], "duration") != 0)
        throw FieldError("states switch at once: 'duration' is 0 or left out");
    // The optional is tested, not its number, so an 'exitTime' of 0 is enough by itself. An empty
    // 'conditions' list counts the same as none.
    if (t.conditions.empty() && !t.exitTime)
        throw FieldError("a transition needs 'conditions' or an 'exitTime'");
    return t;
}

} // namespace

AnimationController readAnimationController(const Value& doc, std::string name, std::string file,
                                            Engine* engine) {
    AnimationController c;
    c.name = std::move(name);
    c.file = std::move(file);
    try {
        expectObject(doc, "an animation controller");
        onlyKeys(doc, {"parameters", "defaultState", "states", "transitions"});
        // 'parameters' may be left out; a condition in a transition then fails with an unknown
        // flag.
        if (doc.contains("parameters")) {
            const Value& params = doc["parameters"];
            expectObject(params, "'parameters'");
            for (const auto& item : params.items()) {
                const std::string& key = item.key();
                const Value& value = item.value();
                c.flags.push_back(within("parameter '" + key + "'", [&] { return readFlag(key, value); }));
            }
        }
        const Value& states = required(doc, "states");
        expectObject(states, "'states'");
        if (states.empty()) throw FieldError("'states' needs at least one state");
        for (const auto& item : states.items()) {
            const std::string& key = item.key();
            const Value& value = item.value();
            c.states.push_back(
                within("state '" + key + "'", [&] { return readState(key, value, c.file, engine); }));
        }
        // Must come after the loop over the states, since the name is looked up among those read
        // so far.
        c.defaultState = stateNamed(c, required(doc, "defaultState"), "defaultState");
        if (doc.contains("transitions")) {
            const Value& list = doc["transitions"];
            if (!list.is_array()) throw FieldError("'transitions' is a list");
            for (std::size_t i = 0; i < list.size(); ++i)
                c.transitions.push_back(
                    within(indexed("transitions", i), [&] { return readTransition(c, list[i]); }));
        }
    } catch (const FieldError& e) {
        // By now the text holds the whole place, such as "transitions[2]: conditions[0]: unknown
        // flag 'x'"; only the file is still to be put in front.
        throw LoadError(c.file + ": " + e.what());
    }
    return c;
}

} // namespace platform
