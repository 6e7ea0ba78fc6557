// The engine: owns the scene tree, runs the frame, loads scenes.
//
// The frame, in this order (the game's timings depend on it):
//  1. host messages and pending input events are delivered;
//  2. zero or more physics steps: fixedUpdate calls, contact callbacks,
//     then routines waiting for a physics step;
//  3. start calls for behaviours created since the last frame;
//  4. update calls; then routines waiting for the next frame or for
//     seconds; then animation, audio and particles advance;
//  5. drawing (only when asked); then routines waiting for the frame's end;
//  6. destroyed objects are removed; a requested scene load happens; the
//     key-value store writes itself if it changed.
#pragma once

#include "platform/core/engine_system.hpp"
#include "platform/core/routine_scheduler.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/template.hpp"
#include "platform/core/time.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

struct BuildEntry {
    std::string name;
    std::string file;
};

// A background load; done once the new scene is in place.
class LoadOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return progress_; }

private:
    friend class Engine;
    bool done_ = false;
    float progress_ = 0;
};

class Engine {
public:
    // Builds the roots of a scene from its build entry; throws LoadError.
    using SceneBuilder = std::function<std::vector<std::unique_ptr<SceneObject>>(Engine&, const BuildEntry&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running (the last one made); for code with no
    // object at hand, such as class-wide managers.
    static Engine* current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }

    // --- tree ---
    SceneObject* addRoot(std::unique_ptr<SceneObject> root);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // "Name": the first active object of that name; "A/B/C": a path from a
    // root (a leading "/" is allowed).
    SceneObject* find(std::string_view nameOrPath) const;
    SceneObject* findIncludingInactive(std::string_view name) const;
    // A copy of an object tree (scene object or template), placed under
    // `parent` or as a root. References inside the copy point into the copy.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* instantiate(const TemplateRef& templ, SceneObject* parent = nullptr);
    static std::unique_ptr<SceneObject> copyTree(const SceneObject& original);
    void destroy(SceneObject* object);
    void destroy(Component* component);
    void keepAcrossLoads(SceneObject* object); // makes it a surviving root

    // --- scenes ---
    void setBuildList(std::vector<BuildEntry> list) { buildList_ = std::move(list); }
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    int buildIndexOf(std::string_view sceneName) const;
    void setSceneBuilder(SceneBuilder b) { sceneBuilder_ = std::move(b); }
    // Carried out at the end of this frame; unknown names are logged.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    std::shared_ptr<LoadOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<LoadOperation> loadSceneAsync(int buildIndex);
    // Replaces the scene right now (start-up and tests); throws LoadError.
    void loadSceneNow(int buildIndex);
    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    bool loadPending() const { return pendingLoad_.has_value(); }
    // A load of this scene is coming soon (the curtain is closing over the
    // scene): the systems get it ready meanwhile, its pictures decoded on
    // threads and put on the GPU a few a frame. Nothing the game sees
    // changes; an index the build list does not have is ignored.
    void expectScene(int buildIndex);

    // --- frame ---
    void step(float realDelta, bool draw = false);
    bool drawing() const { return drawing_; }
    void applicationPause(bool paused); // delivered at the next frame's start
    bool paused() const { return paused_; }
    void backKey(); // delivered at the next frame's start
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    RoutineScheduler& routines() { return routines_; }

    // --- systems and services ---
    void addSystem(std::shared_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }
    template <class S>
    void setService(std::shared_ptr<S> service) {
        services_[typeid(S)] = std::move(service);
    }
    template <class S>
    S* service() const {
        auto it = services_.find(typeid(S));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Calls the lifecycle hooks owed after a change of active or enabled
    // state anywhere in this subtree. SceneObject and Component call it.
    void refresh(SceneObject& subtree);
    // Runs a callback of game code; an exception is reported, not thrown.
    static void guarded(const Component& c, const char* what, const std::function<void()>& fn);

    // Every live component, in creation order (for systems that walk them).
    // `fn` may add components (those wait for the next walk) or destroy any.
    template <class F>
    void forEachComponent(F&& fn) const {
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n && i < components_.size(); ++i)
            if (auto* c = components_[i].get()) fn(*c);
    }

    // Every live component that is a T, in creation order: the engine keeps
    // a list of each kind asked for (filled once, then as components wake),
    // so a system's pass over its own components does not look at all of
    // them. `fn` may add components (those wait for the next walk) or
    // destroy any.
    template <class T, class F>
    void forEachOf(F&& fn) {
        auto& list = kindList(typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n && i < list.size(); ++i)
            if (Component* c = list[i].get()) fn(*dynamic_cast<T*>(c));
    }

private:
    struct LoadRequest {
        int index;
        std::shared_ptr<LoadOperation> op;
        bool built = false;
        std::vector<std::unique_ptr<SceneObject>> roots;
    };
    void requestLoad(int index, std::shared_ptr<LoadOperation> op);
    void runLoad(LoadRequest& req);
    void removeDestroyed();
    void removeNow(SceneObject& o);
    void tearDown(SceneObject& o);
    bool retire(const Ref<Component>& ref);
    void collectDestroyed(SceneObject& o, std::vector<Ref<SceneObject>>& out);
    void runStarts();
    void runUpdates();
    void runPhysicsStep();
    template <class F>
    void callLiveComponents(const char* what, F&& call);
    void forEachSystem(void (EngineSystem::*hook)(Engine&));
    void compactComponents();
    std::vector<Ref<Component>>& kindList(std::type_index kind, bool (*isKind)(Component&));

    Time time_;
    double physicsAccumulator_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<Component>> components_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    RoutineScheduler routines_;
    std::vector<BuildEntry> buildList_;
    SceneBuilder sceneBuilder_;
    std::optional<LoadRequest> pendingLoad_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::vector<std::shared_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    struct Kind {
        bool (*isKind)(Component&);
        std::vector<Ref<Component>> members;
    };
    std::unordered_map<std::type_index, Kind> kinds_;
    std::vector<bool> pauseEvents_;
    int backKeys_ = 0;
    bool paused_ = false;
    bool drawing_ = false;
    bool quit_ = false;
};

} // namespace platform
