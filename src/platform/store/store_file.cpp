#include "platform/store/store_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::store_file {
namespace {

std::string failure(const std::string& step) {
    return step + ": " + std::strerror(errno);
}

// The store writes on a thread of its own while tests set faults on theirs.
struct FaultSlot {
    std::mutex mutex;
    std::shared_ptr<const Fault> fault;
};

FaultSlot& faultSlot() {
    static FaultSlot slot;
    return slot;
}

// False, with errno set, when a fault is injected for this call.
bool allowed(Call call, const std::string& path) {
    std::shared_ptr<const Fault> f;
    {
        std::lock_guard lock(faultSlot().mutex);
        f = faultSlot().fault;
    }
    if (!f) return true;
    // Called outside the lock, so a fault may block to hold a write back.
    const int err = (*f)(call, path);
    if (err == 0) return true;
    errno = err;
    return false;
}

class UniqueFd {
  public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int get() const { return fd_; }
    // Hands the descriptor back so its close can be checked.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes a rename inside the directory survive a power cut.
std::string syncDirectoryOf(const std::string& path) {
    const std::string dir = directoryOf(path);
    UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return failure("open directory " + dir);
    // EINVAL: the file system cannot sync a directory; nothing more to do there.
    if (::fsync(fd.get()) != 0 && errno != EINVAL) return failure("fsync directory " + dir);
    return {};
}

std::string writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return failure("write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

constexpr const char* kCopySuffix = ".kept-";

// The first "<path><suffix><n>" that nothing occupies, n from 1.
AsideResult freeName(const std::string& path, const std::string& suffix) {
    AsideResult out;
    // Checking then using the name is not atomic, but only this game writes here.
    for (int n = 1; n <= 9999; ++n) {
        std::string candidate = path + suffix + std::to_string(n);
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) == 0) continue;
        if (errno != ENOENT) {
            out.error = failure("check " + candidate);
            return out;
        }
        out.asidePath = std::move(candidate);
        return out;
    }
    out.error = "no free name left for it";
    return out;
}

} // namespace

Fault setFault(Fault f) {
    auto next = f ? std::make_shared<const Fault>(std::move(f)) : nullptr;
    std::lock_guard lock(faultSlot().mutex);
    auto previous = std::exchange(faultSlot().fault, std::move(next));
    return previous ? *previous : Fault{};
}

ReadResult readAll(const std::string& path, std::size_t maxBytes) {
    ReadResult out;
    // O_NONBLOCK so a FIFO at the path cannot hang the game; no effect on files.
    UniqueFd fd(allowed(Call::OpenRead, path)
                    ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)
                    : -1);
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;
        out.status = ReadResult::Status::Unopenable;
        out.error = failure("open");
        return out;
    }
    out.status = ReadResult::Status::Unopenable;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        out.error = failure("stat");
        return out;
    }
    out.status = ReadResult::Status::Unreadable;
    if (!S_ISREG(info.st_mode)) {
        out.error = "not a regular file";
        return out;
    }
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = allowed(Call::Read, path) ? ::read(fd.get(), buffer, sizeof buffer) : -1;
        if (n < 0) {
            if (errno == EINTR) continue;
            // A read that fails says nothing of what the file holds.
            out.status = ReadResult::Status::Unopenable;
            out.error = failure("read");
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;
        out.bytes.append(buffer, static_cast<std::size_t>(n));
        if (out.bytes.size() > maxBytes) {
            out.error = "larger than " + std::to_string(maxBytes) + " bytes";
            out.bytes.clear();
            return out;
        }
    }
    out.status = ReadResult::Status::Ok;
    return out;
}

std::string tempPathFor(const std::string& path) {
    return path + ".tmp";
}

std::string writeDurably(const std::string& path, std::string_view bytes) {
    const std::string temp = tempPathFor(path);
    // Drop a stale temporary first; O_EXCL then refuses anything (a symlink,
    // say) that appears in its place.
    ::unlink(temp.c_str());
    UniqueFd fd(allowed(Call::OpenWrite, path)
                    ? ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                    : -1);
    if (fd.get() < 0) return failure("create " + temp);

    std::string error = writeAll(fd.get(), bytes);
    if (error.empty() && ::fsync(fd.get()) != 0) error = failure("fsync " + temp);
    if (error.empty() && ::close(fd.release()) != 0) error = failure("close " + temp);
    if (error.empty() && std::rename(temp.c_str(), path.c_str()) != 0) error = failure("rename over " + path);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    return syncDirectoryOf(path);
}

AsideResult keepAside(const std::string& path) {
    AsideResult out = freeName(path, ".damaged-");
    if (out.asidePath.empty()) return out;
    if (std::rename(path.c_str(), out.asidePath.c_str()) != 0) {
        out.error = failure("rename to " + out.asidePath);
        out.asidePath.clear();
        return out;
    }
    // The move is done; a failed directory sync only weakens its durability.
    syncDirectoryOf(path);
    return out;
}

AsideResult keepCopy(const std::string& path, std::string_view bytes) {
    AsideResult out = freeName(path, kCopySuffix);
    if (out.asidePath.empty()) return out;
    out.error = writeDurably(out.asidePath, bytes);
    if (!out.error.empty()) out.asidePath.clear();
    return out;
}

std::vector<std::string> keptCopies(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + kCopySuffix;
    std::vector<std::string> out;
    std::error_code error;
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // Digits only, so a copy's stale temporary file is not taken for one.
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
        out.push_back(it->path().string());
    }
    return out;
}

} // namespace platform::store_file
