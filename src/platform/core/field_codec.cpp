#include "platform/core/field_codec.hpp"

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

namespace platform {

std::string pathForPrint(const SceneObject* o) {
    return o ? o->path() : std::string();
}

SceneObject* objectOf(Trackable* t) {
    if (auto* o = dynamic_cast<SceneObject*>(t)) return o;
    if (auto* c = dynamic_cast<Component*>(t)) return &c->object();
    return nullptr;
}

TemplateRef readTemplateField(const Value& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    if (!j.is_string()) throw FieldError("a template is named by its file name");
    auto* lib = ctx.engine() ? ctx.engine()->service<TemplateLibrary>() : nullptr;
    if (!lib) throw FieldError("no templates are available here");
    return lib->get(j.get<std::string>());
}

} // namespace platform
