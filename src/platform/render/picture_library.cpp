/*
 * Finds PNG files by name and shares one texture per picture and one sprite per full name, cells
 * included. A request passes through splitCell() to load(), which for a readable PNG header makes
 * a texture whose pixels are fetched later, from picture_prefetch if a decode was started there
 * and from the file otherwise. For a coming scene, expectScene() starts the decodes,
 * uploadExpected() moves finished ones to the renderer over one or more calls, and sceneChanged()
 * ends the wait. Reference counts decide what is let go, so a shared pointer kept anywhere keeps
 * its picture in the library.
 */
#include "platform/render/picture_library.hpp"

#include "platform/base/log.hpp"
#include "platform/core/load_context.hpp"
#include "platform/render/picture_prefetch.hpp"
#include "platform/render/png_decode.hpp"
#include "platform/render/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fstream>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

// Names come from data files; one that climbs out of the art folders or is
// absolute is simply not a picture.
bool safeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "en/" the last round starts at 3, finds an empty
    // part and refuses the name.
    while (start <= name.size()) {
        auto end = name.find('/', start);
        auto part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

[[noreturn]] void unknown(std::string_view name) {
    throw FieldError("unknown picture '" + std::string(name) + "'");
}

// "sheet#0,0,32,32" -> "sheet" and the rectangle.
bool splitCell(std::string_view full, std::string_view& base, Rect& cell) {
    auto hash = full.find('#');
    // Without a '#' base is left untouched, so callers set it to the full name beforehand.
    if (hash == std::string_view::npos) return false;
    base = full.substr(0, hash);
    std::string_view rest = full.substr(hash + 1);
    float v[4];
    for (int i = 0; i < 4; ++i) {
        auto comma = rest.find(',');
        auto part = rest.substr(0, comma);
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v[i]);
        // Each part must be a number to its last character, with a comma after the first three and
        // none after the fourth: "a#1,2,3" and "a#1,2,3,4,5" both throw.
        if (ec != std::errc{} || p != part.data() + part.size() ||
            (i < 3) == (comma == std::string_view::npos))
            throw FieldError("picture cell '" + std::string(full) + "' is not name#x,y,w,h");
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    cell = {v[0], v[1], v[2], v[3]};
    return true;
}

} // namespace

namespace {

// The size a PNG file gives in its header, without decoding it.
bool pngSize(const std::filesystem::path& file, int& width, int& height) {
    // The first 24 bytes are enough: an 8-byte signature, the chunk's length and type, then width
    // at 16 and height at 20. False is not an error by itself; load() then has readPictureFile()
    // read the file or report it.
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) {
        // PNG numbers have their high byte first, so 0, 0, 1, 0 reads as 256. A value with the top
        // bit set turns negative and fails the check below.
        return static_cast<int>((std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) |
                                (std::uint32_t(h[at + 2]) << 8) | std::uint32_t(h[at + 3]));
    };
    width = be(16);
    height = be(20);
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// A picture past the size a frame may hold is a load error, before it is decoded.
void refuseOversized(const std::string& name, int w, int h) {
    if (pictureSizeAllowed(w, h)) return;
    throw FieldError("picture '" + name + "' is " + std::to_string(w) + " x " + std::to_string(h) +
                     " pixels, past the limit (" + std::to_string(kMaxPictureSide) + " a side, " +
                     std::to_string(kMaxPicturePixels) + " pixels in all)");
}

} // namespace

// Tries the quick decoder first when it is enabled; whatever that cannot take falls through to
// SDL_image, whose failures are thrown.
PixelImage readPictureFile(const std::filesystem::path& file) {
    if (quickPngReader()) {
        // Past what a stored picture of the largest size takes, or not a
        // file at all: the general decoder's to read or report.
        constexpr std::streamoff kMostBytes = std::streamoff{kMaxPicturePixels} * 4 * 2;
        // Opened at the end so that tellg() gives the size; a file that does not open counts as -1
        // and skips the quick path.
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size > 0 && size <= kMostBytes) {
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
            if (in.seekg(0) && in.read(reinterpret_cast<char*>(bytes.data()), size))
                if (auto quick = decodePng(bytes)) return std::move(*quick);
        }
    }
    // A local static is set up once, even when several decoding threads arrive here together.
    static const bool init = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)init;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded)
        throw std::runtime_error(std::string("cannot read picture ") + file.string() + ": " + IMG_GetError());
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, which is the layout
    // PixelImage gets.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        throw std::runtime_error(std::string("cannot convert picture ") + file.string() + ": " +
                                 SDL_GetError());
    PixelImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than width x 4, while the output
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

PictureLibrary::PictureLibrary(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

std::filesystem::path PictureLibrary::fileOf(const std::string& name) const {
    if (!safeName(name)) return {};
    // With an error code, a folder that cannot be looked into counts as not having the picture
    // instead of throwing.
    std::error_code ec;
    for (auto& folder : folders_) {
        auto file = folder / (name + ".png");
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

bool PictureLibrary::contains(std::string_view name) const {
    std::string_view base = name;
    Rect cell;
    try {
        splitCell(name, base, cell);
    } catch (const FieldError&) {
        return false;
    }
    // The map is asked first because pictures added in code have no file. For a cell only the
    // sheet is looked up; whether the rectangle fits is not tested.
    return textures_.count(base) > 0 || !fileOf(std::string(base)).empty();
}

std::shared_ptr<Texture> PictureLibrary::load(const std::string& name, bool ahead) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        if (ahead) ahead_.again(it->second);
        return it->second;
    }
    auto file = fileOf(name);
    if (file.empty()) unknown(name);
    // Decoded when first drawn or read; the size comes from the header.
    int w = 0, h = 0;
    if (pngSize(file, w, h)) {
        refuseOversized(name, w, h);
        // The path is captured by value since this runs after load() has returned. If a prefetch
        // of the file is still running, take() waits for it, and a failed one throws here.
        auto texture = Texture::deferred(w, h, [file] {
            if (auto ahead = picture_prefetch::take(file)) return std::move(*ahead);
            return readPictureFile(file);
        });
        texture->setName(name);
        textures_.emplace(name, texture);
        if (ahead) ahead_.queue(texture, file);
        return texture;
    }
    PixelImage px;
    try {
        px = readPictureFile(file);
    } catch (const std::runtime_error& e) {
        // Turned into a FieldError, the type contains() and expectScene() catch and the header
        // promises.
        throw FieldError(e.what());
    }
    // On this path the size is known only after decoding, so the limit is checked here.
    refuseOversized(name, px.width, px.height);
    auto texture = Texture::fromPixels(std::move(px));
    texture->setName(name);
    textures_.emplace(name, texture);
    return texture;
}

std::shared_ptr<Texture> PictureLibrary::texture(std::string_view name) {
    std::string_view base = name;
    Rect cell;
    // The rectangle is read but not used: "sheet#0,0,32,32" gives the texture of the whole sheet.
    splitCell(name, base, cell);
    return load(std::string(base));
}

std::shared_ptr<Sprite> PictureLibrary::sprite(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        // A cached sprite bypasses load(), so the call load() makes for a known texture is
        // repeated here.
        ahead_.again(it->second->texture());
        return it->second;
    }
    std::string_view base = name;
    Rect cell;
    bool isCell = splitCell(name, base, cell);
    auto texture = load(std::string(base));
    std::shared_ptr<Sprite> sprite;
    if (isCell) {
        try {
            sprite = Sprite::create(texture, cell);
        } catch (const std::invalid_argument& e) {
            throw FieldError("picture cell '" + std::string(name) + "': " + e.what());
        }
    } else {
        sprite = Sprite::whole(texture);
    }
    sprite->setName(std::string(name));
    // Stored under the name as written, so "sheet#0,0,32,32" and "sheet#0,0,32,32.0" become two
    // sprites over one texture. A throw above leaves nothing in this map.
    sprites_.emplace(std::string(name), sprite);
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> PictureLibrary::loadFolder(std::string_view path) {
    std::string sub(path);
    // "en/" is accepted as "en"; safeName() would refuse the empty last part. An empty path means
    // every picture.
    while (!sub.empty() && sub.back() == '/')
        sub.pop_back();
    std::vector<std::string> names;
    if (!sub.empty() && !safeName(sub)) return {};
    std::error_code ec;
    for (auto& folder : folders_) {
        auto dir = sub.empty() ? folder : folder / sub;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        // The error-code forms end the walk of a folder that cannot be read instead of throwing.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".png") continue;
            // Relative to the art folder, not to the sub-folder, so the result is a full picture
            // name such as "en/logo".
            auto rel = it->path().lexically_relative(folder);
            rel.replace_extension();
            names.push_back(rel.generic_string());
        }
    }
    // Pictures added in code live in no folder but belong to one by name.
    for (auto& entry : textures_)
        if (sub.empty() || entry.first.starts_with(sub + "/")) names.push_back(entry.first);
    // A picture may turn up in several folders and in the map as well; sorting puts equal names
    // side by side so that unique() leaves one.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<std::shared_ptr<Sprite>> out;
    // A picture that cannot be loaded throws out of the whole call.
    for (auto& n : names)
        out.push_back(sprite(n));
    return out;
}

void PictureLibrary::add(std::string name, std::shared_ptr<Texture> texture) {
    if (!texture) throw std::invalid_argument("no texture to add as picture '" + name + "'");
    texture->setName(name);
    // Drops the cached sprite so that the next sprite() call is built from the new texture.
    sprites_.erase(name);
    added_.insert(name);
    // The name is moved from here, so its other uses must come before.
    textures_[std::move(name)] = std::move(texture);
}

PictureLibrary::Usage PictureLibrary::usage() const {
    Usage u;
    for (auto& [name, texture] : textures_) {
        ++u.pictures;
        u.gpuBytes += static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
        u.cpuBytes += texture->cpuBytes();
    }
    return u;
}

std::size_t PictureLibrary::letGoUnused() {
    // Cells first: a cell nobody holds keeps its sheet alive.
    std::erase_if(sprites_, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::size_t before = textures_.size();
    std::erase_if(textures_, [this](const auto& entry) {
        // A count of 1 is the map's own pointer. Entries of expected_ count as holders too, so an
        // expected picture stays until sceneChanged() clears them.
        return entry.second.use_count() == 1 && !added_.count(entry.first);
    });
    std::size_t gone = before - textures_.size();
    // Only a warning; nothing still in use is dropped to meet the budget.
    if (Usage u = usage(); u.gpuBytes > budgetBytes)
        Log::warning("pictures held take " + std::to_string(u.gpuBytes >> 10) + " KB, over the budget of " +
                     std::to_string(budgetBytes >> 10) + " KB");
    return gone;
}

void PictureLibrary::expectScene(int buildIndex) {
    if (!lister_) return;
    std::vector<std::filesystem::path> files;
    for (const std::string& name : lister_(buildIndex)) {
        auto file = fileOf(name);
        // Names without a file, unknown or added in code, have nothing to decode.
        if (file.empty()) continue;
        std::shared_ptr<Texture> texture;
        try {
            texture = load(name, false); // decoded below, all at once
        } catch (const FieldError&) {
            continue; // the real load reports it
        }
        // A picture listed twice, or still expected from an earlier call, is entered once.
        if (std::any_of(expected_.begin(), expected_.end(), [&](auto& e) { return e.texture == texture; }))
            continue;
        // Pictures already decoded or on the GPU (the survivors') need nothing.
        if (!texture->decodePending()) continue;
        ahead_.handOver(file);
        expected_.push_back({texture, file});
        files.push_back(file);
    }
    picture_prefetch::start(files);
}

std::size_t PictureLibrary::uploadExpected(Renderer& renderer, double seconds, std::size_t maxBytes) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::size_t put = 0;
    std::size_t sent = 0;
    for (auto& e : expected_) {
        // Pictures still decoding are passed over, so one slow file does not hold up those behind
        // it.
        if (e.uploaded || picture_prefetch::decoding(e.file)) continue;
        // Nothing stops the first part, so each call makes progress even with no time or bytes
        // allowed.
        if (sent > 0 && (sent >= maxBytes || std::chrono::duration<double>(Clock::now() - start).count() >= seconds))
            break;
        // Taking the smaller value keeps the unsigned subtraction from wrapping: with 1000 allowed
        // and 600 sent, 400 remain.
        const Renderer::Sent part = renderer.uploadPart(*e.texture, maxBytes - std::min(sent, maxBytes));
        // A part of zero bytes counts as 1, so the limits apply from the next picture on.
        sent += std::max<std::size_t>(part.bytes, 1);
        // The entry stays unmarked, and the next call comes back to the same picture.
        if (!part.done) break;
        e.uploaded = true;
        ++put;
    }
    return put;
}

bool PictureLibrary::expectedUploaded() const {
    // all_of() is true for an empty list, hence the separate test.
    return !expected_.empty() && std::all_of(expected_.begin(), expected_.end(), [](auto& e) { return e.uploaded; });
}

void PictureLibrary::sceneChanged() {
    // A picture that was expected and never shown still has its pixels
    // waiting; they go with it.
    for (auto& e : expected_)
        if (e.texture.use_count() == 2 && e.texture->decodePending()) picture_prefetch::discard(e.file);
    // Must come before letGoUnused(), or these pointers would keep their pictures alive.
    expected_.clear();
    letGoUnused();
}

} // namespace platform
