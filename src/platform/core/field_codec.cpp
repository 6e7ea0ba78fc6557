/*
 * Holds the parts of the field codecs that don't depend on the field's type: range checks, finding
 * the object behind a reference, and template lookup. Bad data throws FieldError. A null pointer
 * or a null template value counts as none and is accepted.
 */
#include "platform/core/field_codec.hpp"

#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"

#include <sstream>

namespace platform {

std::string pathForPrint(const SceneObject* o) {
    return o ? o->path() : std::string();
}

SceneObject* objectOf(Trackable* t) {
    if (auto* o = dynamic_cast<SceneObject*>(t)) return o;
    if (auto* c = dynamic_cast<Component*>(t)) return &c->object();
    return nullptr;
}

void checkRange(double v, NumberRange r) {
    // NaN has to be caught here: it compares false with both bounds, so the next test would let it
    // through.
    if (!std::isfinite(v)) throw FieldError("out of range: a number here must be finite");
    if (v < r.min || v > r.max) {
        auto text = [](double d) {
            std::ostringstream s;
            s << d;
            return s.str();
        };
        throw FieldError("out of range: " + text(v) + " is not within [" + text(r.min) + ", " + text(r.max) +
                         "]");
    }
}

void checkRange(const Vec2& v, NumberRange r) {
    checkRange(v.x, r);
    checkRange(v.y, r);
}

void checkRange(const Vec3& v, NumberRange r) {
    checkRange(v.x, r);
    checkRange(v.y, r);
    checkRange(v.z, r);
}

TemplateRef readTemplateField(const Value& j, LoadContext& ctx) {
    // Settled before the lookup, so null reads even where there is no engine.
    if (j.is_null()) return {};
    if (!j.is_string()) throw FieldError("a template is named by its file name");
    auto* lib = ctx.engine() ? ctx.engine()->service<TemplateLibrary>() : nullptr;
    if (!lib) throw FieldError("no templates are available here");
    return lib->get(j.get<std::string>());
}

} // namespace platform
