// An animation controller: the flags, the states (each a clip of key-framed
// tracks and timed events) and the transitions between states, as read from
// data/animations/<name>.json. Loaded once by the AnimationLibrary, shared by
// every Animator that names it, never changed afterwards. The full format,
// with examples, is in docs/ANIMATION_FORMAT.md; in short:
//
//   {
//     "parameters": {"IsOpen": false, "Counter": 0, "Poke": "trigger"},
//     "defaultState": "Closed",
//     "states": {
//       "Closed": {"length": 0.25, "loop": false, "speed": 1,
//                  "tracks": [{"path": "Panel", "property": "scale",
//                              "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.25, "value": [0, 0]}]},
//                             {"component": "Image", "field": "color",
//                              "keys": [{"time": 0, "value": "#ffffffff"}, {"time": 0.25, "value": [1, 1, 1,
//                              0]}]}],
//                  "events": [{"time": 0.25, "operation": "Closed", "argument": 1}]},
//       "Open": {"length": 0.25}
//     },
//     "transitions": [
//       {"from": "Closed", "to": "Open", "conditions": [{"flag": "IsOpen", "equals": true}]},
//       {"from": "*", "to": "Closed", "conditions": [{"flag": "IsOpen", "equals": false}], "exitTime": 1}
//     ]
//   }
//
// Parameters: a bool default makes a bool flag, an integer an int flag, the
// text "trigger" a trigger. A track animates "position" (local), "scale",
// "rotation" (degrees), "active", "anchoredPosition" (interface objects) of
// the object or of a child at "path", or any described field of one of its
// components. Numbers, vectors and colours are interpolated linearly unless
// "interpolation" is "step"; other values (pictures, texts, bools, integers)
// step. Events call a described operation on every component of the
// animated object that has it. Conditions: bool "equals"; int "equals",
// "notEquals", "greater", "less"; a trigger alone. "from": "*" is any state.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/field_codec.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class FlagKind { Bool, Int, Trigger };

struct FlagInfo {
    std::string name;
    FlagKind kind = FlagKind::Bool;
    int defaultValue = 0; // bools and triggers: 0 or 1
};

enum class TrackProperty { Position, Scale, Rotation, Active, AnchoredPosition, Field };

struct TrackKey {
    float time = 0;
    std::vector<float> numbers; // numeric tracks
    Value value;                // the others: the value handed to the field as is
};

struct Track {
    std::string path; // below the animated object; empty: the object itself
    TrackProperty property = TrackProperty::Position;
    std::string component; // Field tracks: described type name and field
    std::string field;
    bool numeric = true;        // keys carry numbers
    int arity = 0;              // numeric: 0 for a plain number, else the array length
    bool linear = true;         // numeric: interpolate between keys, else step
    std::vector<TrackKey> keys; // at least one, in time order

    std::string label() const; // "Panel: scale", "Image.color", for messages
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    std::string component; // empty: every component that has the operation
    std::optional<Value> argument;
};

struct AnimationState {
    std::string name;
    float length = 0; // seconds of clip
    bool loop = false;
    float speed = 1;
    std::vector<Track> tracks;
    std::vector<AnimationEvent> events; // in time order
};

enum class ConditionOp { Equals, NotEquals, Greater, Less, Trigger };

struct Condition {
    int flag = 0; // index into the controller's flags
    ConditionOp op = ConditionOp::Equals;
    int value = 0;
};

struct Transition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    std::optional<float> exitTime; // fraction of the clip played (2.5: two and a half loops)
};

class AnimationController {
  public:
    std::string name; // the file stem
    std::string file; // for messages
    std::vector<FlagInfo> flags;
    std::vector<AnimationState> states;
    std::vector<Transition> transitions; // tried in file order
    int defaultState = 0;

    int stateIndex(std::string_view stateName) const; // -1 when unknown
    int flagIndex(std::string_view flagName) const;   // -1 when unknown
};

using ControllerPtr = std::shared_ptr<const AnimationController>;

ControllerPtr readAnimationControllerField(const Value& j, LoadContext& ctx);

// A controller by its file name through the engine's AnimationLibrary
// (null: none). Copies share the controller.
template <>
struct FieldCodec<ControllerPtr> {
    static void read(const Value& j, ControllerPtr& out, LoadContext& ctx) {
        out = readAnimationControllerField(j, ctx);
    }
    static Value write(const ControllerPtr& v) { return v ? Value(v->name) : Value(nullptr); }
    static void copy(const ControllerPtr& from, ControllerPtr& to, const Remap&) { to = from; }
};

} // namespace platform
