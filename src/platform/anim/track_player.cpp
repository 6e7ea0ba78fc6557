/*
 * Samples the tracks of the current state at a clip time and writes the results to objects and
 * component fields. The first apply() after a reset() binds the tracks: it looks up each target
 * once, and later calls reuse them. Targets and tracks are paired by index, so reset() must be
 * called whenever the state or controller changes, before the next apply(). A track that fails is
 * marked broken and skipped until the next bind, while the others play on.
 */
#include "platform/anim/track_player.hpp"

#include "platform/base/log.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene_object.hpp"

#include <algorithm>

namespace platform {
namespace {

// The key in force at t: the last at or before it (the first before any).
std::size_t keyAt(const Track& track, float t) {
    // Finds the first key later than t and steps back one. Of keys at the same time the last one
    // wins: with keys at 0, 1, 1 and 2, t = 1 finds index 3 and gives 2. Tracks have at least one
    // key, so 0 is a valid index.
    auto after = std::upper_bound(track.keys.begin(), track.keys.end(), t,
                                  [](float time, const TrackKey& k) { return time < k.time; });
    return after == track.keys.begin() ? 0 : static_cast<std::size_t>(after - track.keys.begin()) - 1;
}

void sample(const Track& track, float t, std::vector<float>& out) {
    std::size_t i = keyAt(track, t);
    const TrackKey& a = track.keys[i];
    out = a.numbers;
    // Holds the key's own numbers for a stepped track, after the last key and before the first
    // one.
    if (!track.linear || i + 1 >= track.keys.size() || t <= a.time) return;
    const TrackKey& b = track.keys[i + 1];
    float span = b.time - a.time;
    // The share of the way from a to b: with keys at 1 and 3 seconds, t = 1.5 gives 0.25.
    float f = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
    for (std::size_t n = 0; n < out.size(); ++n)
        out[n] = lerp(a.numbers[n], b.numbers[n], f);
}

// Builds the JSON shape the field was described with: arity 0 is a plain number, while arity 1 is
// a list with one number in it.
Value numbersValue(const std::vector<float>& n, int arity) {
    if (arity == 0) return Value(n.front());
    Value v = Value::array();
    for (float x : n)
        v.push_back(x);
    return v;
}

std::string placeOf(const SceneObject& animated, const AnimationController& c, const AnimationState& s) {
    return "Animator on " + animated.path() + ": " + c.file + ": state '" + s.name + "'";
}

} // namespace

void TrackPlayer::reset() {
    targets_.clear();
    bound_ = false;
}

void TrackPlayer::bind(SceneObject& animated, const AnimationController& controller,
                       const AnimationState& state) {
    // Set before the search, so targets that are not found are not looked for again on every
    // frame.
    bound_ = true;
    targets_.clear();
    targets_.resize(state.tracks.size());
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        const Track& track = state.tracks[i];
        Target& t = targets_[i];
        auto fail = [&](const std::string& what) {
            t.broken = true;
            Log::warning(placeOf(animated, controller, state) + ": track " + track.label() + ": " + what);
        };
        SceneObject* o = track.path.empty() ? &animated : animated.find(track.path);
        if (!o) {
            fail("no object '" + track.path + "'");
            continue;
        }
        t.object = Ref<SceneObject>(o);
        if (track.property == TrackProperty::AnchoredPosition && !o->isInterface()) {
            fail("not an interface object");
            continue;
        }
        // Transform and active tracks need the object alone; the rest is for component fields.
        if (track.property != TrackProperty::Field) continue;
        Component* c = o->getByTypeName(track.component);
        if (!c) {
            fail("no component '" + track.component + "'");
            continue;
        }
        // The component's own description first: it may redescribe the field.
        const ClassInfo* info = ClassRegistry::global().of(*c);
        const FieldInfo* field = info ? info->field(track.field) : nullptr;
        // Falls back to the class the track names when the component's own class is unknown or
        // lacks the field.
        if (!field)
            if (const ClassInfo* named = ClassRegistry::global().find(track.component))
                field = named->field(track.field);
        if (!field) {
            fail("no field '" + track.field + "'");
            continue;
        }
        t.component = Ref<Component>(c);
        t.field = field;
        // Made once here and used for every later write to this field, so a frame does not have to
        // build it again.
        t.context = std::make_unique<LoadContext>(o->engine(), controller.file);
        t.context->objectPath = o->path();
        t.context->field = track.field;
        t.context->roots = {o->root()};
    }
}

void TrackPlayer::apply(SceneObject& animated, const AnimationController& controller,
                        const AnimationState& state, float clipTime) {
    if (!bound_) bind(animated, controller, state);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Target& t = targets_[i];
        // An object that has gone since the bind is passed over without a warning.
        if (t.broken || !t.object) continue;
        try {
            write(t, state.tracks[i], clipTime);
        } catch (const std::exception& e) {
            // Keeps the same failure from being logged on every frame.
            t.broken = true;
            Log::warning(placeOf(animated, controller, state) + ": track " + state.tracks[i].label() + ": " +
                         e.what());
        }
    }
}

void TrackPlayer::write(Target& target, const Track& track, float clipTime) {
    SceneObject& o = *target.object.get();
    if (track.property == TrackProperty::Active) {
        // On and off can't be blended, so the key in force is used as it is.
        o.setActive(track.keys[keyAt(track, clipTime)].value.get<bool>());
        return;
    }
    if (track.property == TrackProperty::Field) {
        Component* c = target.component.get();
        if (!c) return; // removed while playing
        // Only this case needs new numbers between keys. Stepped fields get the stored value
        // itself, which may also be a text or an object.
        if (track.numeric && track.linear) {
            sample(track, clipTime, numbers_);
            target.field->read(*c, numbersValue(numbers_, track.arity), *target.context);
        } else {
            target.field->read(*c, track.keys[keyAt(track, clipTime)].value, *target.context);
        }
        target.context->runFixups();
        return;
    }
    sample(track, clipTime, numbers_);
    const std::vector<float>& n = numbers_;
    switch (track.property) {
    case TrackProperty::Position: {
        // Starts from the present position, so a track with two numbers leaves z alone.
        Vec3 p = o.localPosition();
        p.x = n[0];
        p.y = n[1];
        if (track.arity == 3) p.z = n[2];
        o.setLocalPosition(p);
        break;
    }
    case TrackProperty::Scale:
        // One plain number scales x and y alike and leaves z as it is.
        if (track.arity == 0) {
            o.localScale.x = o.localScale.y = n[0];
        } else {
            o.localScale.x = n[0];
            o.localScale.y = n[1];
            if (track.arity == 3) o.localScale.z = n[2];
        }
        break;
    case TrackProperty::Rotation:
        o.localRotation = n[0];
        break;
    case TrackProperty::AnchoredPosition:
        // bind() has already refused objects that are not interface objects, so none of those gets
        // here.
        o.rect->anchoredPosition = {n[0], n[1]};
        break;
    default:
        break;
    }
}

} // namespace platform
