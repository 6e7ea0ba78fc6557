// The game's durable key-value store: integers, floats and strings by key,
// kept in one JSON file whose path the app layer chooses.
//
// The engine calls saveIfChanged() at the end of every frame, so a change is
// on disk by the end of its frame; save() writes at once. A write never
// leaves a half-written file (see store_file.hpp), and a failed one keeps
// the values and the dirty flag, so the next frame tries again.
//
// File format, one section per kind so 3 and 3.0f stay apart:
//
//   {
//     "floats":  {"volume": 0.800000011920929},
//     "ints":    {"coins": 120},
//     "strings": {"name": "小明"}
//   }
//
// Floats are written as the exact double of their value and read back to the
// same float; NaN and the infinities are the strings "nan", "inf", "-inf".
// A key holds one value: setting it as another kind replaces it, and reading
// it as another kind gives the default. Keys and strings are UTF-8.
//
// A file that cannot be read or is not a JSON object is moved to
// "<path>.damaged-<n>" (the first free n), reported in the log, and the store
// starts empty.
//
// Nothing a readable file holds is lost (store_json.hpp): keys outside the
// sections, as older versions kept them, are read by their type, a number
// written as text in "ints" or "floats" is read as the number, and what this
// version cannot read (another version's section, an entry of the wrong type)
// is written back as it was. Setting or deleting a key replaces whatever was
// kept under it. Such a file is copied to "<path>.kept-<n>" before it is first
// rewritten, with a warning naming the copy, unless a copy there already holds
// every such part of it, so running with it again costs no new copy.
#pragma once

#include "platform/store/store_value.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class StoreOpen {
    Loaded,    // the file was read
    NoFile,    // nothing at the path yet: empty store
    KeptAside, // damaged file moved aside (keptAsidePath()): empty store
    // Damaged and could not be moved aside: empty store that will not write
    // over the old file, so whatever is in it can still be rescued by hand.
    NotMovable,
};

class KeyValueStore {
  public:
    // Replaces whatever the store held, saved or not. Never throws.
    StoreOpen open(const std::string& path);

    const std::string& path() const { return path_; }
    // Where the file as it was read is kept: the damaged file open() moved,
    // or the copy the first save made of a file holding what this version
    // does not read. Empty while there is none.
    const std::string& keptAsidePath() const { return keptAside_; }

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // A key or string that is not valid UTF-8 is refused with a warning.
    // Setting the value a key already has leaves the store clean.
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    bool dirty() const { return dirty_; }
    // True when nothing needed writing or the write succeeded.
    bool saveIfChanged();
    // Writes now, changed or not. False (and a warning) on failure; a run of
    // failures for the same reason is reported once, not every frame.
    bool save();

    // A file larger than this is taken for damaged, not loaded.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

  private:
    void put(std::string_view key, StoreValue value);
    bool forgetKept(std::string_view key);
    bool fail(const std::string& reason);
    bool keepCopyFirst();

    std::string path_;
    std::string keptAside_;
    StoreValues values_;
    StoreKept kept_;
    // The file as read, until a copy of it is kept before the first rewrite.
    std::string uncopied_;
    bool copyBeforeWrite_ = false;
    bool dirty_ = false;
    bool mayWrite_ = false;
    std::string lastFailure_;
};

} // namespace platform
