// Lets code that calls out to game code notice that the object it runs for
// was destroyed by the callee, so it touches nothing of it afterwards.
//
//   CallGuard::Scope scope(guard_);   // guard_ is a member of this object
//   callSomething();
//   if (scope.gone()) return;         // `this` is no more
//
// Scopes nest (a callee may call the same object again). A copy or an
// assignment of the owner leaves each guard with its own scopes.
#pragma once

namespace platform {

class CallGuard {
public:
    CallGuard() = default;
    CallGuard(const CallGuard&) {}
    CallGuard& operator=(const CallGuard&) { return *this; }
    ~CallGuard() {
        for (Scope* s = innermost_; s; s = s->outer_)
            s->gone_ = true;
    }

    bool calling() const { return innermost_ != nullptr; }

    class Scope {
    public:
        explicit Scope(CallGuard& g) : guard_(g), outer_(g.innermost_) { g.innermost_ = this; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() {
            if (!gone_) guard_.innermost_ = outer_;
        }
        bool gone() const { return gone_; }
        // The outermost scope of a live guard: the last one still open.
        bool outermost() const { return !gone_ && outer_ == nullptr; }

    private:
        friend class CallGuard;
        CallGuard& guard_;
        Scope* outer_;
        bool gone_ = false;
    };

private:
    Scope* innermost_ = nullptr;
};

} // namespace platform
