/*
 * Runs the frame and keeps the scene tree and the lists of awake components in step with each
 * other. A tree that is added, copied in, switched or destroyed goes through refresh, which
 * compares each component's wanted state with the last one seen and makes the calls owed.
 * Components enter components_ when they wake, start from a queue, and are then visited by the
 * physics and update passes. Destruction and scene loads are only recorded when asked for; step
 * carries them out after drawing, once the passes over the lists are finished. Hooks can change
 * nearly everything, so loops work on snapshots of weak references or on re-checked indexes.
 */
#include "platform/core/engine.hpp"

#include "platform/base/log.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

#include <algorithm>

namespace platform {
namespace {

Engine* gCurrent = nullptr;

// Depth first: an object's own components come before those of its children, so hooks run from
// parent to child. The list holds Refs because a hook run for one entry may free a later one.
void collect(SceneObject& o, std::vector<Ref<Component>>& out) {
    for (auto& c : o.components())
        out.emplace_back(c.get());
    for (auto& ch : o.children())
        collect(*ch, out);
}

} // namespace

Engine::Engine() {
    gCurrent = this;
}

Engine::~Engine() {
    // Tear the scene down with its hooks, so behaviours can let go cleanly.
    // Listed first: an onDestroy may add a root.
    std::vector<Ref<SceneObject>> roots;
    for (auto& r : roots_)
        roots.emplace_back(r.get());
    for (auto& r : roots)
        if (SceneObject* o = r.get()) tearDown(*o);
    // Routines go before the objects, while the components they belong to still exist.
    routines_.clear();
    roots_.clear();
    // A newer engine may have taken over as the current one; it must stay so.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::current() {
    return gCurrent;
}

// Only exceptions derived from std::exception are caught and logged with the component's type and
// path; anything else passes through to the caller. One failing hook therefore does not keep the
// other components from their calls.
void Engine::guarded(const Component& c, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::warning(std::string(c.typeName()) + "." + what + " on " + c.object().path() +
                     " failed: " + e.what());
    }
}

// --- tree ---

SceneObject* Engine::addRoot(std::unique_ptr<SceneObject> root) {
    SceneObject* raw = root.get();
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
    // Attach first: refresh skips components whose object does not belong to this engine, so in
    // the other order nothing would wake.
    raw->attachTo(this);
    refresh(*raw);
    return raw;
}

SceneObject* Engine::find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    // A slash anywhere selects the path form, anchored at the roots. "/Menu" becomes first =
    // "Menu" with an empty rest and matches only a root, whereas "Menu" searches the whole active
    // tree. For "A/B/C", first is "A" and rest is "B/C".
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        auto slash = nameOrPath.find('/');
        auto first = nameOrPath.substr(0, slash);
        auto rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        for (auto& r : roots_)
            if (r->name() == first && !r->destroyed()) {
                // When this root has no such descendant the loop goes on, so a second root of the
                // same name still gets its chance.
                SceneObject* o = rest.empty() ? r.get() : r->find(rest);
                if (o && !o->destroyed()) return o;
            }
        return nullptr;
    }
    // Depth first in tree order: the first match under an earlier root wins over a shallower one
    // under a later root.
    std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
        if (!o.activeSelf() || o.destroyed_) return nullptr; // prunes the subtree
        if (o.name() == nameOrPath) return &o;
        for (auto& c : o.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (auto* f = walk(*r)) return f;
    return nullptr;
}

// Takes a plain name only; a slash has no special meaning here. Inactive subtrees are searched,
// destroyed ones are still pruned.
SceneObject* Engine::findIncludingInactive(std::string_view name) const {
    std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
        if (o.destroyed_) return nullptr;
        if (o.name() == name) return &o;
        for (auto& c : o.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto& r : roots_)
        if (auto* f = walk(*r)) return f;
    return nullptr;
}

namespace {

// First pass of a copy: builds objects and components with default fields, and records each
// original with its copy in remap and comps. Throws if a component's class is not described or
// cannot be created, since a partial copy would lose it silently.
std::unique_ptr<SceneObject> copyShape(const SceneObject& from, Remap& remap,
                                       std::vector<std::pair<const Component*, Component*>>& comps) {
    auto to = std::make_unique<SceneObject>(from.name());
    to->tag = from.tag;
    to->setActive(from.activeSelf());
    to->rect = from.rect;
    to->setLocalPosition(from.localPosition());
    if (from.rect) to->rect = from.rect;
    to->localRotation = from.localRotation;
    to->localScale = from.localScale;
    remap.map[&from] = to.get();
    for (auto& c : from.components()) {
        const ClassInfo* info = ClassRegistry::global().of(*c);
        if (!info || !info->create)
            throw std::logic_error("cannot copy a component of undescribed type on " + from.path());
        auto copy = info->create();
        copy->setEnabled(c->enabled());
        // Noted before the move below, which leaves copy empty.
        remap.map[c.get()] = copy.get();
        comps.emplace_back(c.get(), &to->addComponent(std::move(copy)));
    }
    for (auto& ch : from.children())
        to->addChild(copyShape(*ch, remap, comps));
    return to;
}

} // namespace

std::unique_ptr<SceneObject> Engine::copyTree(const SceneObject& original) {
    Remap remap;
    std::vector<std::pair<const Component*, Component*>> comps;
    auto root = copyShape(original, remap, comps);
    // Second pass, only after the whole shape exists: a field may refer to an object or component
    // further down the tree, and remap must already know its copy. The info pointer cannot be null
    // here, as copyShape has thrown for such types.
    for (auto& [from, to] : comps) {
        const ClassInfo* info = ClassRegistry::global().of(*from);
        for (auto& f : info->fields)
            f.copy(*from, *to, remap);
    }
    return root;
}

// The fields are filled in before the copy joins the tree, so awake sees copied values and not
// defaults. The tree takes ownership; the returned pointer is only a handle.
SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent) {
    auto copy = copyTree(original);
    return parent ? parent->addChild(std::move(copy)) : addRoot(std::move(copy));
}

SceneObject* Engine::instantiate(const TemplateRef& templ, SceneObject* parent) {
    if (!templ) {
        Log::warning("instantiate: empty template");
        return nullptr;
    }
    return instantiate(*templ.root, parent);
}

void Engine::destroy(SceneObject* object) {
    // A second call is ignored, so an object is queued once. Freeing waits for removeDestroyed,
    // which lets a hook destroy its own object and still return into it.
    if (!object || object->destroyed_) return;
    object->destroyed_ = true;
    destroyQueue_.emplace_back(object);
    // The whole subtree stops taking part at once: onDisable for the live
    // components, their routines stopped, no more calls or finds.
    refresh(*object);
}

void Engine::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    destroyComponentQueue_.emplace_back(component);
}

void Engine::keepAcrossLoads(SceneObject* object) {
    if (!object) return;
    // runLoad checks survivesLoads on roots only, so a child has to become a root first or it
    // would go with its parent.
    if (object->parent()) object->setParent(nullptr, true);
    object->survivesLoads = true;
}

// --- lifecycle ---

void Engine::refresh(SceneObject& subtree) {
    // A snapshot, because the hooks below may add, move or destroy components. Each entry is
    // checked again before use: it may have vanished or left this engine.
    std::vector<Ref<Component>> list;
    collect(subtree, list);
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c) continue;
        SceneObject& o = c->object();
        if (o.engine() != this) continue;
        bool activeObj = o.inPlay();
        if (activeObj && !c->awoken_) {
            // Set before the call, so that a nested refresh from inside awake does not wake it
            // again. Waking depends on the object alone: a disabled component on an active object
            // still gets awake, but no onEnable.
            c->awoken_ = true;
            components_.emplace_back(c);
            // Kind lists that already exist are extended here; one asked for later is filled from
            // components_ by kindList.
            for (auto& [type, kind] : kinds_)
                if (kind.isKind(*c)) kind.members.emplace_back(c);
            guarded(*c, "awake", [&] { c->awake(); });
            if (!ref) continue;
        }
        // Read after awake, which may have switched the component or its object off. A component
        // gets its onEnable right after its own awake, before the next one in the list wakes.
        bool want = c->isActiveAndEnabled();
        if (want == c->live_) continue;
        // Recorded before the hook, so a nested refresh sees the new state and does not repeat the
        // call.
        c->live_ = want;
        if (want) {
            guarded(*c, "onEnable", [&] { c->onEnable(); });
            if (ref && !c->started_ && !c->startQueued_) {
                // The flag keeps one entry per component: switched on, off and on again before
                // runStarts, it is still queued once.
                c->startQueued_ = true;
                startQueue_.emplace_back(c);
            }
        } else {
            guarded(*c, "onDisable", [&] { c->onDisable(); });
            // Disabling just the component leaves its routines running; they stop when its object
            // goes out of play.
            if (ref && !c->object().inPlay()) routines_.stopAll(*c);
        }
    }
}

void Engine::runStarts() {
    // The queue is taken over whole, so components enabled by a start call wait for the next
    // frame.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even when start is skipped below, so that enabling the component later can queue
        // it again.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call: a start that throws is not tried again, and updates follow all the
        // same.
        c->started_ = true;
        guarded(*c, "start", [&] { c->start(); });
    }
}

// Those added during a pass wait for the next one; a scene replaced
// mid-pass (start-up code may load at once) shortens the list.
void Engine::runUpdates() {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && c->started_ && c->isActiveAndEnabled()) guarded(*c, "update", [&] { c->update(); });
    }
}

void Engine::runPhysicsStep() {
    // The flag covers the fixedUpdate calls, the systems' hooks and the routines resumed for this
    // step.
    time_.inPhysicsStep_ = true;
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c && c->started_ && c->isActiveAndEnabled())
            guarded(*c, "fixedUpdate", [&] { c->fixedUpdate(); });
    }
    ++time_.steps_;
    forEachSystem(&EngineSystem::physicsStep);
    routines_.resume(WaitKind::PhysicsStep, time_);
    time_.inPhysicsStep_ = false;
}

// A call to every component live when it begins (a pause, the back key):
// those that the calls bring to life hear the next one.
template <class F>
void Engine::callLiveComponents(const char* what, F&& call) {
    std::vector<Ref<Component>> live;
    live.reserve(components_.size());
    for (auto& ref : components_)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) live.push_back(ref);
    // Checked a second time because an earlier call in this round may have disabled or freed the
    // component.
    for (auto& ref : live)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) guarded(*c, what, [&] { call(*c); });
}

// Game code may add a system from inside a hook; it joins at the next pass.
void Engine::forEachSystem(void (EngineSystem::*hook)(Engine&)) {
    const std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n && i < systems_.size(); ++i) {
        EngineSystem* s = systems_[i].get(); // systems are never removed
        (s->*hook)(*this);
    }
}

void Engine::compactComponents() {
    // Drops the references whose component is gone and keeps the order of the rest. This shifts
    // indexes, which is why the passes compare theirs with the current size on every turn.
    components_.erase(std::remove_if(components_.begin(), components_.end(), [](auto& r) { return !r; }),
                      components_.end());
    for (auto& [type, kind] : kinds_)
        std::erase_if(kind.members, [](auto& r) { return !r; });
}

std::vector<Ref<Component>>& Engine::kindList(std::type_index type, bool (*isKind)(Component&)) {
    auto it = kinds_.find(type);
    if (it == kinds_.end()) {
        Kind kind{isKind, {}};
        for (auto& ref : components_)
            if (Component* c = ref.get(); c && isKind(*c)) kind.members.push_back(ref);
        // References to unordered_map elements survive a rehash, so forEachOf can keep using its
        // list while a callback asks for a new kind.
        it = kinds_.emplace(type, std::move(kind)).first;
    }
    return it->second.members;
}

// Makes the last calls but frees nothing; the caller removes the tree afterwards.
void Engine::tearDown(SceneObject& o) {
    std::vector<Ref<Component>> list;
    collect(o, list);
    for (auto& ref : list) retire(ref);
}

// A component's last calls: onDisable if it was live, its routines stopped,
// onDestroy if it was ever awake. False if it vanished on the way.
bool Engine::retire(const Ref<Component>& ref) {
    Component* c = ref.get();
    if (!c) return false;
    if (c->live_) {
        // Cleared first, so a refresh triggered from onDisable does not call it a second time.
        c->live_ = false;
        guarded(*c, "onDisable", [&] { c->onDisable(); });
    }
    if (!ref) return false;
    // Routines stop before onDestroy, so none of those running until now resumes after it.
    routines_.stopAll(*c);
    if (c->awoken_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    return static_cast<bool>(ref);
}

void Engine::removeNow(SceneObject& o) {
    tearDown(o);
    if (o.parent()) {
        auto owned = o.detach(); // freed here
    } else {
        auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &o; });
        if (it != roots_.end()) {
            // Taken out of the list before it is freed, so roots_ is consistent again by the time
            // the destructors run.
            auto owned = std::move(*it);
            roots_.erase(it);
        }
    }
}

void Engine::removeDestroyed() {
    // onDestroy may destroy more; keep going until the queue is empty.
    for (int round = 0; round < 16 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++round) {
        // Taken over whole: whatever the hooks destroy lands in the emptied queue and is handled
        // in the next round. After 16 rounds the remainder waits for the next frame, so hooks that
        // keep destroying cannot hang this one.
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& ref : comps) {
            if (!retire(ref)) continue;
            Component* c = ref.get();
            auto& list = c->object().components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                auto owned = std::move(*it);
                list.erase(it);
            }
        }
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Parent and child may both be queued. If the parent goes first, the child is freed with
        // it and its Ref is empty here.
        for (auto& ref : objs)
            if (SceneObject* o = ref.get()) removeNow(*o);
    }
    compactComponents();
}

// --- scenes ---

int Engine::buildIndexOf(std::string_view sceneName) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == sceneName) return static_cast<int>(i);
    return -1;
}

void Engine::requestLoad(int index, std::shared_ptr<LoadOperation> op) {
    if (index < 0 || static_cast<std::size_t>(index) >= buildList_.size()) {
        Log::warning("no scene at build index " + std::to_string(index));
        return;
    }
    // There is one slot, so the last valid request of a frame wins; a bad index returns above and
    // leaves an earlier request in place.
    pendingLoad_ = LoadRequest{index, std::move(op), false, {}};
}

void Engine::loadScene(std::string_view name) {
    int i = buildIndexOf(name);
    if (i < 0) {
        Log::warning("no scene named '" + std::string(name) + "' in the build list");
        return;
    }
    requestLoad(i, nullptr);
}

void Engine::loadScene(int buildIndex) {
    requestLoad(buildIndex, nullptr);
}

std::shared_ptr<LoadOperation> Engine::loadSceneAsync(std::string_view name) {
    // The caller gets an operation in every case, never null; for an unknown name it stays at
    // progress 0 and not done.
    auto op = std::make_shared<LoadOperation>();
    int i = buildIndexOf(name);
    if (i < 0) {
        Log::warning("no scene named '" + std::string(name) + "' in the build list");
        return op;
    }
    requestLoad(i, op);
    return op;
}

std::shared_ptr<LoadOperation> Engine::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<LoadOperation>();
    requestLoad(buildIndex, op);
    return op;
}

void Engine::expectScene(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList_.size()) return;
    const std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n && i < systems_.size(); ++i)
        systems_[i]->sceneExpected(*this, buildIndex);
}

void Engine::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= buildList_.size())
        throw LoadError("no scene at build index " + std::to_string(buildIndex));
    LoadRequest req{buildIndex, nullptr, false, {}};
    // Built before anything is torn down: if the builder throws, the old scene is untouched.
    // Without a builder the new scene is empty.
    req.roots = sceneBuilder_ ? sceneBuilder_(*this, buildList_[buildIndex])
                              : std::vector<std::unique_ptr<SceneObject>>{};
    req.built = true;
    runLoad(req);
}

void Engine::runLoad(LoadRequest& req) {
    // Everything but the survivors goes; then the new scene comes in.
    std::vector<Ref<SceneObject>> leaving;
    for (auto& r : roots_)
        if (!r->survivesLoads) leaving.emplace_back(r.get());
    // All leaving trees get their last calls before the first is freed, so an onDestroy can still
    // reach objects under another leaving root.
    for (auto& r : leaving)
        if (SceneObject* o = r.get()) tearDown(*o);
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](auto& r) { return !r->survivesLoads; }),
                 roots_.end());
    compactComponents();
    // Set before the roots are added, so awake in the new scene already reads the new name and
    // index.
    activeName_ = buildList_[req.index].name;
    activeIndex_ = req.index;
    for (auto& r : req.roots)
        addRoot(std::move(r));
    req.roots.clear();
    if (req.op) {
        req.op->progress_ = 1;
        req.op->done_ = true;
    }
    forEachSystem(&EngineSystem::sceneLoaded);
}

// --- frame ---

void Engine::applicationPause(bool paused) {
    pauseEvents_.push_back(paused);
}
void Engine::backKey() {
    ++backKeys_;
}

void Engine::step(float realDelta, bool draw) {
    // With several engines alive, the one stepped last is the current one.
    gCurrent = this;
    if (realDelta < 0) realDelta = 0;
    ++time_.frame_;
    time_.unscaledDelta_ = realDelta;
    // A time scale of 0 gives a game delta of 0: no physics step comes due, while unscaled time
    // and real-time waits go on.
    time_.delta_ = realDelta * time_.timeScale_;
    time_.unscaledTime_ += realDelta;
    drawing_ = draw;

    // 1. host messages, input, pause and back key
    forEachSystem(&EngineSystem::deliver);
    auto pauses = std::move(pauseEvents_);
    pauseEvents_.clear();
    for (bool p : pauses) {
        // Updated before the calls, so paused() agrees with the argument the hook receives. Every
        // event is delivered, even a pause and return within one frame.
        paused_ = p;
        callLiveComponents("onApplicationPause", [p](Component& c) { c.onApplicationPause(p); });
    }
    for (; backKeys_ > 0; --backKeys_)
        callLiveComponents("onBackKey", [](Component& c) { c.onBackKey(); });

    // 2. physics steps on game time; a long stall runs at most 8 steps
    physicsAccumulator_ += time_.delta_;
    int steps = 0;
    // The accumulator carries the unused remainder over. With a fixed step of 0.02, a delta of
    // 0.05 runs two steps and leaves 0.01. The small tolerance lets a step run when rounding
    // leaves the sum just short of it.
    while (physicsAccumulator_ + 1e-7 >= time_.fixedDelta_ && steps < 8) {
        physicsAccumulator_ -= time_.fixedDelta_;
        runPhysicsStep();
        ++steps;
    }
    // The backlog is dropped at the limit, or each slow frame would add more steps to the next.
    // With a fixed step of 0.02, a delta of 1 runs 8 steps and discards the remaining 0.84.
    if (steps == 8) physicsAccumulator_ = 0;
    time_.time_ += time_.delta_;

    // 3. first-frame calls
    runStarts();

    // 4. per-frame calls, then routines, then animation and the like
    runUpdates();
    routines_.resume(WaitKind::NextFrame, time_);
    routines_.resume(WaitKind::Seconds, time_);
    routines_.resume(WaitKind::RealSeconds, time_);
    forEachSystem(&EngineSystem::afterUpdate);

    // 5. drawing, then end-of-frame routines
    if (draw) forEachSystem(&EngineSystem::draw);
    routines_.resume(WaitKind::EndOfFrame, time_);

    // 6. removals, a scene load, saving
    removeDestroyed();
    if (pendingLoad_) {
        LoadRequest& req = *pendingLoad_;
        // A background load takes two frames: the first builds the roots and reports 0.9, and in
        // the next built is already true, so background is false and the load runs. A plain load
        // does both at once.
        bool background = req.op && !req.built;
        if (!req.built) {
            try {
                req.roots = sceneBuilder_ ? sceneBuilder_(*this, buildList_[req.index])
                                          : std::vector<std::unique_ptr<SceneObject>>{};
                req.built = true;
            } catch (const std::exception& e) {
                Log::warning(std::string("scene load failed: ") + e.what());
                // A failed build drops the request, and the current scene carries on.
                pendingLoad_.reset();
            }
        }
        if (pendingLoad_) {
            if (background) {
                req.op->progress_ = 0.9f; // finished on the next frame
            } else {
                // Moved out and cleared before it runs, because awake in the new scene may request
                // another load; that one must stay pending for the next frame.
                LoadRequest done = std::move(*pendingLoad_);
                pendingLoad_.reset();
                runLoad(done);
            }
        }
    }
    forEachSystem(&EngineSystem::endFrame);
}

} // namespace platform
