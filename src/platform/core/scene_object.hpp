// Scene objects: the nodes of the scene tree.
//
// An object has a name, a tag, an active flag, a parent and ordered children
// (sibling order is drawing order), a transform and, for interface objects,
// a rectangle laid out against the parent's rectangle. Components hang off
// objects and are fetched by type. The engine owns attached objects; game
// code holds Ref<SceneObject> and calls Engine::destroy to remove one.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/ref.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class Engine;

// Interface layout, in design pixels. The local origin is the pivot;
// anchors are fractions of the parent's rectangle.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
};

class SceneObject : public Trackable {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    std::string tag = "Untagged";

    // --- active state ---
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);
    // Marked for removal, itself or an ancestor: out of play at once (no
    // calls, no finds), removed at the frame's end.
    bool destroyed() const;
    // Active up to its root and not destroyed: what takes part in the frame.
    bool inPlay() const;

    // --- tree ---
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    SceneObject* addChild(std::unique_ptr<SceneObject> c, int index = -1);
    SceneObject* createChild(std::string name);
    std::unique_ptr<SceneObject> detach(); // removes from the parent, caller owns
    // Moves this object under another parent (nullptr: a root of its engine).
    void setParent(SceneObject* newParent, bool keepWorldPosition = false);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(-1); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    // Direct child by name, or a slash path below this object; a segment of
    // digits only is a child index.
    SceneObject* findChild(std::string_view name) const;
    SceneObject* find(std::string_view path) const;
    std::string path() const; // "A/B/C" from the root

    // --- transform ---
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    float localRotation = 0; // degrees about z
    Vec3 localScale{1, 1, 1};
    Vec3 position() const; // world
    void setPosition(Vec3 world);
    float rotation() const; // world degrees
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 transformPoint(Vec2 local) const; // local -> world
    Vec2 inverseTransformPoint(Vec2 world) const;

    // --- interface rectangle ---
    std::optional<RectLayout> rect;
    bool isInterface() const { return rect.has_value(); }
    Vec2 rectSize() const;  // resolved against the parent
    Rect localRect() const; // in local units, origin at the pivot

    // --- components ---
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component& addComponent(std::unique_ptr<Component> c);
    template <class T, class... A>
    T& add(A&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* getInParent() const {
        for (auto* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    Component* getByTypeName(std::string_view typeName) const;

    Engine* engine() const { return engine_; }
    bool survivesLoads = false; // only meaningful on roots

private:
    friend class Engine;
    void attachTo(Engine* e); // sets the engine on the subtree
    Vec2 parentAnchorReference() const;

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPos_{};
};

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto& c : children_)
        if (auto* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : getAll<T>())
        out.push_back(t);
    for (auto& c : children_)
        c->collectInChildren<T>(out, includeInactive);
}

} // namespace platform
