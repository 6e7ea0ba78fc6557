/*
 * Joins relative names to a normalised root, refusing unsuitable ones before any disk access.
 */
#include "platform/data/data_folder.hpp"

#include "platform/core/load_context.hpp"

#include <filesystem>

namespace platform {

DataFolder::DataFolder(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
    // With an empty root, path() would otherwise build names starting at the filesystem root.
    if (root_.empty()) root_ = ".";
}

std::string DataFolder::path(const std::string& relative) const {
    std::filesystem::path rel(relative);
    if (relative.empty() || rel.is_absolute() || relative.find('\\') != std::string::npos)
        throw FieldError("'" + relative + "' is not a path inside the data folder");
    // Compares whole segments: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    for (auto& part : rel)
        if (part == "..") throw FieldError("'" + relative + "' leaves the data folder");
    return root_ + "/" + relative;
}

bool DataFolder::exists(const std::string& relative) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path(relative), ec);
}

} // namespace platform
