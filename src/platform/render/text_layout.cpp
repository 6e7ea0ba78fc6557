/*
 * Splits UTF-8 text into lines and draws them into one white picture whose alpha holds the glyph
 * shapes. Text is first divided at newlines, then each paragraph is filled greedily from pieces
 * that may not be split unless one alone is too wide. Line breaking learns widths only through the
 * measuring callback, so it needs no font; the renderer supplies a callback that asks the SDL_ttf
 * face it will draw with, which keeps measured and drawn widths in agreement. The measured lines
 * then decide the picture's size, the box's place in it and the start of each line.
 */
#include "platform/render/text_layout.hpp"

#include "platform/render/font_faces.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// One UTF-8 character starting at i: its code point and byte length.
std::pair<char32_t, std::size_t> decode(std::string_view s, std::size_t i) {
    // The lead byte gives the length. A stray byte, or a sequence cut off by the end of the
    // string, counts as one byte, so callers' loops still advance. For E4 B8 AD the length is 3
    // and the code point grows 0x4, 0x138, 0x4E2D. The index must lie inside the string.
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (i + len > s.size()) len = 1;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return {cp, len};
}

bool breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool closingPunctuation(char32_t c) {
    static constexpr char32_t list[] = {U'，', U'。', U'！', U'？', U'、', U'；', U'：', U'）', U'》', U'」',
                                        U'』', U'】', U'…',  U',',  U'.',  U'!',  U'?',  U';',  U':',  U')'};
    return std::find(std::begin(list), std::end(list), c) != std::end(list);
}

// Pieces a line may break between: words (with the spaces after them) and
// single CJK characters.
std::vector<std::string_view> pieces(std::string_view para) {
    // The pieces cover the paragraph without gaps, so joining them gives it back. "Hi, 你好。"
    // becomes "Hi, ", "你" and "好。".
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < para.size()) {
        std::size_t start = i;
        auto [cp, len] = decode(para, i);
        if (breaksAnywhere(cp)) {
            i += len;
        } else {
            while (i < para.size()) {
                auto [c, l] = decode(para, i);
                if (c == U' ' || breaksAnywhere(c)) break;
                i += l;
            }
        }
        // When the paragraph opens with spaces the word loop takes nothing; consuming them here is
        // what moves the outer loop on.
        while (i < para.size() && para[i] == ' ')
            ++i;
        // Closing punctuation stays with what it closes.
        while (i < para.size()) {
            auto [c, l] = decode(para, i);
            if (!closingPunctuation(c)) break;
            i += l;
            while (i < para.size() && para[i] == ' ')
                ++i;
        }
        out.push_back(para.substr(start, i - start));
    }
    return out;
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

void breakParagraph(std::string_view para, int maxWidth, const MeasureText& measure,
                    std::vector<std::string>& out) {
    std::string line;
    for (std::string_view piece : pieces(para)) {
        std::string candidate = line + std::string(piece);
        // Widths are taken without trailing spaces, so a space after the last word cannot push
        // that word to the next line. An empty line accepts a piece of any width; the cutting loop
        // below deals with one that is too wide.
        if (line.empty() || measure(trimRight(candidate)) <= maxWidth) {
            line = std::move(candidate);
        } else {
            out.emplace_back(trimRight(line));
            line = std::string(piece);
        }
        // A single word wider than the box is cut between characters.
        while (measure(trimRight(line)) > maxWidth) {
            // The first character is accepted even if it alone is too wide, so each cut removes
            // something and the loop ends. At 10 pixels a character and a limit of 35, "abcdefgh"
            // gives "abc" and "def", and "gh" stays open for the next piece.
            std::size_t cut = 0, i = 0;
            while (i < line.size()) {
                auto len = decode(line, i).second;
                if (cut > 0 && measure(std::string_view(line).substr(0, i + len)) > maxWidth) break;
                i += len;
                cut = i;
            }
            // Only spaces, if anything, would be left after this cut, so the line stays as it is.
            if (cut >= trimRight(line).size()) break;
            out.emplace_back(line.substr(0, cut));
            line.erase(0, cut);
        }
    }
    // Added even when empty, so a blank paragraph still takes up a line.
    out.emplace_back(trimRight(line));
}

} // namespace

std::vector<std::string> breakLines(std::string_view text, int maxWidth, const MeasureText& measure) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Lets "\r\n" end a line just as "\n" does.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (maxWidth <= 0)
            out.emplace_back(para);
        else
            breakParagraph(para, maxWidth, measure, out);
        // Leaving only after a paragraph was added means the result holds at least one line, which
        // renderText relies on when it subtracts one from the count. Text ending in "\n" gets a
        // final empty line.
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

RenderedText renderText(Font& font, std::string_view utf8, const TextStyle& style) {
    RenderedText out;
    if (utf8.empty()) return out;
    // The box is checked before a face is fetched or anything is measured. The text can still
    // enlarge the picture, so the final size is checked again below.
    if (style.pixelSize > kMaxPictureSide ||
        !pictureSizeAllowed(std::max(0, style.boxWidth), std::max(0, style.boxHeight))) {
        out.refused = true;
        out.width = std::max(style.boxWidth, style.pixelSize);
        out.height = std::max(style.boxHeight, style.pixelSize);
        return out;
    }
    TTF_Font* face = font.faces().at(style.pixelSize, style.bold);
    if (!face) return out;
    auto measure = [face](std::string_view s) {
        int w = 0, h = 0;
        // SDL_ttf needs a terminated string, which a view into the middle of a line is not.
        std::string z(s);
        TTF_SizeUTF8(face, z.c_str(), &w, &h);
        return w;
    };
    auto lines = breakLines(utf8, style.wrap ? style.boxWidth : 0, measure);
    int lineHeight = TTF_FontHeight(face);
    // At least one pixel, so lines still move downwards when the spacing is zero or negative.
    int step = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(face) * style.lineSpacing)));
    // The last line counts with its full height, the others with the step: height 20, step 24 and
    // three lines give 68.
    int contentH = lineHeight + step * static_cast<int>(lines.size() - 1);
    std::vector<int> widths;
    int contentW = 0;
    for (auto& l : lines) {
        widths.push_back(measure(l));
        contentW = std::max(contentW, widths.back());
    }
    int W = std::max(style.boxWidth, contentW), H = std::max(style.boxHeight, contentH);
    if (W <= 0 || H <= 0) return out;
    if (!pictureSizeAllowed(W, H)) {
        out.refused = true;
        out.width = W;
        out.height = H;
        return out;
    }

    // Depends on the order of TextAnchor, three columns to a row: middleRight is 5, so column 2
    // and row 1.
    int col = static_cast<int>(style.alignment) % 3, row = static_cast<int>(style.alignment) / 3;
    auto place = [](int which, int outer, int inner) {
        return which == 0 ? 0 : which == 1 ? (outer - inner) / 2 : outer - inner;
    };
    // Overflow is shared out by the alignment. With a box 100 wide, text 140 wide and centring,
    // boxX is 20 and the widest line is placed at -20 within the box, so it starts at column 0 of
    // the picture.
    out.boxX = place(col, W, style.boxWidth);
    out.boxY = place(row, H, style.boxHeight);
    int top = out.boxY + place(row, style.boxHeight, contentH);

    out.image.width = W;
    out.image.height = H;
    // White everywhere, so filtering at glyph edges never pulls in black.
    out.image.rgba.resize(static_cast<std::size_t>(W) * H * 4);
    for (std::size_t i = 0; i < out.image.rgba.size(); i += 4) {
        out.image.rgba[i] = out.image.rgba[i + 1] = out.image.rgba[i + 2] = 255;
        out.image.rgba[i + 3] = 0;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(face, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        // In this format alpha is the top 8 bits of each 32-bit pixel, whatever the byte order of
        // the machine.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) continue;
        int x0 = out.boxX + place(col, style.boxWidth, widths[i]);
        int y0 = top + step * static_cast<int>(i);
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            int ty = y0 + y;
            // Rows and columns outside the picture are dropped; a column past the edge would
            // otherwise land in a neighbouring row.
            if (ty < 0 || ty >= H) continue;
            auto* src =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                       static_cast<std::ptrdiff_t>(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= W) continue;
                auto a = static_cast<std::uint8_t>(src[x] >> 24);
                std::uint8_t* d = &out.image.rgba[(static_cast<std::size_t>(ty) * W + tx) * 4];
                d[3] = std::max(d[3], a); // lines may touch when spacing is tight
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    return out;
}

} // namespace platform
