// Small pieces the store tests share: a scratch directory that cleans up
// after itself, raw file access, a log listener that keeps the warnings, and
// the frame's save waited for.
#pragma once

#include "platform/base/log.hpp"
#include "platform/store/key_value_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace store_test {

class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

inline std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The save at a frame's end, and then the wait for the writer, so what it
// reports (and the file) can be looked at: as saveIfChanged returns inline.
inline bool savedAtFrameEnd(platform::KeyValueStore& store) {
    store.saveIfChanged();
    return store.flush();
}

class LogCapture {
  public:
    LogCapture()
        : id_(platform::Log::addListener([this](platform::LogKind kind, std::string_view text) {
              (kind == platform::LogKind::Warning ? warnings : lines).emplace_back(text);
          })) {}
    ~LogCapture() { platform::Log::removeListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> warnings;
    std::vector<std::string> lines;

  private:
    int id_;
};

} // namespace store_test
