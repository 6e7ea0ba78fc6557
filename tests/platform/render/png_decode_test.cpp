// The quick PNG reader: what it reads is pixel for pixel what the general
// decoder reads, and every file it does not take (another kind, or damaged)
// is declined whole, so the general decoder still reads it or reports it.
#include "platform/render/picture_library.hpp"
#include "platform/render/png_decode.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::PixelImage;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Highest byte first, as PNG stores its numbers: 0x01020304 becomes 01 02 03 04.
void put32(Bytes& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length counts the body alone, but the checksum covers the type and the body. That is why
// from is noted after the length is written, and why the sum runs over body.size() + 4 bytes.
void chunk(Bytes& out, const char* type, const Bytes& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t from = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, libdeflate_crc32(0, &out[from], body.size() + 4));
}

// A test picture: random samples, so every filter has real work, and what
// the file is made of, so a case can spoil one part of it.
struct Png {
    // samples is sized from width, height, depth and colour, so a case that changes how many bytes
    // these need must call fill() again before file().
    std::uint32_t width = 7, height = 9;
    int depth = 8, colour = 6, interlace = 0;
    Bytes samples; // height rows of width * channels bytes
    // Row y uses entry y % size, so nine rows run through all five filters and then the first four
    // again. A list of one puts that filter on the top row too, where there is no row above.
    std::vector<int> filters = {0, 1, 2, 3, 4};
    int idatParts = 1;
    std::vector<std::pair<std::string, Bytes>> before; // chunks before the data
    std::vector<std::pair<std::string, Bytes>> between; // chunks between two data parts
    std::function<void(Bytes&)> spoilRows;              // on the filtered rows, before deflating

    // Every other colour kind counts as one channel, palette pictures included, as their sample is
    // a single index.
    int channels() const { return colour == 6 ? 4 : colour == 2 ? 3 : 1; }

    Png() { fill(); }
    // The fixed seed gives the same bytes on every run. About one byte in four is set to 0x80, so
    // equal neighbours turn up among the random values.
    void fill() {
        std::mt19937 random(7);
        samples.resize(std::size_t{width} * height * channels() * (depth / 8));
        for (auto& b : samples)
            b = static_cast<std::uint8_t>(random() % 4 ? random() & 0xff : 0x80);
    }

    // Each row filtered by the next filter of the list, the plain way.
    Bytes filteredRows() const {
        const std::size_t n = std::size_t{width} * channels() * (depth / 8);
        // Bytes from a sample to the same one in the pixel to its left: 4 for RGBA at eight bits,
        // 3 for RGB, 8 for RGBA at sixteen.
        const int bpp = channels() * depth / 8;
        Bytes rows;
        for (std::uint32_t y = 0; y < height; ++y) {
            const int kind = filters[y % filters.size()];
            rows.push_back(static_cast<std::uint8_t>(kind));
            for (std::size_t i = 0; i < n; ++i) {
                const int x = samples[y * n + i];
                // a is the byte to the left, b the one above, c the one above and to the left.
                // Beyond the picture's edge each counts as 0, so the first pixel and the top row
                // need no case of their own.
                const int a = i >= static_cast<std::size_t>(bpp) ? samples[y * n + i - bpp] : 0;
                const int b = y ? samples[(y - 1) * n + i] : 0;
                const int c = y && i >= static_cast<std::size_t>(bpp) ? samples[(y - 1) * n + i - bpp] : 0;
                int predicted = 0;
                if (kind == 1) predicted = a;
                if (kind == 2) predicted = b;
                // The sum is taken in int and so does not wrap: 200 and 100 give 150, where a sum
                // kept in one byte would give 22.
                if (kind == 3) predicted = (a + b) / 2;
                if (kind == 4) {
                    // Picks the neighbour nearest to a + b - c, and on a tie a goes before b and b
                    // before c. With a = 3, b = 0, c = 2 the estimate is 1; a is 2 away, b and c
                    // are both 1 away, so b is taken. A reader that breaks ties otherwise gets
                    // different pixels.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                }
                // The cast wraps modulo 256 and a reader's addition wraps back: 5 - 10 is stored
                // as 251, and 251 + 10 gives 5 again.
                rows.push_back(static_cast<std::uint8_t>(x - predicted));
            }
        }
        return rows;
    }

    Bytes file() const {
        Bytes rows = filteredRows();
        // Rows are spoiled before packing, so the zlib data and the chunk checksums are still
        // right and only the rows themselves are bad.
        if (spoilRows) spoilRows(rows);
        libdeflate_compressor* c = libdeflate_alloc_compressor(6);
        // The bound is room enough for the worst case; the next line then cuts the buffer to the
        // length really written.
        Bytes packed(libdeflate_zlib_compress_bound(c, rows.size()));
        packed.resize(libdeflate_zlib_compress(c, rows.data(), rows.size(), packed.data(), packed.size()));
        libdeflate_free_compressor(c);

        Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        Bytes header;
        put32(header, width);
        put32(header, height);
        // interlace changes only this header byte; the rows stay in their plain order.
        header.insert(header.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colour), 0, 0,
                                     static_cast<std::uint8_t>(interlace)});
        chunk(out, "IHDR", header);
        for (const auto& [type, body] : before)
            chunk(out, type.c_str(), body);
        // Rounded up so that no more than idatParts pieces come out: 100 bytes in 4 parts gives
        // steps of 26, so 26, 26, 26 and 22. idatParts must be at least 1.
        const std::size_t part = packed.size() / idatParts + 1;
        for (std::size_t at = 0; at < packed.size(); at += part) {
            if (at) {
                for (const auto& [type, body] : between)
                    chunk(out, type.c_str(), body);
            }
            chunk(out, "IDAT", Bytes(packed.begin() + at, packed.begin() + std::min(packed.size(), at + part)));
        }
        chunk(out, "IEND", {});
        return out;
    }
};

// The general decoder's reading of the same bytes, as RGBA rows.
std::optional<PixelImage> generalRead(const Bytes& file) {
    // The last argument lets SDL_image close the stream, whether or not the read succeeds.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!loaded) return std::nullopt;
    // Grey, palette and RGB pictures all become four bytes a pixel here, with alpha 255 where the
    // file has none, so the result compares directly with the quick reader's.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    PixelImage out;
    out.width = rgba->w;
    out.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be padded beyond w * 4 bytes, so rows are found by pitch and copied
        // one at a time.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        out.rgba.insert(out.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

Bytes readFile(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PngDecode : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so builds without the reader report
        // a skip and not a failure.
        if (!platform::quickPngReader()) GTEST_SKIP() << "this build has no quick reader";
    }
};

TEST_F(PngDecode, ReadsWhatTheGeneralDecoderReads) {
    struct Case {
        const char* what;
        std::function<void(Png&)> make;
    } cases[] = {
        {"RGBA, every filter", [](Png&) {}},
        {"RGB, every filter", [](Png& p) { p.colour = 2; p.fill(); }},
        {"one column", [](Png& p) { p.width = 1; p.fill(); }},
        {"wide rows past the sixteen-byte steps", [](Png& p) { p.width = 37; p.height = 5; p.fill(); }},
        {"RGB, one column", [](Png& p) { p.colour = 2; p.width = 1; p.fill(); }},
        {"data in several chunks", [](Png& p) { p.idatParts = 4; }},
        {"ancillary chunks before the data", [](Png& p) { p.before = {{"gAMA", {0, 1, 0x86, 0xa0}}, {"tEXt", {'a', 0, 'b'}}}; }},
        {"only the Paeth filter", [](Png& p) { p.filters = {4}; }},
        {"Paeth's ties (few values)", [](Png& p) { p.filters = {4}; for (auto& b : p.samples) b %= 3; }},
        {"only the average filter", [](Png& p) { p.filters = {3}; }},
    };
    for (const Case& c : cases) {
        Png png;
        c.make(png);
        const Bytes file = png.file();
        const auto quick = platform::decodePng(file);
        const auto general = generalRead(file);
        // The general decoder is checked first, so a badly built test file is not blamed on the
        // quick reader.
        ASSERT_TRUE(general) << c.what << ": the fixture itself is broken";
        ASSERT_TRUE(quick) << c.what;
        EXPECT_EQ(quick->width, general->width) << c.what;
        EXPECT_EQ(quick->height, general->height) << c.what;
        EXPECT_EQ(quick->rgba, general->rgba) << c.what;
    }
}

TEST_F(PngDecode, DeclinesWhatItDoesNotTakeAndTheGeneralReadStands) {
    struct Case {
        const char* what;
        // "A row too few" drops 29 bytes, exactly one row of the default picture: 7 pixels of 4
        // bytes and the filter byte before them.
        std::function<void(Png&)> make;
        // Works on the finished file. Byte 30 lies in the header chunk's checksum: 8 bytes of
        // signature, 4 of length, 4 of type and 13 of body put it at bytes 29 to 32.
        std::function<void(Bytes&)> spoilFile;
        // False means only that the general decoder is not asked, not that it has to fail.
        bool generalReadsIt;
    } cases[] = {
        {"sixteen bits a sample", [](Png& p) { p.depth = 16; p.fill(); }, nullptr, true},
        {"grey", [](Png& p) { p.colour = 0; p.fill(); }, nullptr, true},
        {"a palette", [](Png& p) { p.colour = 3; for (auto& b : p.samples) b %= 2; p.before = {{"PLTE", {255, 0, 0, 0, 0, 255}}}; }, nullptr, true},
        {"transparency chunk", [](Png& p) { p.colour = 2; p.fill(); p.before = {{"tRNS", {0, 1, 0, 2, 0, 3}}}; }, nullptr, true},
        {"interlaced", [](Png& p) { p.interlace = 1; }, nullptr, false},
        {"a filter past Paeth", [](Png& p) { p.spoilRows = [](Bytes& rows) { rows[0] = 5; }; }, nullptr, false},
        {"a row too few", [](Png& p) { p.spoilRows = [](Bytes& rows) { rows.resize(rows.size() - 29); }; }, nullptr, false},
        {"a wrong checksum", [](Png&) {}, [](Bytes& f) { f[30] ^= 1; }, false},
        {"cut short", [](Png&) {}, [](Bytes& f) { f.resize(f.size() / 2); }, false},
        {"not a PNG", [](Png&) {}, [](Bytes& f) { f[1] = 'X'; }, false},
        {"data parted by another chunk", [](Png& p) { p.idatParts = 2; p.between = {{"tEXt", {'a', 0, 'b'}}}; }, nullptr, false},
    };
    for (const Case& c : cases) {
        Png png;
        c.make(png);
        Bytes file = png.file();
        if (c.spoilFile) c.spoilFile(file);
        EXPECT_FALSE(platform::decodePng(file)) << c.what;
        if (c.generalReadsIt) {
            EXPECT_TRUE(generalRead(file)) << c.what << ": the general decoder still reads it";
        }
    }
}

TEST_F(PngDecode, ThePictureFileReaderFallsBackAndStillReportsDamage) {
    // A random suffix keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pizza-png-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    Png deep;
    deep.depth = 16;
    deep.fill();
    const Bytes deepFile = deep.file();
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before it is read back.
    std::ofstream(dir / "deep.png", std::ios::binary).write(reinterpret_cast<const char*>(deepFile.data()),
                                                          static_cast<std::streamsize>(deepFile.size()));
    const PixelImage read = platform::readPictureFile(dir / "deep.png");
    EXPECT_EQ(read.rgba, generalRead(deepFile)->rgba) << "a kind the quick reader declines is still read";

    Bytes damaged = Png().file();
    damaged.resize(damaged.size() / 2);
    std::ofstream(dir / "damaged.png", std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()),
                                                             static_cast<std::streamsize>(damaged.size()));
    try {
        platform::readPictureFile(dir / "damaged.png");
        ADD_FAILURE() << "a damaged picture read as whole";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot read picture"), std::string::npos) << e.what();
    }
    // Not a file at all: reported the same way, not a failed allocation.
    fs::create_directories(dir / "folder.png");
    try {
        platform::readPictureFile(dir / "folder.png");
        ADD_FAILURE() << "a folder read as a picture";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot read picture"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

// The shipped art: every RGB background and a spread of the RGBA pictures.
TEST_F(PngDecode, TheShippedArtReadsAsTheGeneralDecoderReadsIt) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(PIZZA_BINARY_DIR) / "data/art"))
        if (e.path().extension() == ".png") files.push_back(e.path());
    // Directory order is not fixed; sorting makes the choice of every eighth picture below the
    // same on each run.
    std::sort(files.begin(), files.end());
    // Without a floor here and on checked, an empty art folder would pass with nothing compared.
    ASSERT_GT(files.size(), 20u);
    int checked = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Bytes file = readFile(files[i]);
        // Byte 25 is the colour kind: the header body starts at 16, after signature, length and
        // type, and holds four bytes each of width and height and one of depth before it. The size
        // test keeps the index in range for short files.
        const bool rgb = file.size() > 25 && file[25] == 2;
        // Pictures that are not RGB are checked only at positions 0, 8, 16 and so on, to save
        // time.
        if (!rgb && i % 8) continue;
        const auto quick = platform::decodePng(file);
        ASSERT_TRUE(quick) << files[i];
        EXPECT_EQ(quick->rgba, generalRead(file)->rgba) << files[i];
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

} // namespace
