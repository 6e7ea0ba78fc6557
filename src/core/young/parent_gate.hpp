// The parent gate: whatever takes the player out of the game (an address,
// a host screen, a rating) waits here until a grown-up answers a sum
// written in words. A right answer lets it go; a wrong one, the close
// button or the back key drops it. While the parent area is shown the gate
// stays open. One per engine (a service); it holds the program's departure
// guard while it lives. Log lines: "parent gate shown: WHAT", "parent gate
// passed: WHAT", "parent gate refused: WHAT".
#pragma once

#include "core/young/gate_question.hpp"
#include "platform/core/ref.hpp"
#include "platform/host/departure.hpp"

#include <functional>
#include <optional>
#include <random>
#include <string>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace game {

class ParentGate {
public:
    // The pop-up made from this template when the gate is asked.
    static constexpr const char* kPopUpTemplate = "popups/PopUpParentGate";

    explicit ParentGate(platform::Engine& engine, unsigned seed = std::random_device{}());
    ~ParentGate();
    ParentGate(const ParentGate&) = delete;
    ParentGate& operator=(const ParentGate&) = delete;

    // The engine's gate, or null when the young players' switch is off.
    static ParentGate* of(platform::Engine& engine);

    // Runs `go` once a grown-up has answered; at once while the gate is open.
    // A second ask while a question is up replaces the first.
    void ask(std::string what, std::function<void()> go);

    bool asking() const { return pending_.has_value(); }
    bool open() const { return passing_ > 0 || held_ > 0; }
    const GateQuestion& question() const { return question_; }
    std::string questionText() const;

    // From the pop-up: the answer button's index, or closed without one.
    void answer(int index);
    void close();

    // The parent area keeps the gate open while it is shown.
    void holdOpen() { ++held_; }
    void release() {
        if (held_ > 0) --held_;
    }

private:
    struct Pending {
        std::string what;
        std::function<void()> go;
    };

    bool guard(platform::Departure& d);
    platform::SceneObject* popUp();
    void showPopUp();
    void hidePopUp();
    void refuse(const std::string& why);

    platform::Engine& engine_;
    std::mt19937 random_;
    std::optional<Pending> pending_;
    GateQuestion question_;
    int passing_ = 0; // inside a passed departure: what it starts goes too
    int held_ = 0;
    platform::Ref<platform::SceneObject> popUp_;
    platform::DepartureGuard previous_;
};

} // namespace game
