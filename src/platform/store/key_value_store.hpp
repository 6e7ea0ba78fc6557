// The game's durable key-value store: integers, floats and strings by key,
// kept in one JSON file whose path the app layer chooses.
//
// The engine calls saveIfChanged() at the end of every frame: a copy of the
// values goes to the store's writer (store_writer.hpp), which writes the file
// on a thread of its own, so the frame never waits on the disk. A change is
// on disk once the write under way (if any) and the next are done: at a
// kill, the changes of the last frame, and of those that frame's write
// overlapped on a slow disk, may be lost. save() writes at once and waits.
// A write never leaves a half-written file (see store_file.hpp); a failed one
// is reported when the frame next saves, and the store is dirty again so that
// frame tries again. Inline (StoreWrites::Inline, the default built without
// threads) every write is done before saveIfChanged returns, as it reports.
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
// A file that was read and is not a store file (not a JSON object, torn,
// too large, a directory) is moved to "<path>.damaged-<n>" (the first free
// n), reported in the log, and the store starts empty.
//
// A file that cannot be opened or read for a reason outside it (permissions,
// a disk error, no descriptors left) is left alone: the store runs empty in
// memory, refuses to save (with a warning) so the file is never written over,
// and tries to open it again on each save and every kRetryEvery calls of
// saveIfChanged. Once it opens, its values come in; a key set meanwhile keeps
// its new value only when the file does not hold that key (the file's value
// wins, and the log names the keys whose new values gave way), and deletions
// made meanwhile do not reach it. The file's contents are never lost.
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
#include "platform/store/store_writer.hpp"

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
    // Could not be opened or read (not damage): empty store in memory, no
    // saving, opening retried (see above).
    Unavailable,
};

class KeyValueStore {
  public:
    explicit KeyValueStore(StoreWrites writes = kDefaultStoreWrites) : writer_(writes) {}
    // Finishes the write under way and the one waiting, then reports them.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Replaces whatever the store held, saved or not, once the writes handed
    // over are done. Never throws.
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

    // Changes not handed to the writer yet, or whose write came back failed.
    bool dirty() const { return dirty_; }
    // True while the file could not be opened and is being retried.
    bool waitingForFile() const { return waitingForFile_; }
    // Tries the file again now, when it is being waited for; true once it is
    // open (or was never waited for).
    bool retryOpen();
    // Hands what changed to the writer. False when saving is refused or a
    // write came back failed; true when nothing needed writing or it was
    // handed over (inline: written).
    bool saveIfChanged();
    // Writes now, changed or not, and waits for it. False (and a warning) on
    // failure; a run of failures for the same reason is reported once, not
    // every frame.
    bool save();
    // Waits for the writes handed over and reports them; true when nothing
    // is left to write.
    bool flush();

    // A file larger than this is taken for damaged, not loaded.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
    // saveIfChanged calls (one a frame) between tries of a file that could not be opened.
    static constexpr int kRetryEvery = 120;

  private:
    void put(std::string_view key, StoreValue value);
    bool forgetKept(std::string_view key);
    bool fail(const std::string& reason);
    bool refuseUnopened();
    StoreOpen readFile();
    bool keepCopyFirst();
    bool handOver();
    void collect();

    std::string path_;
    std::string keptAside_;
    StoreValues values_;
    StoreKept kept_;
    // The file as read, until a copy of it is kept before the first rewrite.
    std::string uncopied_;
    bool copyBeforeWrite_ = false;
    bool dirty_ = false;
    bool mayWrite_ = false;
    bool waitingForFile_ = false;
    int callsSinceRetry_ = 0;
    std::string unavailableReason_;
    std::string lastFailure_;
    // The serial of the last snapshot handed to the writer.
    std::uint64_t handed_ = 0;
    StoreWriter writer_;
};

} // namespace platform
