/*
 * Keeps each routine as an Entry with a stack of coroutine frames and advances the innermost one
 * until it waits, fails or ends. start registers an entry and drives it at once; later, resume
 * collects the entries due for one wait kind and drives those. A stopped entry is marked dead and
 * its frames are freed once it is not running, but it stays in entries_ and both maps until
 * compact removes it. depth_ counts the calls under way that may run game code; compact waits for
 * 0, so it never frees an Entry those calls still point to.
 */
#include "platform/core/routine_scheduler.hpp"

#include "platform/base/log.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"

#include <algorithm>

namespace platform {

// A coroutine handle does not own its frame, so without this the frames of waiting routines would
// leak.
RoutineScheduler::~RoutineScheduler() {
    clear();
}

void RoutineScheduler::clear() {
    ++depth_;
    // By index, with the size read each turn: a destructor run by release may call start, which
    // appends to entries_ and would invalidate an iterator.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        release(*entries_[i]);
    --depth_;
    entries_.clear();
    byOwner_.clear();
    byId_.clear();
}

// Marked dead and unlinked before each frame goes, so a destructor that
// stops this routine again finds nothing left to free.
void RoutineScheduler::release(Entry& e) {
    e.dead = true;
    while (!e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        e.stack.pop_back();
        h.destroy();
    }
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine, std::string name, const Time& time) {
    if (!routine.valid()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = Ref<Component>(&owner);
    e->ownerKey = &owner;
    e->name = std::move(name);
    e->stack.push_back(routine.release());
    // Registered before it first runs, so its own code can already find and stop it. The reference
    // stays good when entries_ grows, since the vector moves only the unique_ptr.
    Entry& ref = *e;
    byOwner_[&owner].push_back(&ref);
    byId_.emplace(ref.id, &ref);
    entries_.push_back(std::move(e));
    ++depth_;
    drive(ref, time);
    --depth_;
    // Read before compact, which may free the entry. The result is also 0 for a routine that threw
    // or was stopped during this first run; ids begin at 1, so 0 names no routine.
    RoutineId id = ref.dead ? 0 : ref.id;
    if (depth_ == 0) compact();
    return id;
}

void RoutineScheduler::drive(Entry& e, const Time& time) {
    e.running = true;
    while (!e.dead && !e.stack.empty()) {
        Routine::Handle top = e.stack.back();
        top.promise().wait = WaitKind::None;
        top.resume();
        if (e.dead) break; // stopped from inside; freed below
        // An exception in a nested routine is not rethrown in its parent: it ends the entire
        // stack, which release frees below.
        if (auto err = top.promise().error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            std::string owner = e.owner ? e.owner->object().path() : std::string("(gone)");
            Log::warning("routine '" + e.name + "' on " + owner + " stopped: " + what);
            e.dead = true;
            break;
        }
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            continue; // the parent goes on at once
        }
        auto& p = top.promise();
        if (p.wait == WaitKind::Nested) {
            // A child starts suspended, so pushing it is enough: the next turn runs it, and the
            // parent continues once it is done.
            e.stack.push_back(std::exchange(p.nested, {}));
            continue;
        }
        // Timed waits count from now, not from the previous deadline: seconds(0.5f) reached at 2.0
        // is due at 2.5, and if the frame that resumes it is at 2.52, the next such wait is due at
        // 3.02.
        e.wait = p.wait;
        e.frameStamp = time.frameCount();
        e.stepStamp = time.physicsStepCount();
        if (p.wait == WaitKind::Seconds)
            e.deadline = time.time() + p.amount;
        else if (p.wait == WaitKind::RealSeconds)
            e.deadline = time.unscaledTime() + p.amount;
        e.running = false;
        return;
    }
    e.running = false;
    release(e);
}

// Freeing a routine's frame runs its locals' destructors, which may be game
// code that starts or stops routines: compaction waits until the stops are
// over, so the entries stay put meanwhile.
void RoutineScheduler::stopEntries(std::vector<Entry*> entries) {
    ++depth_;
    for (Entry* e : entries) {
        if (e->dead) continue;
        e->dead = true;
        // A running entry is only marked: its code goes on to its next suspension, where drive
        // sees the mark and frees the frames. Destroying a coroutine while it executes is
        // undefined behaviour.
        if (!e->running) release(*e);
    }
    --depth_;
}

template <class Match>
std::vector<RoutineScheduler::Entry*> RoutineScheduler::ofOwner(const Component& owner, Match match) const {
    std::vector<Entry*> out;
    if (auto it = byOwner_.find(&owner); it != byOwner_.end())
        for (Entry* e : it->second)
            if (!e->dead && match(*e)) out.push_back(e);
    return out;
}

void RoutineScheduler::stop(RoutineId id) {
    if (auto it = byId_.find(id); it != byId_.end()) stopEntries({it->second});
}

void RoutineScheduler::stopNamed(const Component& owner, std::string_view name) {
    // Unnamed routines are left out, so an empty name stops nothing.
    stopEntries(ofOwner(owner, [&](const Entry& e) { return !e.name.empty() && e.name == name; }));
}

void RoutineScheduler::stopAll(const Component& owner) {
    if (byOwner_.count(&owner) == 0) return;
    stopEntries(ofOwner(owner, [](const Entry&) { return true; }));
}

bool RoutineScheduler::isRunning(const Component& owner, std::string_view name) const {
    return !ofOwner(owner, [&](const Entry& e) { return e.name == name; }).empty();
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    auto it = byId_.find(id);
    return it != byId_.end() && !it->second->dead;
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

void RoutineScheduler::resume(WaitKind kind, const Time& time) {
    // Only routines already waiting when the pass begins; one started or
    // re-suspended during it waits for the next pass.
    const auto level = static_cast<std::size_t>(depth_);
    // A pass started from inside a routine runs at a greater depth_ and so fills its own list: the
    // outer pass at depth 0 uses due_[0], one called by a routine it drives uses due_[1].
    if (due_.size() <= level) due_.resize(level + 1);
    // By index: a nested pass may grow due_ and move this list.
    due_[level].clear();
    for (auto& e : entries_) {
        if (e->dead || e->running || e->wait != kind) continue;
        bool ready = false;
        switch (kind) {
        case WaitKind::NextFrame:
            // A routine suspended in frame 10 is ready from frame 11 on. The timed waits share
            // this test, so seconds(0) also waits for a later frame.
            ready = e->frameStamp < time.frameCount();
            break;
        case WaitKind::Seconds:
            ready = e->frameStamp < time.frameCount() && time.time() >= e->deadline;
            break;
        case WaitKind::RealSeconds:
            ready = e->frameStamp < time.frameCount() && time.unscaledTime() >= e->deadline;
            break;
        case WaitKind::PhysicsStep:
            ready = e->stepStamp < time.physicsStepCount();
            break;
        case WaitKind::EndOfFrame:
            ready = true;
            break;
        default:
            break;
        }
        if (ready) due_[level].push_back(e.get());
    }
    ++depth_;
    for (std::size_t i = 0; i < due_[level].size(); ++i) {
        Entry* e = due_[level][i];
        // A routine driven earlier in this pass may have stopped this one.
        if (e->dead) continue;
        // The owner is gone, inactive or destroyed: the routine ends with it.
        if (!e->owner || !e->owner->object().inPlay()) {
            release(*e);
            continue;
        }
        drive(*e, time);
    }
    --depth_;
    if (depth_ == 0) compact();
}

void RoutineScheduler::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [this](auto& e) {
                                      if (!e->dead || e->running) return false;
                                      // Whatever marks an entry dead also frees its frames, so
                                      // this normally finds an empty stack. forget must run before
                                      // the entry is freed, as both maps hold its raw pointer.
                                      release(*e);
                                      forget(*e);
                                      return true;
                                  }),
                   entries_.end());
}

void RoutineScheduler::forget(const Entry& e) {
    byId_.erase(e.id);
    // Looked up by ownerKey because the Ref reads empty once the component is gone; the key is
    // only compared, not dereferenced.
    auto it = byOwner_.find(e.ownerKey);
    if (it == byOwner_.end()) return;
    std::erase_if(it->second, [&](const Entry* x) { return x == &e; });
    if (it->second.empty()) byOwner_.erase(it);
}

} // namespace platform
