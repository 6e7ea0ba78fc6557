/*
 * Implements the scene tree: ownership of children and components, lookup by path, and the
 * transform and rectangle arithmetic. Each parent owns its children through unique_ptr, while
 * parent_ and engine_ are plain back pointers that addChild, detach and attachTo maintain. World
 * values are not cached: they are worked out by walking parent_ to the root on every call, so a
 * change to a parent shows at once in its subtree. setActive, addChild and addComponent update the
 * object's own data first and then call Engine::refresh if an engine is attached.
 */
#include "platform/core/scene_object.hpp"

#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// False for an empty string, so callers may convert the text without checking. The unsigned char
// parameter matters because isdigit is undefined for negative values.
bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

// Left to themselves, members go in reverse order of declaration, components_ before children_,
// hence the explicit clears. The token in the Trackable base goes after both, so a Ref to this
// object still resolves while they are torn down.
SceneObject::~SceneObject() {
    // Children first, so nothing outlives its parent; components last.
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (auto* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

bool SceneObject::destroyed() const {
    for (auto* o = this; o; o = o->parent_)
        if (o->destroyed_) return true;
    return false;
}

// Gives activeInHierarchy() && !destroyed() in a single walk to the root.
bool SceneObject::inPlay() const {
    for (auto* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    if (engine_) engine_->refresh(*this);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

// The child must not be null. With three children, index 3 inserts at the end, and 4 or -1
// appends. The engine pointer is set on the subtree before refresh is called.
SceneObject* SceneObject::addChild(std::unique_ptr<SceneObject> c, int index) {
    SceneObject* raw = c.get();
    c->parent_ = this;
    if (index < 0 || static_cast<std::size_t>(index) > children_.size())
        children_.push_back(std::move(c));
    else
        children_.insert(children_.begin() + index, std::move(c));
    if (engine_ != raw->engine_) raw->attachTo(engine_);
    if (engine_) engine_->refresh(*raw);
    return raw;
}

SceneObject* SceneObject::createChild(std::string name) {
    auto c = std::make_unique<SceneObject>(std::move(name));
    // A child of an interface object becomes one too, with the default layout of 100 by 100
    // centred on its parent; this is set before addChild so that refresh already sees it.
    if (rect) c->rect = RectLayout{};
    return addChild(std::move(c));
}

// Returns null for an object without a parent. engine_ is left as it was, and setParent relies on
// that to hand the object to addRoot afterwards.
std::unique_ptr<SceneObject> SceneObject::detach() {
    if (!parent_) return nullptr;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == this; });
    if (it == sib.end()) return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    sib.erase(it);
    parent_ = nullptr;
    return self;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (auto* p = newParent; p; p = p->parent_)
        if (p == this) return; // would make a loop
    // Taken before the move, while the old parents still count. An object at world x 15 that moves
    // under an unrotated, unscaled parent at x 20 then gets local x -5. Scale is not compensated.
    Vec3 world = position();
    float worldRot = rotation();
    std::unique_ptr<SceneObject> self;
    if (parent_)
        self = detach();
    else if (engine_) {
        auto& roots = const_cast<std::vector<std::unique_ptr<SceneObject>>&>(engine_->roots());
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == this; });
        if (it == roots.end()) return;
        self = std::move(*it);
        roots.erase(it);
    } else {
        return; // a free-standing object has no owner to take it from
    }
    if (newParent)
        newParent->addChild(std::move(self));
    else if (engine_)
        engine_->addRoot(std::move(self));
    if (keepWorldPosition) {
        setPosition(world);
        setRotation(worldRot);
    }
}

int SceneObject::siblingIndex() const {
    if (!parent_) {
        if (!engine_) return 0;
        auto& roots = engine_->roots();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::setSiblingIndex(int index) {
    std::vector<std::unique_ptr<SceneObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (engine_)
        list = &const_cast<std::vector<std::unique_ptr<SceneObject>>&>(engine_->roots());
    if (!list) return;
    int from = siblingIndex();
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index counts in the list without this object: moving A to 2 in A, B, C, D gives B, C, A,
    // D.
    if (index < 0 || static_cast<std::size_t>(index) > list->size())
        list->push_back(std::move(self));
    else
        list->insert(list->begin() + index, std::move(self));
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    // Digits are taken as an index before names are compared, so "2" means the third child even if
    // another child is named "2".
    if (allDigits(name)) return child(static_cast<std::size_t>(std::stoul(std::string(name))));
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// An empty path gives this object, and empty segments are skipped, so "A//B" equals "A/B". The
// search starts below this object, whereas path() begins with the root's own name: for B under
// root A, path() is "A/B" but A finds it as "B".
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        auto seg = path.substr(0, slash);
        if (!seg.empty()) cur = cur->findChild(seg);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (auto* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

// --- transform ---

Vec2 SceneObject::parentAnchorReference() const {
    if (!parent_ || !parent_->rect || !rect) return {};
    Vec2 size = parent_->rectSize();
    Vec2 min{-parent_->rect->pivot.x * size.x, -parent_->rect->pivot.y * size.y};
    Vec2 a{lerp(rect->anchorMin.x, rect->anchorMax.x, rect->pivot.x),
           lerp(rect->anchorMin.y, rect->anchorMax.y, rect->pivot.y)};
    return min + a * size;
}

Vec3 SceneObject::localPosition() const {
    if (rect) {
        // With a rectangle, x and y follow the parent's current size and only z comes from
        // localPos_.
        Vec2 p = parentAnchorReference() + rect->anchoredPosition;
        return {p.x, p.y, localPos_.z};
    }
    return localPos_;
}

void SceneObject::setLocalPosition(Vec3 p) {
    // The inverse of localPosition: with the anchor reference at x 100, setting x to 80 stores
    // -20.
    if (rect) rect->anchoredPosition = p.xy() - parentAnchorReference();
    localPos_ = p;
}

Vec2 SceneObject::transformPoint(Vec2 local) const {
    Vec2 p = local;
    // Scale, then rotate, then move, one level at a time up to the root. Point (1, 0) with scale
    // 2, rotation 90 and position (5, 0) goes to (2, 0), (0, 2) and (5, 2).
    for (auto* o = this; o; o = o->parent_) {
        p = {p.x * o->localScale.x, p.y * o->localScale.y};
        float r = o->localRotation * kDegToRad;
        p = {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
        Vec3 lp = o->localPosition();
        p = p + lp.xy();
    }
    return p;
}

Vec2 SceneObject::inverseTransformPoint(Vec2 world) const {
    // The recursion undoes the root's transform first, and each level reverses the steps of
    // transformPoint. An axis scaled to 0 cannot be undone and yields 0 instead of a division by
    // zero.
    Vec2 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = p - localPosition().xy();
    float r = -localRotation * kDegToRad;
    p = {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vec3 SceneObject::position() const {
    Vec2 p = transformPoint({0, 0});
    float z = 0;
    // z simply adds up along the parents, untouched by scale and rotation, so setPosition can
    // recover it by one subtraction.
    for (auto* o = this; o; o = o->parent_)
        z += o->localPosition().z;
    return {p.x, p.y, z};
}

void SceneObject::setPosition(Vec3 world) {
    Vec2 local = parent_ ? parent_->inverseTransformPoint(world.xy()) : world.xy();
    float parentZ = parent_ ? parent_->position().z : 0;
    setLocalPosition({local.x, local.y, world.z - parentZ});
}

// The sum is not wrapped: 350 under a parent at 20 reads 370.
float SceneObject::rotation() const {
    float r = 0;
    for (auto* o = this; o; o = o->parent_)
        r += o->localRotation;
    return r;
}

void SceneObject::setRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

// Multiplies the scales axis by axis and ignores rotation. A child turned by 90 under a parent
// scaled (2, 1) reads (2, 1), although its own x axis is not stretched.
Vec2 SceneObject::lossyScale() const {
    Vec2 s{1, 1};
    for (auto* o = this; o; o = o->parent_)
        s = {s.x * o->localScale.x, s.y * o->localScale.y};
    return s;
}

Vec2 SceneObject::rectSize() const {
    if (!rect) return {};
    Vec2 size = rect->sizeDelta;
    if (parent_ && parent_->rect) {
        Vec2 ps = parent_->rectSize();
        // The anchors' span adds a share of the parent: anchors 0 and 1 with sizeDelta -20 in a
        // parent 200 wide give 180. With equal anchors, sizeDelta is the whole size.
        size = size + (rect->anchorMax - rect->anchorMin) * ps;
    }
    return size;
}

// Without a rectangle this is an empty area at the origin; 100 by 100 with a centred pivot gives
// (-50, -50, 100, 100).
Rect SceneObject::localRect() const {
    Vec2 s = rectSize();
    Vec2 piv = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    return {-piv.x * s.x, -piv.y * s.y, s.x, s.y};
}

// --- components ---

Component& SceneObject::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner is set and the component stored before refresh, so the engine finds it complete.
    // The order of adding matters, since get returns the first match.
    c->object_ = this;
    components_.push_back(std::move(c));
    if (engine_) engine_->refresh(*this);
    return ref;
}

// Null means either that the class is not registered or that no component here is an instance of
// it.
Component* SceneObject::getByTypeName(std::string_view typeName) const {
    const ClassInfo* info = ClassRegistry::global().find(typeName);
    if (!info) return nullptr;
    for (auto& c : components_)
        if (info->isInstance(*c)) return c.get();
    return nullptr;
}

// Gives the whole subtree one engine pointer, which is why addChild compares only the top node.
// Null is allowed and clears it.
void SceneObject::attachTo(Engine* e) {
    engine_ = e;
    for (auto& c : children_)
        c->attachTo(e);
}

} // namespace platform
