// Splits one script line into words. Double quotes make one word of text
// with spaces (\" and \\ inside them); a `[...]` group stays in its word
// even with spaces, so `#Type[name=Thin crust]` is one target. A '#' at the
// start of a line, or a '#' word followed by a space, starts a comment, so
// `#Type` targets still work.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::app {

struct Token {
    std::string text;
    bool quoted = false;
};

struct TokenizedLine {
    std::vector<Token> tokens;
    std::string code;  // the line without its comment, trimmed
    std::string error; // empty when the line splits cleanly
};

TokenizedLine tokenizeLine(std::string_view line);

} // namespace platform::app
