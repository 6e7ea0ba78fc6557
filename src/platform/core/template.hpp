// Templates: object trees kept aside (read from data/templates/ or made in
// code) that the game copies at run time with Engine::instantiate.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SceneObject;

struct TemplateRef {
    std::string name;
    std::shared_ptr<const SceneObject> root; // never attached to an engine
    explicit operator bool() const { return static_cast<bool>(root); }
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.root == b.root; }
};

// Where templates come from; the data loader provides one as a service.
class TemplateLibrary {
public:
    virtual ~TemplateLibrary() = default;
    // Throws FieldError naming the template when there is none.
    virtual TemplateRef get(const std::string& name) = 0;
};

} // namespace platform
