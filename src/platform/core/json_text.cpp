#include "platform/core/json_text.hpp"

#include "platform/core/load_context.hpp"

#include <algorithm>

namespace platform {

Value parseJsonText(std::string_view text, const std::string& file) {
    try {
        // A pointer range parses faster than the string's iterators.
        return Value::parse(text.data(), text.data() + text.size());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points at the character that stopped the parser.
        std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n'));
        std::size_t lineStart = text.rfind('\n', end > 0 ? end - 1 : 0);
        std::size_t column = lineStart == std::string_view::npos || end == 0 ? end + 1 : end - lineStart;
        throw LoadError(file + ":" + std::to_string(line) + ":" + std::to_string(column) +
                        ": malformed JSON: " + e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        // A number beyond what a double holds (1e400): the parser gives no place.
        throw LoadError(file + ": malformed JSON: " + e.what());
    }
}

} // namespace platform
