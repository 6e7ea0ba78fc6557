// File handling for the key-value store: read the whole file, write it so a
// crash at any moment leaves either the old file or the new one, and move a
// damaged file out of the way without ever writing over an older one.
// Plain POSIX calls, because the durability steps (fsync of the file and of
// its directory) have no portable C++ spelling.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::store_file {

// The calls that can fail for reasons outside the file (permissions, a disk
// error, no descriptors left). Tests make them fail through setFault.
enum class Call { OpenRead, Read, OpenWrite };

// Returns the errno a call on `path` fails with, 0 to let it run.
using Fault = std::function<int(Call, const std::string& path)>;

// Replaces the fault (none by default); returns the one there was. Safe from
// any thread; a fault may block (holding a write back) and is called on the
// thread that makes the call, the store's writer for OpenWrite.
Fault setFault(Fault fault);

struct ReadResult {
    // Unopenable: the file could not be opened or read (permissions, EIO,
    // EMFILE): nothing is known of its contents, so it is left alone.
    // Unreadable: it was read (or looked at) and is not a store file.
    enum class Status { Ok, Missing, Unopenable, Unreadable };
    Status status = Status::Missing;
    std::string bytes;
    std::string error; // why it is unreadable
};

// Anything that is not a regular file of at most maxBytes is unreadable.
ReadResult readAll(const std::string& path, std::size_t maxBytes);

// The one temporary name a write goes through. Fixed rather than random, so a
// write that died half-way leaves at most one stale file, which the next
// write replaces.
std::string tempPathFor(const std::string& path);

// Temporary file in the same directory, fsync, rename over path, fsync of
// the directory. Returns an empty string on success, else what failed.
std::string writeDurably(const std::string& path, std::string_view bytes);

struct AsideResult {
    std::string asidePath; // where the file went, empty on failure
    std::string error;
};

// Renames path to the first free "<path>.damaged-<n>", n from 1.
AsideResult keepAside(const std::string& path);

// Writes bytes durably to the first free "<path>.kept-<n>", n from 1: the copy
// of a readable file taken before it is first rewritten.
AsideResult keepCopy(const std::string& path, std::string_view bytes);

// The "<path>.kept-<n>" files there are, in no particular order.
std::vector<std::string> keptCopies(const std::string& path);

} // namespace platform::store_file
