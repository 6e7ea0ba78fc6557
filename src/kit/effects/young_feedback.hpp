// The answers the game gives the youngest players, in one place so every
// station gives the same ones: a touch on something whose turn it is not
// wiggles it with a soft sound; a finished step of a station sparkles once
// per visit; a happy delivery is celebrated with confetti, stars and a cheer.
// With the youngest players' switch off each of them does nothing.
#pragma once

#include <string>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace game {

namespace feedback_templates {
inline constexpr const char* notThisOne = "effects/NotThisOne";
inline constexpr const char* sparkle = "effects/Sparkle";
inline constexpr const char* celebration = "effects/Celebration";
} // namespace feedback_templates

// `touched` is not due: it wiggles and a soft sound plays. False with the
// switch off (nothing happened).
bool notThisOne(platform::Engine& engine, platform::SceneObject& touched);

// The station finished `step` ("dough made", "baked"...): a sparkle over
// `where` (the canvas's middle without it) and its sound, once per step and
// visit. False when nothing was shown.
bool stationStepDone(platform::Engine& engine, const std::string& step, platform::SceneObject* where);

// The customer is happy with the pizza: confetti and stars over the canvas
// and a cheer, around `where` (the customer) if given.
bool celebrateDelivery(platform::Engine& engine, platform::SceneObject* where);

} // namespace game
