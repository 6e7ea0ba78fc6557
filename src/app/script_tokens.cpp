/*
 * Turns one script line into words in a single left-to-right pass. Blanks are skipped, then the
 * first character decides between a comment, a quoted text and a plain word, whose brackets may
 * hold blanks. The end of the last finished word is remembered, and the comment-free code is cut
 * there.
 */
#include "app/script_tokens.hpp"

namespace platform::app {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

TokenizedLine tokenizeLine(std::string_view line) {
    TokenizedLine out;
    std::size_t i = 0, codeEnd = 0;
    const std::size_t n = line.size();
    // Words read before the fault are dropped, so an error does not come with half a command.
    auto fail = [&](std::string why) {
        out.error = std::move(why);
        out.tokens.clear();
    };
    while (true) {
        while (i < n && isSpace(line[i]))
            ++i;
        if (i >= n) break;
        // A line starting with '#' is a comment even without a space after it.
        if (line[i] == '#' && (out.tokens.empty() || i + 1 >= n || isSpace(line[i + 1]))) break;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Other backslashes stay as written: `a\n` keeps both characters.
                if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                t.text.push_back(c);
            }
            if (!closed) {
                fail("a quote is not closed");
                break;
            }
            if (i < n && !isSpace(line[i])) {
                fail("a quoted text must be followed by a space");
                break;
            }
        } else {
            int depth = 0;
            bool inQuote = false;
            // A blank ends the word only at depth 0. Quotes count only inside brackets, where they
            // hide a ']': `[a="x]y"]` stays one word.
            while (i < n && (depth > 0 || !isSpace(line[i]))) {
                char c = line[i++];
                if (inQuote) {
                    if (c == '"') inQuote = false;
                } else if (c == '"' && depth > 0) {
                    inQuote = true;
                } else if (c == '[') {
                    ++depth;
                } else if (c == ']' && depth > 0) {
                    --depth;
                }
                t.text.push_back(c);
            }
            if (depth > 0 || inQuote) {
                fail("a '[' is not closed");
                break;
            }
        }
        out.tokens.push_back(std::move(t));
        // Set after a finished word, so `tap A  # x` stops at 5 and the code is `tap A`.
        codeEnd = i;
    }
    std::size_t start = 0;
    while (start < codeEnd && isSpace(line[start]))
        ++start;
    out.code = std::string(line.substr(start, codeEnd - start));
    return out;
}

} // namespace platform::app
