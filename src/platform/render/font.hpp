// Fonts for text: a font file, opened at each pixel size text asks for, and
// the library of fonts by name. The default is a CJK font, since the game's
// texts are Chinese as often as English; without it the program stops at
// start with the path it looked for.
//
// FontLibrary is an engine service: engine.service<FontLibrary>().
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Font {
public:
    // Opens the file once to check it; throws FontError naming the path.
    Font(std::string name, std::filesystem::path file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }

    // The opened faces by size and style (render module only).
    struct Faces;
    Faces& faces() const { return *faces_; }

private:
    std::string name_;
    std::filesystem::path file_;
    std::unique_ptr<Faces> faces_;
};

class FontLibrary {
public:
    // `folder` may hold more fonts by name: <folder>/<name>.ttf, .ttc or .otf.
    // Throws FontError when the default font cannot be opened.
    explicit FontLibrary(std::filesystem::path defaultFont = kDefaultFontFile,
                         std::filesystem::path folder = {});

    const std::shared_ptr<Font>& defaultFont() const { return default_; }
    // "" and "default" are the default font; an unknown name throws
    // FieldError "unknown font 'x'".
    std::shared_ptr<Font> font(std::string_view name);

private:
    std::shared_ptr<Font> default_;
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts_;
};

} // namespace platform
