// A tiny scene for pointer tests: a 1080 x 1920 screen, the main camera at
// the origin and a canvas in front of it, where one design pixel is one
// screen pixel (design (0, 0) is the screen's centre, y up).
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_classes.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/canvas.hpp"
#include "platform/view/collider.hpp"
#include "platform/view/graphic.hpp"
#include "platform/view/pointer.hpp"
#include "platform/view/view_classes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

constexpr std::uint32_t kAllKinds =
    PointerDown | PointerUp | PointerClick | BeginDrag | Drag | EndDrag | PointerEnter | PointerExit;

// Writes "label.kind" for every event it takes.
struct Recorder : Component, PointerHandler {
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::uint32_t kinds = kAllKinds;
    std::function<void(std::uint32_t, PointerEvent&)> then; // runs after logging

    std::uint32_t pointerEvents() const override { return kinds; }
    void note(std::uint32_t kind, const char* name, PointerEvent& e) {
        log->push_back(label + "." + name);
        if (then) then(kind, e);
    }
    void onPointerDown(PointerEvent& e) override { note(PointerDown, "down", e); }
    void onPointerUp(PointerEvent& e) override { note(PointerUp, "up", e); }
    void onPointerClick(PointerEvent& e) override { note(PointerClick, "click", e); }
    void onBeginDrag(PointerEvent& e) override { note(BeginDrag, "begin", e); }
    void onDrag(PointerEvent& e) override { note(Drag, "drag", e); }
    void onEndDrag(PointerEvent& e) override { note(EndDrag, "end", e); }
    void onPointerEnter(PointerEvent& e) override { note(PointerEnter, "enter", e); }
    void onPointerExit(PointerEvent& e) override { note(PointerExit, "exit", e); }
};

// A round collider of our own, so these tests need no contact module.
struct RoundCollider : Collider {
    float radius = 0.5f;
    bool overlapPoint(Vec2 world) const override {
        return (world - (object().position().xy() + offset)).length() <= radius;
    }
    std::vector<Vec2> worldPolygon() const override { return {}; }
};

class PointerScene : public ::testing::Test {
  protected:
    void SetUp() override { build(1080, 1920); }

    void build(int width, int height) {
        engine = std::make_unique<Engine>();
        installView(*engine, width, height);
        input = &installInput(*engine);
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        cam->add<Camera>();
        camera = engine->addRoot(std::move(cam));
        auto c = std::make_unique<SceneObject>("Canvas");
        c->rect = RectLayout{};
        c->add<Canvas>();
        canvas = engine->addRoot(std::move(c));
        frame();
    }

    // An interface box with a raycast-target graphic, centred at a design point.
    SceneObject* box(SceneObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
        SceneObject* o = parent->createChild(name);
        o->rect = RectLayout{};
        o->rect->anchoredPosition = centre;
        o->rect->sizeDelta = size;
        o->add<Graphic>();
        return o;
    }

    Recorder& record(SceneObject* o, std::uint32_t kinds = kAllKinds) {
        auto& r = o->add<Recorder>();
        r.log = &log;
        r.label = o->name();
        r.kinds = kinds;
        return r;
    }

    // Design pixels of the canvas to screen pixels, with the defaults above.
    static Vec2 screenAt(Vec2 design) { return {540 + design.x, 960 - design.y}; }

    void frame() { engine->step(1.0f / 60); }
    void down(Vec2 design, int id = 0) {
        input->pointerDown(id, screenAt(design));
        frame();
    }
    void move(Vec2 design, int id = 0) {
        input->pointerMove(id, screenAt(design));
        frame();
    }
    void up(Vec2 design, int id = 0) {
        input->pointerUp(id, screenAt(design));
        frame();
    }
    void tap(Vec2 design) {
        down(design);
        up(design);
    }

    std::vector<std::string> log; // outlives the engine and its recorders
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* canvas = nullptr;
};

using Events = std::vector<std::string>;

} // namespace platform::testing
