/*
 * Turns shared pointers to sprites, textures and fonts into names in data and back. Reading
 * empties the target, stops there on null, and otherwise asks a library of the engine for the
 * name. Writing gives null for an empty pointer, else the resource's name. A value that is not a
 * string, or a missing library, ends in a FieldError.
 */
#include "platform/render/resource_codecs.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/picture_library.hpp"

namespace platform {
namespace {

std::string nameIn(const Value& j, const char* what) {
    if (!j.is_string()) throw FieldError(std::string("a ") + what + " is written as its name or null");
    return j.get<std::string>();
}

PictureLibrary& pictures(LoadContext& ctx) {
    auto* lib = ctx.engine() ? ctx.engine()->service<PictureLibrary>() : nullptr;
    if (!lib) throw FieldError("pictures cannot be loaded here (no picture library)");
    return *lib;
}

// Made in code: shown by size, since there is no name to give.
Value describeUnnamed(int w, int h) {
    // A 64 by 32 picture gives "(64x32, made in code)".
    std::string s = "(";
    s += std::to_string(w);
    s += 'x';
    s += std::to_string(h);
    s += ", made in code)";
    return s;
}

} // namespace

void FieldCodec<std::shared_ptr<Sprite>>::read(const Value& j, std::shared_ptr<Sprite>& out,
                                               LoadContext& ctx) {
    // Emptied before anything can throw, so a failed read leaves no old sprite behind.
    out.reset();
    if (j.is_null()) return;
    out = pictures(ctx).sprite(nameIn(j, "picture"));
}

Value FieldCodec<std::shared_ptr<Sprite>>::write(const std::shared_ptr<Sprite>& v) {
    if (!v) return nullptr;
    if (!v->name().empty()) return v->name();
    // The size is that of the sprite's rectangle in its texture, fractions cut off: 31.5 becomes
    // 31.
    return describeUnnamed(static_cast<int>(v->textureRect().w), static_cast<int>(v->textureRect().h));
}

void FieldCodec<std::shared_ptr<Texture>>::read(const Value& j, std::shared_ptr<Texture>& out,
                                                LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    out = pictures(ctx).texture(nameIn(j, "texture"));
}

Value FieldCodec<std::shared_ptr<Texture>>::write(const std::shared_ptr<Texture>& v) {
    if (!v) return nullptr;
    if (!v->name().empty()) return v->name();
    return describeUnnamed(v->width(), v->height());
}

void FieldCodec<std::shared_ptr<Font>>::read(const Value& j, std::shared_ptr<Font>& out, LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    // Checked before the library is sought, so a wrongly typed value is reported even where there
    // is no engine.
    auto name = nameIn(j, "font");
    auto* lib = ctx.engine() ? ctx.engine()->service<FontLibrary>() : nullptr;
    if (!lib) throw FieldError("fonts cannot be loaded here (no font library)");
    out = lib->font(name);
}

Value FieldCodec<std::shared_ptr<Font>>::write(const std::shared_ptr<Font>& v) {
    if (!v) return nullptr;
    // No fallback text here: an empty name is written as it is.
    return v->name();
}

} // namespace platform
