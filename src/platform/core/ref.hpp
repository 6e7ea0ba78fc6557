// Weak references to scene objects and components.
//
// The scene owns every object; game code only ever holds a Ref<T>, which
// reads as empty once its target is gone, so "if it exists" is `if (ref)`.
// Using an empty reference throws EmptyReference, which the engine reports
// as a warning in the log instead of crashing the frame.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace platform {

class EmptyReference : public std::logic_error {
public:
    EmptyReference() : std::logic_error("use of an empty or destroyed reference") {}
};

// Anything a Ref can point at. The token dies with the target.
class Trackable {
public:
    Trackable() : token_(std::make_shared<const Trackable*>(this)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    std::weak_ptr<const Trackable*> token() const { return token_; }

private:
    std::shared_ptr<const Trackable*> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->token();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& checked() const {
        T* p = get();
        if (!p) throw EmptyReference();
        return *p;
    }

    std::weak_ptr<const Trackable*> token_;
    T* ptr_ = nullptr;
};

} // namespace platform
