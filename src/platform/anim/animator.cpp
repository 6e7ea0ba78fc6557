/*
 * Plays one state of an AnimationController at a time on its object. Each advance moves the play
 * time, calls the events passed on the way, takes at most one transition and then applies the
 * pose. Flags set by other code live in flags_ and steer the transitions. bound_ records which
 * controller the flags and state index were set up for; setters, play and advance bind again when
 * controller_ differs. Events can run code that changes the animator, so generation_ and a Ref to
 * itself are checked after them.
 */
#include "platform/anim/animator.hpp"

#include "platform/anim/clip_timing.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

#include <algorithm>

namespace platform {
namespace {

const char* kindName(FlagKind k) {
    switch (k) {
    case FlagKind::Bool:
        return "a bool";
    case FlagKind::Int:
        return "an integer";
    case FlagKind::Trigger:
        return "a trigger";
    }
    return "a";
}

} // namespace

// The controller field fills controller_ directly, without setController, which is why bound_ is
// compared with it in so many places.
void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller_)
        .field("speed", &Animator::speed)
        .op("Play", &Animator::playState)
        .shown("state", [](const Animator& a) { return std::string(a.currentState()); })
        .shown("normalizedTime", [](const Animator& a) { return a.normalizedTime(); });
}

std::string Animator::where() const {
    return "Animator on " + object().path();
}

// Null without a controller, and also while controller_ is not yet bound, since state_ would then
// index another controller's states.
const AnimationState* Animator::state() const {
    if (!controller_ || bound_ != controller_.get() || state_ < 0) return nullptr;
    return &controller_->states[static_cast<std::size_t>(state_)];
}

// Binds even when the same controller is given again, so flags return to their defaults and the
// default state starts over.
void Animator::setController(ControllerPtr controller) {
    controller_ = std::move(controller);
    bound_ = nullptr;
    bindController();
}

void Animator::bindController() {
    bound_ = controller_.get();
    flags_.clear();
    state_ = -1;
    time_ = 0;
    fresh_ = false;
    tracks_.reset();
    if (!controller_) return;
    for (auto& f : controller_->flags)
        flags_.push_back(f.defaultValue);
    enter(controller_->defaultState);
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    fresh_ = true;
    // Tells a running fireEvents or advance that a state was entered, even when it is the same
    // state again.
    ++generation_;
    tracks_.reset();
}

// A restart goes back to the default state but leaves the flags as they were; only binding gives
// them their defaults.
void Animator::onEnable() {
    if (bound_ != controller_.get())
        bindController();
    else if (restart_ && controller_)
        enter(controller_->defaultState);
    restart_ = false;
}

void Animator::onDisable() {
    // Switching off just this component keeps the state and time; switching off the object or a
    // parent starts over on the next enable.
    if (!object().activeInHierarchy()) restart_ = true;
}

void Animator::play(std::string_view stateName) {
    if (bound_ != controller_.get()) bindController();
    if (!controller_) {
        Log::warning(where() + ": cannot play '" + std::string(stateName) + "': no animation controller");
        return;
    }
    int i = controller_->stateIndex(stateName);
    if (i < 0) {
        Log::warning(where() + ": no state '" + std::string(stateName) + "' in " + controller_->file);
        return;
    }
    enter(i);
    // A state chosen while the object is off must not be replaced by the default one in onEnable.
    restart_ = false;
}

void Animator::playState(std::string stateName) {
    play(stateName);
}

// --- flags ---

int Animator::flagFor(std::string_view flag, FlagKind kind, const char* action, bool orTrigger) const {
    if (!controller_) {
        Log::warning(where() + ": cannot " + action + " '" + std::string(flag) +
                     "': no animation controller");
        return -1;
    }
    int i = controller_->flagIndex(flag);
    if (i < 0) {
        Log::warning(where() + ": cannot " + action + " '" + std::string(flag) + "': no such flag in " +
                     controller_->file);
        return -1;
    }
    FlagKind actual = controller_->flags[static_cast<std::size_t>(i)].kind;
    if (actual != kind && !(orTrigger && actual == FlagKind::Trigger)) {
        Log::warning(where() + ": cannot " + action + " '" + std::string(flag) + "': it is " +
                     kindName(actual) + " flag");
        return -1;
    }
    return i;
}

// Const, so it cannot bind; before binding it answers with the controller's default. A missing or
// wrongly typed flag reads as 0 after the warning.
int Animator::flagValue(std::string_view flag, FlagKind kind, const char* action, bool orTrigger) const {
    int i = flagFor(flag, kind, action, orTrigger);
    if (i < 0) return 0;
    auto at = static_cast<std::size_t>(i);
    return bound_ == controller_.get() ? flags_[at] : controller_->flags[at].defaultValue;
}

void Animator::setBool(std::string_view flag, bool value) {
    // Bound first, because a later bind would refill flags_ with defaults and lose the value, and
    // an unbound flags_ may have no such index.
    if (bound_ != controller_.get()) bindController();
    if (int i = flagFor(flag, FlagKind::Bool, "set bool"); i >= 0)
        flags_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

// Reading a trigger as a bool tells whether it is still set.
bool Animator::getBool(std::string_view flag) const {
    return flagValue(flag, FlagKind::Bool, "read bool", true) != 0;
}

void Animator::setInteger(std::string_view flag, int value) {
    if (bound_ != controller_.get()) bindController();
    if (int i = flagFor(flag, FlagKind::Int, "set integer"); i >= 0)
        flags_[static_cast<std::size_t>(i)] = value;
}

int Animator::getInteger(std::string_view flag) const {
    return flagValue(flag, FlagKind::Int, "read integer");
}

void Animator::setTrigger(std::string_view flag) {
    if (bound_ != controller_.get()) bindController();
    // Stays 1 until a transition uses it, resetTrigger clears it or binding resets the flags.
    if (int i = flagFor(flag, FlagKind::Trigger, "set trigger"); i >= 0)
        flags_[static_cast<std::size_t>(i)] = 1;
}

void Animator::resetTrigger(std::string_view flag) {
    if (bound_ != controller_.get()) bindController();
    if (int i = flagFor(flag, FlagKind::Trigger, "reset trigger"); i >= 0)
        flags_[static_cast<std::size_t>(i)] = 0;
}

bool Animator::hasFlag(std::string_view flag) const {
    return controller_ && controller_->flagIndex(flag) >= 0;
}

// --- queries ---

std::string_view Animator::currentState() const {
    if (!controller_) return {};
    if (bound_ != controller_.get())
        return controller_->states[static_cast<std::size_t>(controller_->defaultState)].name;
    const AnimationState* s = state();
    return s ? std::string_view(s->name) : std::string_view();
}

float Animator::normalizedTime() const {
    const AnimationState* s = state();
    return s ? playedFraction(*s, time_) : 0.0f;
}

// --- playing ---

void Animator::advance(float delta) {
    if (!controller_) return;
    if (bound_ != controller_.get()) bindController();
    if (delta <= 0 || state_ < 0) return;
    ControllerPtr keep = controller_; // an event may swap the controller
    const AnimationState& s = *state();
    double from = time_;
    bool includeFrom = fresh_;
    fresh_ = false;
    // A negative speed counts as 0, at which transitions are still tried. With delta 0.02, speed 2
    // and state speed 0.5 the step is 0.02 seconds.
    time_ = advancePlayTime(s, time_, static_cast<double>(delta) * std::max(0.0f, speed) * s.speed);

    Ref<Animator> self(this);
    unsigned generation = generation_;
    fireEvents(from, time_, includeFrom);
    if (!self) return;
    // An event that called play has already chosen a state, so no transition is tried on top of
    // it.
    if (generation == generation_ && isActiveAndEnabled()) {
        if (int next = pickTransition(); next >= 0) {
            enter(next);
            fresh_ = false; // its first events fire now, with its first pose
            fireEvents(0, 0, true);
            if (!self) return;
        }
    }
    // Last, so the pose is that of a state entered just above, not of the one left.
    if (isActiveAndEnabled() && state()) applyPose();
}

void Animator::fireEvents(double from, double to, bool includeFrom) {
    // Collected before the first call, since a called operation may enter another state or move
    // time_.
    std::vector<const AnimationEvent*> due;
    crossedEvents(*state(), from, to, includeFrom, due);
    Ref<Animator> self(this);
    unsigned generation = generation_;
    for (const AnimationEvent* e : due) {
        // Replayed, switched off or gone: the rest belongs to a state no longer playing.
        if (!self || generation != generation_ || !isActiveAndEnabled()) return;
        callEvent(*e);
    }
}

void Animator::callEvent(const AnimationEvent& event) {
    const ClassInfo* only = event.component.empty() ? nullptr : ClassRegistry::global().find(event.component);
    // Listed first, because an operation may add or remove components during the loop.
    std::vector<Ref<Component>> receivers;
    for (auto& c : object().components())
        receivers.emplace_back(c.get());
    bool called = false;
    for (auto& ref : receivers) {
        Component* c = ref.get();
        if (!c) continue; // removed by an earlier call
        if (only && !only->isInstance(*c)) continue;
        const ClassInfo* info = ClassRegistry::global().of(*c);
        const OperationInfo* op = info ? info->operation(event.operation) : nullptr;
        if (!op) continue;
        // An event's argument is dropped for an operation that takes none, and the operation gets
        // null when the event carries none.
        const Value* arg = op->takesArgument && event.argument ? &*event.argument : nullptr;
        called = true;
        Engine::guarded(*c, event.operation.c_str(), [&] { op->call(*c, arg); });
    }
    if (!called)
        Log::warning(where() + ": event '" + event.operation + "' of state '" + std::string(currentState()) +
                     "' found no component with that operation");
}

bool Animator::holds(const Condition& c) const {
    int v = flags_[static_cast<std::size_t>(c.flag)];
    switch (c.op) {
    case ConditionOp::Equals:
        return v == c.value;
    case ConditionOp::NotEquals:
        return v != c.value;
    case ConditionOp::Greater:
        return v > c.value;
    case ConditionOp::Less:
        return v < c.value;
    case ConditionOp::Trigger:
        return v != 0;
    }
    return false;
}

// File order is priority: the first transition whose start, exit time and conditions all fit is
// taken.
int Animator::pickTransition() {
    const AnimationState& s = *state();
    float played = playedFraction(s, time_);
    // kTimeSlack is in seconds while exit times are fractions of the clip; for a clip of 0.25
    // seconds the slack is four times kTimeSlack.
    float slack = s.length > 0 ? static_cast<float>(kTimeSlack / s.length) : 0.0f;
    for (const Transition& t : controller_->transitions) {
        // From any state: not into the state already playing, or it would restart every frame.
        if (t.from == Transition::kAnyState ? t.to == state_ : t.from != state_) continue;
        if (t.exitTime && played + slack < *t.exitTime) continue;
        // An empty condition list holds, so a transition with an exit time alone goes as soon as
        // that is reached.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return holds(c); }))
            continue;
        // Triggers are used up only by the transition taken; while another condition fails, a set
        // trigger waits.
        for (const Condition& c : t.conditions)
            if (c.op == ConditionOp::Trigger) flags_[static_cast<std::size_t>(c.flag)] = 0;
        return t.to;
    }
    return -1;
}

// state() is not checked here, so the caller must know that a state is playing.
void Animator::applyPose() {
    const AnimationState& s = *state();
    tracks_.apply(object(), *controller_, s, clipTime(s, time_));
}

} // namespace platform
