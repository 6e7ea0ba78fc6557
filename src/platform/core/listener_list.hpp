// Code listeners of an event or a widget's value. Each listener belongs to
// a component: once that component or its object is destroyed (marked or
// freed) the listener is never called again and is dropped.
//
// A call reaches the listeners present when it began, in the order added.
// A callee may add listeners (they hear the next call), remove any (a
// removed one is not called, even later in this call), or destroy the list
// with its owner (the call stops there). A failing listener is logged and
// the rest still run. A call allocates nothing.
#pragma once

#include "platform/core/call_guard.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Logs a listener's failure against its owner (null once it is gone).
void reportListenerFailure(const Component* owner, const char* what);

template <class... Args>
class ListenerList {
public:
    using Id = int;
    using Fn = std::function<void(Args...)>;

    ListenerList() = default;
    // Listeners are code attached to one object: a copy (or a move) starts
    // with none, and an assignment keeps the ones this list has.
    ListenerList(const ListenerList&) {}
    ListenerList& operator=(const ListenerList&) { return *this; }

    Id add(Component& owner, Fn fn) {
        entries_.push_back(std::make_unique<Entry>(Entry{nextId_, Ref<Component>(&owner), std::move(fn)}));
        return nextId_++;
    }
    void remove(Id id) {
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        compactUnlessCalling();
    }
    void clear() {
        for (auto& e : entries_)
            e->removed = true;
        compactUnlessCalling();
    }
    // Those that would still be called.
    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return live(*e); }));
    }

    // False when the list was destroyed during the call: its owner is gone.
    bool call(Args... args) {
        CallGuard::Scope scope(guard_);
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
            Entry& e = *entries_[i];
            if (e.removed) continue;
            Component* owner = e.owner.get();
            if (!owner || owner->destroyed()) {
                e.removed = true;
                continue;
            }
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                if (scope.gone()) {
                    reportListenerFailure(nullptr, ex.what());
                    return false;
                }
                reportListenerFailure(e.owner.get(), ex.what());
            }
            if (scope.gone()) return false;
        }
        if (scope.outermost()) compact();
        return true;
    }

private:
    struct Entry {
        Id id;
        Ref<Component> owner;
        Fn fn;
        bool removed = false;
    };
    static bool live(const Entry& e) {
        const Component* owner = e.owner.get();
        return !e.removed && owner && !owner->destroyed();
    }
    void compactUnlessCalling() {
        if (!guard_.calling()) compact();
    }
    void compact() {
        std::erase_if(entries_, [](auto& e) { return !live(*e); });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    Id nextId_ = 1;
    CallGuard guard_;
};

} // namespace platform
