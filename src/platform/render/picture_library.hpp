// Pictures by name: the PNGs the build makes from data/art/<name>.svg (and
// PNGs placed in data/art as they are), decoded once with SDL_image and
// shared from then on. A picture's name is its path below the art folder
// without the extension ("logo", "en/logo").
//
// A name may carry a rectangle of the picture in pixels, "sheet#0,0,32,32"
// (x, y from the top-left, width, height), for one cell of a sheet.
//
// The library holds the pictures of the scene that is open and of the
// objects that survive loads; on a scene change it lets go of those nobody
// holds any more (a later scene that needs one reads it again).
//
// An engine service: engine.service<PictureLibrary>().
#pragma once

#include "platform/render/decode_ahead.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Renderer;

class PictureLibrary {
public:
    // Folders are searched in this order; the first that has a picture wins.
    explicit PictureLibrary(std::vector<std::filesystem::path> folders);

    // Throws FieldError "unknown picture 'x'" when no folder has it (or the
    // name tries to leave the folders), and FieldError when it cannot be read.
    std::shared_ptr<Sprite> sprite(std::string_view name);
    std::shared_ptr<Texture> texture(std::string_view name);
    bool contains(std::string_view name) const;

    // Every picture below a sub-folder, in name order, including those in
    // folders below it ("en" gives "en/logo", "en/menu/play"). An unknown
    // folder gives none.
    std::vector<std::shared_ptr<Sprite>> loadFolder(std::string_view path);

    // A picture made in code, findable by name from then on.
    void add(std::string name, std::shared_ptr<Texture> texture);

    const std::vector<std::filesystem::path>& folders() const { return folders_; }

    // What the pictures held now take: GPU bytes are width x height x 4 of
    // each picture, CPU bytes the copies still in memory.
    struct Usage {
        std::size_t pictures = 0;
        std::size_t gpuBytes = 0;
        std::size_t cpuBytes = 0;
    };
    Usage usage() const;
    // Lets go of every picture (and cell) read from a file that only the
    // library holds; the number let go. Called on each scene change. Pictures
    // added in code stay: nothing could read them again.
    std::size_t letGoUnused();
    // What the pictures held after a scene change may take; more is logged
    // as a warning (the budget the benchmarks report against).
    std::size_t budgetBytes = std::size_t{192} << 20;

    // The picture names a scene of the build list shows; the program sets
    // it, as it knows the data files.
    using SceneLister = std::function<std::vector<std::string>(int buildIndex)>;
    void setSceneLister(SceneLister lister) { lister_ = std::move(lister); }
    // A scene is coming: its pictures are found and start decoding on
    // threads, held until the next scene change.
    void expectScene(int buildIndex);
    // Puts the coming scene's decoded pictures on the renderer's GPU, at
    // least some rows of one and then more while `seconds` and `maxBytes`
    // allow (a large picture goes over several frames); the number finished.
    std::size_t uploadExpected(Renderer& renderer, double seconds, std::size_t maxBytes = SIZE_MAX);
    // Whether a scene is expected and all its pictures are on the GPU.
    bool expectedUploaded() const;
    // Once a frame that draws: pictures loaded and not drawn yet are decoded
    // on threads ahead of their first draw (see DecodeAhead).
    void decodeAhead() { ahead_.pump(); }
    DecodeAhead& ahead() { return ahead_; }
    // On a scene change: forgets what was expected (the new scene holds
    // what it shows) and lets go of what nobody holds.
    void sceneChanged();

private:
    // `ahead`: queued to be decoded before its first draw.
    std::shared_ptr<Texture> load(const std::string& name, bool ahead = true);
    std::filesystem::path fileOf(const std::string& name) const; // empty if none

    std::vector<std::filesystem::path> folders_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    std::set<std::string, std::less<>> added_;
    struct Expected {
        std::shared_ptr<Texture> texture;
        std::filesystem::path file;
        bool uploaded = false;
    };
    std::vector<Expected> expected_;
    SceneLister lister_;
    DecodeAhead ahead_;
};

// Decodes a PNG (or any picture SDL_image reads) into RGBA pixels; throws
// std::runtime_error with the reason.
PixelImage readPictureFile(const std::filesystem::path& file);

} // namespace platform
