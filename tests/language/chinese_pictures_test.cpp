// The Chinese pictures stand in for pictures the game has: each twins a
// picture of the art folder with its size, and keeps the art's rules (no
// text, scripts, links or embedded pictures). A dough's plate keeps the
// order's word beneath its Chinese name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string sizeOf(const std::string& svg) {
    std::smatch m;
    static const std::regex size(R"re(<svg[^>]*width="(\d+)"[^>]*height="(\d+)")re");
    return std::regex_search(svg, m, size) ? m[1].str() + "x" + m[2].str() : "";
}

TEST(ChinesePictures, EachTwinsAPictureOfTheGameAndKeepsTheArtsRules) {
    const fs::path art = fs::path(PIZZA_SOURCE_DIR) / "data" / "art";
    int count = 0;
    for (const auto& e : fs::directory_iterator(art / "chinese")) {
        if (e.path().extension() != ".svg") continue;
        ++count;
        const std::string name = e.path().filename().string();
        SCOPED_TRACE(name);
        const fs::path original = art / name;
        ASSERT_TRUE(fs::exists(original)) << "no picture of the game is called " << name;
        const std::string svg = slurp(e.path());
        EXPECT_EQ(sizeOf(svg), sizeOf(slurp(original)));
        for (const char* bad : {"<text", "<script", "<image", "href", "<foreignObject"})
            EXPECT_EQ(svg.find(bad), std::string::npos) << bad;
        if (name.starts_with("dough_")) {
            std::smatch m;
            static const std::regex label(R"re(aria-label="([^"]*)")re");
            const std::string plate = slurp(original);
            ASSERT_TRUE(std::regex_search(plate, m, label));
            EXPECT_NE(svg.find("aria-label=\"" + m[1].str() + "\""), std::string::npos)
                << "the order's word " << m[1].str() << " is missing";
        }
    }
    EXPECT_GT(count, 0);
}

} // namespace
