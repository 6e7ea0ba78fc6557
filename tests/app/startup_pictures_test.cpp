// The start-up scene's pictures, found through its templates, as files of
// the art folders in their order; a damaged or odd data folder gives what
// can be found and nothing else.
#include "app/startup_pictures.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;
using platform::app::startupPictures;

namespace {

// Builds a small data folder and two picture folders on disk for each test. The random number in
// the folder's name keeps runs at the same time apart, and TearDown removes the whole tree.
class StartupPictures : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-startup-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "data/scenes");
        fs::create_directories(dir / "data/templates/managers");
        fs::create_directories(dir / "art");
        fs::create_directories(dir / "built");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary, so the file is flushed and closed before the next statement reads
    // it. An existing file is replaced; the folder must already be there.
    void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    // The order of the folders matters: art is searched before built.
    std::vector<fs::path> found() { return startupPictures(dir / "data", {dir / "art", dir / "built"}); }

    fs::path dir;
};

TEST_F(StartupPictures, SpritesOfTheFirstSceneAndItsTemplatesInTheFirstFolderThatHasThem) {
    write(
        dir / "data/build.json",
        R"({"scenes": [{"name": "Boot", "file": "scenes/Boot.json"}, {"name": "B", "file": "scenes/B.json"}]})");
    // The sprite "sheet#0,0,8,8" must lead to sheet.png, without the part from # on. The template
    // path that climbs out of the folder adds nothing.
    write(dir / "data/scenes/Boot.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Image", "sprite": "logo"}],
         "children": [{"name": "Cell", "components": [{"type": "Image", "sprite": "sheet#0,0,8,8"}]}]},
        {"template": "managers/Ads"},
        {"template": "../outside"}]})");
    // This template names itself as its child, so the search has to stop at a repeat instead of
    // following it for ever.
    write(
        dir / "data/templates/managers/Ads.json",
        R"({"name": "Ads", "components": [{"type": "Image", "sprite": "badge"}], "children": [{"template": "managers/Ads"}]})");
    write(dir / "data/scenes/B.json",
          R"({"objects": [{"components": [{"type": "Image", "sprite": "later"}]}]})");
    // logo lies in both folders, and the copy in art must win; sheet is found in built alone.
    for (const char* name : {"logo", "sheet", "later"})
        write(dir / "built" / (std::string(name) + ".png"), "png");
    write(dir / "art/logo.png", "png");
    write(dir / "art/badge.png", "png");

    std::vector<fs::path> files = found();
    // Sorted so that the comparison does not depend on the order in which the pictures are found.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<fs::path>{dir / "art/badge.png", dir / "art/logo.png", dir / "built/sheet.png"}));

    // Any scene of the list by its index, as the curtain's second needs it.
    EXPECT_EQ(platform::app::scenePictureNames(dir / "data", 1), (std::vector<std::string>{"later"}));
    // The list has two scenes, so 2 is just past its end; that and a negative index give an empty
    // list.
    EXPECT_TRUE(platform::app::scenePictureNames(dir / "data", 2).empty());
    EXPECT_TRUE(platform::app::scenePictureNames(dir / "data", -1).empty());
}

TEST_F(StartupPictures, NothingWhenTheBuildListCannotBeRead) {
    // In turn: an empty file, text that is not JSON, no scenes, a scene path leading out of the
    // data folder, and a scene file that does not exist.
    for (const char* build : {"", "not json", R"({"scenes": []})", R"({"scenes": [{"file": "../x.json"}]})",
                              R"({"scenes": [{"file": "scenes/none.json"}]})"}) {
        write(dir / "data/build.json", build);
        EXPECT_TRUE(found().empty()) << build;
    }
}

} // namespace
