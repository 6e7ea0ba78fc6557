// Line breaking (with a measure of 10 pixels a character, so the cases read
// plainly), CJK text rasterised with the default font, and the start-up
// error for a missing font.
#include "platform/render/font.hpp"
#include "platform/render/text_layout.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a three-byte CJK
// character is as wide as an ASCII letter: "比萨" is 6 bytes but measures 20.
int tenPerCharacter(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n * 10;
}

} // namespace

// In the first case "make a" measures 60 and "make a pizza" 120, over 100, so the line breaks and
// the space there is dropped. A line exactly as wide as the box still fits, as "pizza" does at 50.
TEST(BreakLines, WrapsAtSpacesBetweenCjkCharactersAndAtNewlines) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"make a pizza now", 100, {"make a", "pizza now"}},
        {"make a pizza now", 0, {"make a pizza now"}}, // no box: no wrapping
        {"做一个比萨饼", 40, {"做一个比", "萨饼"}},
        {"好的，谢谢", 20, {"好", "的，", "谢谢"}}, // the comma stays with what it closes
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}}, // a word too long is cut
        {"one\ntwo", 100, {"one", "two"}},
        {"one\n\nthree", 100, {"one", "", "three"}},
        {"比萨 pizza", 50, {"比萨", "pizza"}},
    };
    for (auto& c : cases)
        EXPECT_EQ(breakLines(c.text, c.width, tenPerCharacter), c.lines) << c.text;
}

// Two glyphs of 32 pixels take about 64 of the 200, so right-aligned ink starts near x = 136, well
// past the middle.
TEST(RenderText, ChineseTextHasInkAndFollowsAlignment) {
    FontLibrary fonts;
    TextStyle style;
    style.pixelSize = 32;
    style.boxWidth = 200;
    style.boxHeight = 60;
    style.alignment = TextAnchor::middleRight;
    RenderedText t = renderText(*fonts.defaultFont(), "你好", style);
    ASSERT_EQ(t.image.width, 200);
    ASSERT_EQ(t.image.height, 60);
    // Only pixels more than half opaque count as ink, so faint antialiased edges don't.
    int inkLeft = 0, inkRight = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (t.image.rgba[(static_cast<std::size_t>(y) * 200 + x) * 4 + 3] > 128)
                ++(x < 100 ? inkLeft : inkRight);
    EXPECT_GT(inkRight, 100);
    EXPECT_EQ(inkLeft, 0) << "right-aligned two glyphs of 32 pixels stay in the right half";
    // Empty text gives an empty image even though the style asks for a 200 x 60 box.
    EXPECT_TRUE(renderText(*fonts.defaultFont(), "", style).image.empty());
}

// Ten characters of about 20 pixels need some 200 in a box 100 wide, so they wrap, and the lines
// outgrow its height of 10.
TEST(RenderText, OverflowingTextGrowsThePictureAroundTheBox) {
    FontLibrary fonts;
    TextStyle style;
    style.pixelSize = 20;
    style.boxWidth = 100;
    style.boxHeight = 10;
    style.alignment = TextAnchor::middleCenter;
    RenderedText t = renderText(*fonts.defaultFont(), "一二三四五六七八九十", style);
    EXPECT_EQ(t.image.width, 100);
    EXPECT_GT(t.image.height, 40) << "two lines at least";
    // Middle alignment shares the overflow above and below the box; an image 47 high would put the
    // box at (47 - 10) / 2 = 18.
    EXPECT_EQ(t.boxY, (t.image.height - 10) / 2);
}

TEST(Fonts, MissingFontIsAClearErrorNamingThePath) {
    try {
        FontLibrary fonts("/no/such/font.ttc");
        // Reached only if the constructor accepted the missing path.
        ADD_FAILURE();
    } catch (const FontError& e) {
        EXPECT_THAT(e.what(), HasSubstr("/no/such/font.ttc"));
    }
    // An empty name and "default" both mean the default font, while an unknown name throws instead
    // of falling back to it.
    FontLibrary fonts;
    EXPECT_EQ(fonts.font(""), fonts.defaultFont());
    EXPECT_EQ(fonts.font("default"), fonts.defaultFont());
    EXPECT_THROW(fonts.font("comic"), std::runtime_error);
}
