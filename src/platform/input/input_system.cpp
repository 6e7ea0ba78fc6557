/*
 * Turns the raw events queued on the Input service into pointer callbacks on scene objects. In a
 * frame, deliver() ages the touches, handles queued events in order, then sends the moves that
 * were held back. press() opens a Press record that fixes who gets up, click and drag, flushMove()
 * drives hover and dragging from it, and release() removes it and sends the closing events.
 * Callbacks may destroy objects or end drags along the way, so targets are kept as Refs and
 * dropDead() runs again between sends. Touch state lives in Input and is matched to a Press by
 * pointer id.
 */
#include "platform/input/input_system.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/input/pointer_hit.hpp"
#include "platform/input/pointer_targets.hpp"

#include <algorithm>

namespace platform {
namespace {

constexpr std::uint32_t kDragKinds = BeginDrag | Drag | EndDrag;
constexpr std::uint32_t kHoverKinds = PointerEnter | PointerExit;

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

bool InputSystem::dragging(int pointerId) const {
    for (auto& p : presses_)
        if (p.id == pointerId) return p.dragging;
    return false;
}

bool InputSystem::endDrag(SceneObject& object) {
    Engine* engine = object.engine();
    if (!engine) return false;
    bool ended = false;
    // By index: presses come and go only in deliver, never from a callback.
    for (std::size_t i = 0; i < presses_.size(); ++i) {
        Press& p = presses_[i];
        // Several fingers may drag the same object, so the loop goes on after a match. The object
        // first hit can be a descendant of the drag handler, and either one identifies the drag.
        if (!p.dragging || (p.dragTarget.get() != &object && p.pressed.get() != &object)) continue;
        // detach() clears the press's own Refs, so the receiver is copied first. The event is
        // built before it too, while the press still counts as dragging.
        Ref<SceneObject> target = p.dragTarget;
        const Touch* t = input_->find(p.id);
        PointerEvent event = eventFor(*engine, p, t ? t->position : p.lastSent);
        // Detached first, so a call back in from onEndDrag finds nothing.
        detach(p);
        sendPointerEvent(target.get(), EndDrag, event);
        ended = true;
    }
    return ended;
}

bool endDrag(SceneObject& object) {
    Engine* engine = object.engine();
    InputSystem* input = engine ? engine->service<InputSystem>() : nullptr;
    return input && input->endDrag(object);
}

InputSystem::Press* InputSystem::find(int id) {
    for (auto& p : presses_)
        if (p.id == id) return &p;
    return nullptr;
}

void InputSystem::deliver(Engine& engine) {
    beginFrame();
    Input& in = *input_;
    while (!in.queue_.empty()) {
        const Input::RawEvent raw = in.queue_.front();
        // False means this pointer already went down or up this frame. The event stays at the
        // front and holds back those behind it, which keeps the order. If Down and Up of id 1 are
        // queued together, Down is handled now and Up in the next frame, once changedThisFrame_ is
        // cleared.
        if (!handle(engine, raw)) break;
        in.queue_.pop_front();
    }
    for (std::size_t i = 0; i < presses_.size(); ++i)
        flushMove(engine, presses_[i]);
    // With no finger down, position_ keeps what handle() stored for the lift or the hovering
    // pointer.
    for (auto& t : in.touches_)
        if (t.phase != TouchPhase::Ended) {
            in.position_ = t.position; // the first finger still down leads
            break;
        }
}

void InputSystem::beginFrame() {
    Input& in = *input_;
    // A lifted touch stays listed as Ended for the rest of its frame, so polling code can see it,
    // and goes at the start of the next.
    std::erase_if(in.touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : in.touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    in.changedThisFrame_.clear();
    // backKeyDown_ is left out because it holds until a BackUp event.
    in.wentDown_ = in.wentUp_ = in.backKeyWentDown_ = false;
    // Objects may have gone between frames; their presses end unheard.
    for (auto& p : presses_)
        dropDead(p);
}

bool InputSystem::handle(Engine& engine, const Input::RawEvent& raw) {
    Input& in = *input_;
    Touch* t = in.find(raw.id);
    // Without this, a new Down with the same id would be taken for a move; now it reaches the
    // changedThisFrame_ check and waits a frame.
    if (t && t->phase == TouchPhase::Ended) t = nullptr; // lifted already this frame
    switch (raw.kind) {
    case Input::RawKind::Back:
        engine.backKey();
        in.backKeyWentDown_ = in.backKeyDown_ = true;
        return true;
    case Input::RawKind::BackUp:
        in.backKeyDown_ = false;
        return true;
    case Input::RawKind::Down:
        if (t) { // a press we already have: just a move
            Input::RawEvent move{Input::RawKind::Move, raw.id, raw.at};
            return handle(engine, move);
        }
        if (contains(in.changedThisFrame_, raw.id)) return false;
        // The event is consumed without adding a Touch, so this finger's later move and up events
        // reach no object either.
        if (in.anyDown() && !in.multiTouch()) return true; // not seen at all
        if (!in.anyDown()) {
            in.wentDown_ = true;
            in.position_ = raw.at;
        }
        in.touches_.push_back({raw.id, raw.at, {}, TouchPhase::Began});
        in.changedThisFrame_.push_back(raw.id);
        press(engine, raw.id, raw.at);
        return true;
    case Input::RawKind::Move:
        if (!t) {
            if (!in.anyDown()) in.position_ = raw.at; // hovering
            return true;
        }
        // Deltas add up over the frame: from x = 10, moves to 14 and 20 give 4 + 6 = 10.
        t->delta = t->delta + (raw.at - t->position);
        t->position = raw.at;
        // A touch that began this frame keeps the phase Began even if it also moved.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        if (Press* p = find(raw.id)) p->pendingMove = true;
        return true;
    case Input::RawKind::Up:
        if (!t) return true; // a pointer we never saw go down
        if (contains(in.changedThisFrame_, raw.id)) return false;
        t->delta = t->delta + (raw.at - t->position);
        t->position = raw.at;
        t->phase = TouchPhase::Ended;
        in.changedThisFrame_.push_back(raw.id);
        // Flushed ahead of the release, so the final position can still start a drag, which rules
        // out the click, or give a running drag its last move.
        if (Press* p = find(raw.id)) {
            p->pendingMove = true;
            flushMove(engine, *p);
        }
        release(engine, raw.id, raw.at);
        if (!in.anyDown()) {
            in.wentUp_ = true;
            in.position_ = raw.at;
        }
        return true;
    }
    return true;
}

PointerEvent InputSystem::eventFor(Engine& engine, const Press& p, Vec2 at) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.screen = at;
    e.world = pointerWorld(engine, at);
    e.delta = at - p.lastSent;
    e.pressScreen = p.pressAt;
    e.pressed = p.capturing ? p.pressed.get() : nullptr;
    e.dragging = p.dragging;
    return e;
}

// The press stays (the finger is down) but reaches nobody any more.
void InputSystem::detach(Press& p) {
    // hovered is kept, so enter and exit still follow the pointer and the release still closes the
    // hover.
    p.capturing = p.dragging = false;
    p.pressed.reset();
    p.upTarget.reset();
    p.clickTarget.reset();
    p.dragTarget.reset();
}

void InputSystem::dropDead(Press& p) {
    // Losing the pressed object ends the whole press; losing just the drag handler stops the drag
    // and leaves the rest.
    if (p.capturing && !pointerTargetAlive(p.pressed.get())) detach(p);
    if (p.dragging && !pointerTargetAlive(p.dragTarget.get())) {
        p.dragging = false;
        p.dragTarget.reset();
    }
    if (!pointerTargetAlive(p.hovered.get())) p.hovered.reset();
}

void InputSystem::hover(Engine& engine, Press& p, PointerEvent& event) {
    SceneObject* now = nearestPointerHandler(topHit(engine, event.world), kHoverKinds);
    if (now == p.hovered.get()) return;
    // Both objects are held as Refs because the exit callback may destroy the one about to be
    // entered.
    Ref<SceneObject> left = p.hovered;
    Ref<SceneObject> entered(now);
    p.hovered = entered;
    sendPointerEvent(left.get(), PointerExit, event);
    sendPointerEvent(entered.get(), PointerEnter, event);
}

void InputSystem::press(Engine& engine, int id, Vec2 at) {
    presses_.push_back(Press{});
    Press& p = presses_.back();
    p.id = id;
    p.pressAt = p.lastSent = at;
    PointerEvent event = eventFor(engine, p, at);
    SceneObject* hit = topHit(engine, event.world);
    // Receivers are looked up before the first callback, so changes an enter handler makes to the
    // tree do not alter who owns the press.
    p.pressed = Ref<SceneObject>(hit);
    p.capturing = hit != nullptr;
    p.upTarget = Ref<SceneObject>(nearestPointerHandler(hit, PointerUp));
    p.clickTarget = Ref<SceneObject>(nearestPointerHandler(hit, PointerClick));
    p.dragTarget = Ref<SceneObject>(nearestPointerHandler(hit, kDragKinds));
    Ref<SceneObject> downTarget(nearestPointerHandler(hit, PointerDown));
    // eventFor() ran before capturing was set, so it left this null.
    event.pressed = hit;
    hover(engine, p, event);
    // If the enter callback removed the hit object, the press is detached here and no PointerDown
    // goes out.
    dropDead(p);
    if (p.capturing) sendPointerEvent(downTarget.get(), PointerDown, event);
}

void InputSystem::flushMove(Engine& engine, Press& p) {
    if (!p.pendingMove) return;
    p.pendingMove = false;
    const Touch* t = input_->find(p.id);
    if (!t || t->position == p.lastSent) return;
    dropDead(p);
    PointerEvent event = eventFor(engine, p, t->position);
    hover(engine, p, event);
    dropDead(p);
    // Distance is taken from the press point, so slow movement over many frames counts too. With a
    // threshold of 10, a press at (100, 100) starts dragging at (110, 100).
    if (p.dragTarget && !p.dragging && (t->position - p.pressAt).length() >= input_->dragThreshold()) {
        // Set before the send, so endDrag() called from onBeginDrag finds the drag; it clears
        // p.dragging and the Drag below is skipped.
        p.dragging = event.dragging = true;
        sendPointerEvent(p.dragTarget.get(), BeginDrag, event);
        dropDead(p);
    }
    if (p.dragging) sendPointerEvent(p.dragTarget.get(), Drag, event);
    p.lastSent = t->position;
}

void InputSystem::release(Engine& engine, int id, Vec2 at) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [id](const Press& q) { return q.id == id; });
    if (it == presses_.end()) return;
    // Taken out of presses_ before any callback, so endDrag() called from one finds nothing here
    // and EndDrag goes out once.
    Press p = std::move(*it);
    presses_.erase(it);

    dropDead(p);
    PointerEvent event = eventFor(engine, p, at);
    // Where the release lands decides the click, before any callback runs.
    Ref<SceneObject> releasedOver(nearestPointerHandler(topHit(engine, event.world), PointerClick));
    sendPointerEvent(p.upTarget.get(), PointerUp, event);
    dropDead(p);
    // Both sides were found by climbing to a click handler, so pressing one child of a button and
    // releasing on another still clicks the button.
    if (!p.dragging && p.clickTarget && releasedOver == p.clickTarget)
        sendPointerEvent(p.clickTarget.get(), PointerClick, event);
    dropDead(p);
    if (p.dragging) sendPointerEvent(p.dragTarget.get(), EndDrag, event);
    dropDead(p);
    sendPointerEvent(p.hovered.get(), PointerExit, event);
}

} // namespace platform
