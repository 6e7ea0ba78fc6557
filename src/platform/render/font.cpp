/*
 * Opens font files through SDL_ttf and keeps what it opened. The library finds a font by name and
 * shares it; each font then opens one face per size and style on demand. Faces stay open until
 * their font is destroyed, so every new size adds one.
 */
#include "platform/render/font.hpp"

#include "platform/core/load_context.hpp"
#include "platform/render/font_faces.hpp"

#include <algorithm>

namespace platform {
namespace {

void ensureTtf() {
    // Never quit again: fonts are shared and may outlive any one owner.
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw FontError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

// The name becomes part of a path, so separators and dot names are refused to keep the lookup
// inside the folder.
bool safeFontName(std::string_view n) {
    return !n.empty() && n.find('/') == std::string_view::npos && n.find('\\') == std::string_view::npos &&
           n != "." && n != "..";
}

} // namespace

Font::Faces::~Faces() {
    for (auto& [key, face] : open)
        TTF_CloseFont(face);
}

TTF_Font* Font::Faces::at(int pixelSize, bool bold) {
    // Clamped before the key is made, so sizes 0 and 1 share one face, as do 1024 and 5000.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* face = TTF_OpenFont(file.string().c_str(), pixelSize);
    // A failure is not stored, so the next call tries again.
    if (!face) return nullptr;
    // The style belongs to the face, which is why bold needs one of its own.
    if (bold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    open.emplace(key, face);
    return face;
}

Font::Font(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)), faces_(std::make_unique<Faces>()) {
    ensureTtf();
    faces_->file = file_;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec))
        throw FontError("font file not found: " + file_.string() +
                        (name_ == "default" ? " (install the CJK font package fonts-wqy-microhei)" : ""));
    // The trial face stays in the cache for later use at size 16.
    if (!faces_->at(16, false)) throw FontError("cannot open font " + file_.string() + ": " + TTF_GetError());
}

Font::~Font() = default;

FontLibrary::FontLibrary(std::filesystem::path defaultFont, std::filesystem::path folder)
    : default_(std::make_shared<Font>("default", std::move(defaultFont))), folder_(std::move(folder)) {}

std::shared_ptr<Font> FontLibrary::font(std::string_view name) {
    if (name.empty() || name == "default") return default_;
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
    if (safeFontName(name) && !folder_.empty()) {
        std::error_code ec;
        for (const char* ext : {".ttf", ".ttc", ".otf"}) {
            auto file = folder_ / (std::string(name) + ext);
            // The first extension present decides: if x.ttf exists but will not open, x.otf is not
            // tried.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            try {
                auto f = std::make_shared<Font>(std::string(name), file);
                // Only fonts that opened are stored; an unknown name searches the folder every
                // time.
                fonts_.emplace(std::string(name), f);
                return f;
            } catch (const FontError& e) {
                throw FieldError(e.what());
            }
        }
    }
    throw FieldError("unknown font '" + std::string(name) + "'");
}

} // namespace platform
