// Puts one state's tracks onto the animated object and its children. The
// objects and components are found when the state is entered (or on the
// first frame after); each frame writes the values at the clip time. A
// missing object or component, or a value its field refuses, is reported
// once for that entry into the state and the track is then left alone.
#pragma once

#include "platform/anim/animation_controller.hpp"
#include "platform/core/load_context.hpp"
#include "platform/core/ref.hpp"

#include <memory>
#include <vector>

namespace platform {

class Component;
class SceneObject;
struct FieldInfo;

class TrackPlayer {
  public:
    void reset(); // the state changed: find the targets again
    void apply(SceneObject& animated, const AnimationController& controller, const AnimationState& state,
               float clipTime);

  private:
    struct Target {
        Ref<SceneObject> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        std::unique_ptr<LoadContext> context; // for field reads
        bool broken = false;
    };
    void bind(SceneObject& animated, const AnimationController& controller, const AnimationState& state);
    void write(Target& target, const Track& track, float clipTime);

    std::vector<Target> targets_;
    bool bound_ = false;
    std::vector<float> numbers_; // scratch for sampling
};

} // namespace platform
