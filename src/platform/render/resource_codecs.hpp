// Pictures, textures and fonts as fields of described classes. In data they
// are written by name ("logo", "en/logo", "sheet#0,0,32,32"; a font by its
// name, null for the default) and looked up in the engine's PictureLibrary
// and FontLibrary; null means none. Copies share the resource.
#pragma once

#include "platform/core/field_codec.hpp"
#include "platform/render/font.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"

#include <memory>

namespace platform {

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static void read(const Value& j, std::shared_ptr<Sprite>& out, LoadContext& ctx);
    static Value write(const std::shared_ptr<Sprite>& v);
    static void copy(const std::shared_ptr<Sprite>& from, std::shared_ptr<Sprite>& to, const Remap&) {
        to = from;
    }
};

template <>
struct FieldCodec<std::shared_ptr<Texture>> {
    static void read(const Value& j, std::shared_ptr<Texture>& out, LoadContext& ctx);
    static Value write(const std::shared_ptr<Texture>& v);
    static void copy(const std::shared_ptr<Texture>& from, std::shared_ptr<Texture>& to, const Remap&) {
        to = from;
    }
};

template <>
struct FieldCodec<std::shared_ptr<Font>> {
    static void read(const Value& j, std::shared_ptr<Font>& out, LoadContext& ctx);
    static Value write(const std::shared_ptr<Font>& v);
    static void copy(const std::shared_ptr<Font>& from, std::shared_ptr<Font>& to, const Remap&) {
        to = from;
    }
};

} // namespace platform
