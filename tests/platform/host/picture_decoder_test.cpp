/*
 * Tests two steps of picture reading: probing the size from the header alone, and full decoding
 * under a limit on each side. Generated pictures, cut files and headers without pixel data show
 * which step refuses what.
 */
#include "platform/host/picture_decoder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_pictures.hpp"

namespace platform {
namespace {

using ::testing::HasSubstr;

TEST(PictureDecoder, ProbesRealFilesWithoutDecoding) {
    const auto png = probePictureSize(test_pictures::png(5, 3));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 5);
    EXPECT_EQ(png->height, 3);
    // A real JPEG carries other segments before its frame header.
    const auto jpeg = probePictureSize(test_pictures::jpeg(24, 9));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 24);
    EXPECT_EQ(jpeg->height, 9);
}

TEST(PictureDecoder, ProbeRejectsCutOrForeignHeaders) {
    std::vector<std::uint8_t> cutPng = test_pictures::png(5, 3);
    // The PNG signature, chunk length, chunk type and width fill exactly 20 bytes, so the height
    // is missing.
    cutPng.resize(20);
    std::vector<std::uint8_t> cutJpeg = test_pictures::jpeg(24, 9);
    // Ends inside the first segment, before any frame header with a size.
    cutJpeg.resize(8);
    const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    // Segment lengths below two would loop forever if trusted.
    const std::vector<std::uint8_t> badLength = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x00, 0xff, 0xd9};
    for (const auto& bytes : {cutPng, cutJpeg, gif, badLength, std::vector<std::uint8_t>{}})
        EXPECT_FALSE(probePictureSize(bytes)) << bytes.size();
    // The header is complete, but a width of zero is no valid size.
    EXPECT_FALSE(probePictureSize(test_pictures::pngHeaderOnly(0, 10)));
}

TEST(PictureDecoder, SideLimitHoldsAtTheBoundary) {
    struct Case {
        int w, h;
        bool ok;
    };
    // Each side is tried alone at 64 and 65, so a check that looked at only one side would fail.
    for (const Case c : {Case{64, 1, true}, Case{1, 64, true}, Case{65, 1, false}, Case{1, 65, false}}) {
        const DecodedPicture d = decodePicture(test_pictures::png(c.w, c.h), 64);
        EXPECT_EQ(d.ok, c.ok) << c.w << "x" << c.h << ": " << d.error;
        if (c.ok) {
            EXPECT_EQ(d.image.width, c.w);
            // Four bytes per pixel: 64x1 gives 256.
            EXPECT_EQ(d.image.rgba.size(), static_cast<std::size_t>(c.w * c.h * 4));
        } else {
            EXPECT_THAT(d.error, HasSubstr("too large"));
            EXPECT_TRUE(d.image.empty());
        }
    }
}

TEST(PictureDecoder, AHugeClaimIsRefusedBeforeDecoding) {
    // There is no pixel data behind this header, so an error about size and not about decoding
    // shows that the limit is applied first.
    const DecodedPicture d = decodePicture(test_pictures::pngHeaderOnly(5000, 5000), 4096);
    EXPECT_FALSE(d.ok);
    EXPECT_THAT(d.error, HasSubstr("too large: 5000x5000"));
}

TEST(PictureDecoder, ABrokenBodyIsRefused) {
    // The header is fine, the picture data is not there.
    const DecodedPicture header = decodePicture(test_pictures::pngHeaderOnly(4, 4), 4096);
    EXPECT_FALSE(header.ok);
    EXPECT_THAT(header.error, HasSubstr("cannot decode"));
    std::vector<std::uint8_t> cut = test_pictures::png(32, 32);
    // Unlike the header-only picture, this one has some real data before it breaks off.
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(decodePicture(cut, 4096).ok);
}

} // namespace
} // namespace platform
