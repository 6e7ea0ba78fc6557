// The store's file in the page: each path is one entry of the browser's
// local storage. Setting an entry replaces it whole in one call, so a write
// is the old text or the new one, never a part; it is kept as soon as the
// call returns, and the store writes at the end of each frame, so a closed
// tab loses at most that frame's change.
#include "platform/store/store_file.hpp"

#include <emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform::store_file {
namespace {

Fault& fault() {
    static Fault f;
    return f;
}

bool allowed(Call call, const std::string& path) {
    if (!fault()) return true;
    return fault()(call, path) == 0;
}

// -1: no entry (or no storage at all); else the entry's UTF-8 length, its
// text in *out (malloc'd).
EM_JS(int, entryRead, (const char* key, char** out), {
    var text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { return -2; }
    if (text === null) return -1;
    var n = lengthBytesUTF8(text);
    var p = _malloc(n + 1);
    stringToUTF8(text, p, n + 1);
    HEAP32[out >> 2] = p;
    return n;
});

// 0 on success; else 1 (no storage, or it is full).
EM_JS(int, entryWrite, (const char* key, const char* text, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text, length));
        return 0;
    } catch (e) { return 1; }
});

EM_JS(void, entryRemove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});

// The keys that begin with prefix, NUL-separated (malloc'd), their count in *count.
EM_JS(char*, entriesStartingWith, (const char* prefix, int* count), {
    var keys = [];
    try {
        var p = UTF8ToString(prefix);
        for (var i = 0; i < window.localStorage.length; ++i) {
            var k = window.localStorage.key(i);
            if (k !== null && k.indexOf(p) === 0) keys.push(k);
        }
    } catch (e) {}
    HEAP32[count >> 2] = keys.length;
    var joined = keys.join(String.fromCharCode(0));
    var n = lengthBytesUTF8(joined) + 1;
    var out = _malloc(n);
    stringToUTF8(joined, out, n);
    return out;
});

bool exists(const std::string& key) {
    char* text = nullptr;
    const int n = entryRead(key.c_str(), &text);
    std::free(text);
    return n >= 0;
}

AsideResult freeName(const std::string& path, const std::string& suffix) {
    for (int n = 1; n < 10000; ++n) {
        std::string candidate = path + suffix + std::to_string(n);
        if (!exists(candidate)) return {candidate, {}};
    }
    return {{}, "no free name for " + path + suffix};
}

} // namespace

Fault setFault(Fault f) {
    std::swap(fault(), f);
    return f;
}

ReadResult readAll(const std::string& path, std::size_t maxBytes) {
    ReadResult r;
    if (!allowed(Call::OpenRead, path)) {
        r.status = ReadResult::Status::Unopenable;
        return r;
    }
    char* text = nullptr;
    const int n = entryRead(path.c_str(), &text);
    if (n == -2) {
        r.status = ReadResult::Status::Unopenable;
        return r;
    }
    if (n < 0) return r; // Missing
    std::string bytes(text, static_cast<std::size_t>(n));
    std::free(text);
    if (!allowed(Call::Read, path)) {
        r.status = ReadResult::Status::Unopenable;
        return r;
    }
    if (bytes.size() > maxBytes) {
        r.status = ReadResult::Status::Unreadable;
        r.error = "larger than " + std::to_string(maxBytes) + " bytes";
        return r;
    }
    r.status = ReadResult::Status::Ok;
    r.bytes = std::move(bytes);
    return r;
}

std::string tempPathFor(const std::string& path) { return path + ".tmp"; }

std::string writeDurably(const std::string& path, std::string_view bytes) {
    if (!allowed(Call::OpenWrite, path)) return "open " + path + ": refused";
    const std::string text(bytes);
    if (entryWrite(path.c_str(), text.c_str(), static_cast<int>(text.size())) != 0)
        return "storing " + path + ": the browser's storage refused it";
    return {};
}

AsideResult keepAside(const std::string& path) {
    char* text = nullptr;
    const int n = entryRead(path.c_str(), &text);
    if (n < 0) return {{}, "nothing stored at " + path};
    const std::string bytes(text, static_cast<std::size_t>(n));
    std::free(text);
    AsideResult aside = freeName(path, ".damaged-");
    if (aside.asidePath.empty()) return aside;
    if (const std::string e = writeDurably(aside.asidePath, bytes); !e.empty()) return {{}, e};
    entryRemove(path.c_str());
    return aside;
}

AsideResult keepCopy(const std::string& path, std::string_view bytes) {
    AsideResult copy = freeName(path, ".kept-");
    if (copy.asidePath.empty()) return copy;
    if (const std::string e = writeDurably(copy.asidePath, bytes); !e.empty()) return {{}, e};
    return copy;
}

std::vector<std::string> keptCopies(const std::string& path) {
    int count = 0;
    const std::string prefix = path + ".kept-";
    char* joined = entriesStartingWith(prefix.c_str(), &count);
    std::vector<std::string> out;
    const char* p = joined;
    for (int i = 0; i < count; ++i) {
        out.emplace_back(p);
        p += out.back().size() + 1;
    }
    std::free(joined);
    return out;
}

} // namespace platform::store_file
