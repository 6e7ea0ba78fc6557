// Runs the routines of every behaviour and resumes each at its wait.
// A routine belongs to the component that started it and is stopped by
// name, by id, all at once, or when its owner's object goes inactive or is
// destroyed. A routine may stop itself or its owner while it runs: the frame
// is only freed once it is suspended again. Routines are found by their
// owner and by id, so stopping those of one component does not walk them all.
#pragma once

#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;
class Time;

using RoutineId = std::uint64_t;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait; 0 when it finished at once.
    RoutineId start(Component& owner, Routine routine, std::string name, const Time& time);
    void stop(RoutineId id);
    void stopNamed(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool isRunning(const Component& owner, std::string_view name) const;
    bool isRunning(RoutineId id) const;
    std::size_t count() const;

    // Resumes every routine waiting for `kind` whose wait is over.
    void resume(WaitKind kind, const Time& time);
    void clear();

private:
    struct Entry {
        RoutineId id = 0;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        std::string name;
        std::vector<Routine::Handle> stack; // innermost last
        WaitKind wait = WaitKind::None;
        double deadline = 0;
        std::uint64_t frameStamp = 0, stepStamp = 0;
        bool running = false;
        bool dead = false;
    };
    void drive(Entry& e, const Time& time);
    // Stops these entries (a copy: stopping runs destructors of game code,
    // which may start or stop routines).
    void stopEntries(std::vector<Entry*> entries);
    template <class Match>
    std::vector<Entry*> ofOwner(const Component& owner, Match match) const;
    static void release(Entry& e);
    void forget(const Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Component*, std::vector<Entry*>> byOwner_;
    std::unordered_map<RoutineId, Entry*> byId_;
    RoutineId nextId_ = 1;
    int depth_ = 0; // resume passes in progress; compaction waits for 0
    // The due lists of the passes in progress, one per depth, kept so that a
    // pass allocates nothing once they have grown.
    std::vector<std::vector<Entry*>> due_;
};

} // namespace platform
