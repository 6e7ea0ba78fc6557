/*
 * Reads the whole file into memory and passes the text to the parser together with the file name
 * for its messages.
 */
#include "platform/data/json_file.hpp"

#include "platform/core/json_text.hpp"
#include "platform/core/load_context.hpp"

#include <fstream>
#include <sstream>

namespace platform {

Value readJsonFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file + ": missing file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseJsonText(buffer.str(), file);
}

} // namespace platform
