#include "platform/store/key_value_store.hpp"

#include "platform/base/log.hpp"
#include "platform/store/store_file.hpp"
#include "platform/store/store_json.hpp"

#include <algorithm>
#include <bit>
#include <exception>
#include <vector>

namespace platform {
namespace {

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Bitwise, so setting NaN twice is no change and 0.0 versus -0.0 is one.
bool sameValue(const StoreValue& a, const StoreValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

// Whether every part of the file this version does not read is already in a
// copy kept by an earlier run, so rewriting it again loses nothing new.
bool alreadyCopied(const std::string& path, const std::vector<store_json::Foreign>& foreign) {
    std::vector<store_json::Foreign> copied;
    for (const auto& copy : store_file::keptCopies(path)) {
        const auto read = store_file::readAll(copy, KeyValueStore::kMaxFileBytes);
        if (read.status != store_file::ReadResult::Status::Ok) continue;
        auto decoded = store_json::decode(read.bytes);
        copied.insert(copied.end(), decoded.foreign.begin(), decoded.foreign.end());
    }
    return std::all_of(foreign.begin(), foreign.end(), [&copied](const store_json::Foreign& part) {
        return std::any_of(copied.begin(), copied.end(),
                           [&part](const store_json::Foreign& c) { return c.sameAs(part); });
    });
}

template <typename T>
const T* lookup(const StoreValues& values, std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

} // namespace

KeyValueStore::~KeyValueStore() {
    flush();
}

StoreOpen KeyValueStore::open(const std::string& path) {
    // The file a write under way is for must be whole before anything else is read.
    flush();
    path_ = path;
    keptAside_.clear();
    values_.clear();
    kept_ = {};
    uncopied_.clear();
    copyBeforeWrite_ = false;
    dirty_ = false;
    mayWrite_ = true;
    waitingForFile_ = false;
    callsSinceRetry_ = 0;
    unavailableReason_.clear();
    lastFailure_.clear();
    return readFile();
}

bool KeyValueStore::retryOpen() {
    if (!waitingForFile_) return true;
    callsSinceRetry_ = 0;
    // What was set meanwhile; the file's values replace it key by key.
    StoreValues meanwhile = std::move(values_);
    const bool wasDirty = dirty_;
    values_.clear();
    kept_ = {};
    mayWrite_ = true;
    waitingForFile_ = false;
    const StoreOpen opened = readFile();
    if (opened == StoreOpen::Unavailable) {
        values_ = std::move(meanwhile);
        dirty_ = wasDirty;
        return false;
    }
    std::vector<std::string> gaveWay;
    for (auto& [key, value] : meanwhile) {
        const auto found = values_.find(key);
        if (found == values_.end()) {
            forgetKept(key);
            values_.emplace(key, std::move(value));
        } else if (!sameValue(found->second, value)) {
            gaveWay.push_back(key);
        }
    }
    std::string note = "store: " + quoted(path_) + " opened at last; its values came in";
    if (!gaveWay.empty()) {
        note += ", and replaced what was set meanwhile for";
        for (auto& key : gaveWay)
            note += " " + quoted(key);
    }
    Log::warning(note);
    dirty_ = wasDirty || !meanwhile.empty();
    return true;
}

// Reads path_ into the (cleared) store.
StoreOpen KeyValueStore::readFile() {
    const std::string& path = path_;
    const auto read = store_file::readAll(path, kMaxFileBytes);
    if (read.status == store_file::ReadResult::Status::Missing) return StoreOpen::NoFile;
    if (read.status == store_file::ReadResult::Status::Unopenable) {
        mayWrite_ = false;
        waitingForFile_ = true;
        if (read.error != unavailableReason_)
            Log::warning("store: " + quoted(path) + " cannot be opened (" + read.error +
                         "); left as it is, playing on an empty store in memory and trying it again");
        unavailableReason_ = read.error;
        return StoreOpen::Unavailable;
    }

    std::string damage = read.error;
    if (read.status == store_file::ReadResult::Status::Ok) {
        if (read.bytes.empty()) {
            damage = "empty file";
        } else {
            auto decoded = store_json::decode(read.bytes);
            if (decoded.ok) {
                values_ = std::move(decoded.values);
                kept_ = std::move(decoded.kept);
                if (decoded.foreign.empty()) return StoreOpen::Loaded;
                if (alreadyCopied(path, decoded.foreign)) {
                    Log::line("store: " + quoted(path) + " holds " + std::to_string(decoded.foreign.size()) +
                              " part(s) this version does not read, already in a kept copy");
                    return StoreOpen::Loaded;
                }
                for (const auto& part : decoded.foreign)
                    Log::warning("store: " + quoted(path) + ": " + part.note);
                uncopied_ = read.bytes;
                copyBeforeWrite_ = true;
                return StoreOpen::Loaded;
            }
            damage = decoded.error;
        }
    }

    const auto aside = store_file::keepAside(path);
    if (aside.asidePath.empty()) {
        mayWrite_ = false;
        Log::warning("store: " + quoted(path) + " is damaged (" + damage + ") and could not be kept aside (" +
                     aside.error + "); starting empty and not writing over it");
        return StoreOpen::NotMovable;
    }
    keptAside_ = aside.asidePath;
    Log::warning("store: " + quoted(path) + " is damaged (" + damage + "); kept aside as " +
                 quoted(keptAside_) + ", starting empty");
    return StoreOpen::KeptAside;
}

std::int32_t KeyValueStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto* n = lookup<std::int32_t>(values_, key);
    return n ? *n : fallback;
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    const auto* f = lookup<float>(values_, key);
    return f ? *f : fallback;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto* s = lookup<std::string>(values_, key);
    return s ? *s : std::string(fallback);
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::setInt(std::string_view key, std::int32_t value) {
    put(key, value);
}
void KeyValueStore::setFloat(std::string_view key, float value) {
    put(key, value);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    if (!isValidUtf8(value)) {
        Log::warning("store: refused the string for key " + quoted(key) + ": not valid UTF-8");
        return;
    }
    put(key, std::string(value));
}

void KeyValueStore::put(std::string_view key, StoreValue value) {
    if (!isValidUtf8(key)) {
        Log::warning("store: refused a key that is not valid UTF-8");
        return;
    }
    const bool forgot = forgetKept(key);
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (!sameValue(found->second, value)) {
        found->second = std::move(value);
    } else if (!forgot) {
        return;
    }
    dirty_ = true;
}

bool KeyValueStore::forgetKept(std::string_view key) {
    const auto [first, last] = kept_.entries.equal_range(key);
    if (first == last) return false;
    kept_.entries.erase(first, last);
    return true;
}

void KeyValueStore::deleteKey(std::string_view key) {
    const bool forgot = forgetKept(key);
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    } else if (!forgot) {
        return;
    }
    dirty_ = true;
}

// Another version's sections hold none of this store's keys, so they stay.
void KeyValueStore::deleteAll() {
    if (values_.empty() && kept_.entries.empty()) return;
    values_.clear();
    kept_.entries.clear();
    dirty_ = true;
}

// Called every frame: a file being waited for is tried every kRetryEvery calls.
bool KeyValueStore::saveIfChanged() {
    collect();
    if (waitingForFile_ && (++callsSinceRetry_ < kRetryEvery || !retryOpen()))
        return !dirty_ || refuseUnopened();
    return !dirty_ || handOver();
}

bool KeyValueStore::save() {
    collect();
    return handOver() && flush();
}

bool KeyValueStore::flush() {
    writer_.wait();
    collect();
    return !dirty_;
}

// A copy, not the values themselves: the frame goes on changing them while
// the writer writes.
bool KeyValueStore::handOver() {
    if (path_.empty()) return fail("no file was opened");
    if (waitingForFile_ && !retryOpen()) return refuseUnopened();
    if (!mayWrite_) return fail("the damaged file there could not be kept aside");
    if (!keepCopyFirst()) return false;

    try {
        writer_.hand({path_, values_, kept_, ++handed_});
    } catch (const std::exception& e) {
        return fail(e.what()); // no room for the copy: still dirty, the next frame tries again
    }
    dirty_ = false;
    collect();
    return !dirty_;
}

// Reports what came of the latest write that finished.
void KeyValueStore::collect() {
    auto done = writer_.takeOutcome();
    if (!done) return;
    if (!done->error.empty()) {
        // A newer snapshot on its way holds these changes too; else write them again.
        if (done->serial == handed_) dirty_ = true;
        fail(done->error);
        return;
    }
    if (!lastFailure_.empty()) {
        Log::line("store: saved " + quoted(path_) + " after failing before");
        lastFailure_.clear();
    }
}

// The file as read goes to a copy before anything is written over it, so
// even what was read differently (a key moved into its section, a number
// that was text) can be had back as it stood.
bool KeyValueStore::keepCopyFirst() {
    if (!copyBeforeWrite_) return true;
    const auto copy = store_file::keepCopy(path_, uncopied_);
    if (copy.asidePath.empty()) return fail("could not first keep a copy of it: " + copy.error);
    keptAside_ = copy.asidePath;
    copyBeforeWrite_ = false;
    uncopied_ = {};
    Log::warning("store: " + quoted(path_) + " held what this version does not read; kept a copy as " +
                 quoted(keptAside_) + " before rewriting it");
    return true;
}

bool KeyValueStore::refuseUnopened() {
    return fail("it could not be opened (" + unavailableReason_ + "), so it is not written over");
}

bool KeyValueStore::fail(const std::string& reason) {
    // The engine retries every frame; one warning per distinct reason is enough.
    if (reason != lastFailure_) {
        Log::warning("store: could not save " + quoted(path_) + " (" + reason +
                     "); keeping the values to retry");
        lastFailure_ = reason;
    }
    return false;
}

} // namespace platform
