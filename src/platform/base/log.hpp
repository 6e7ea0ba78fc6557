// The debug log: plain lines and warnings to standard error and, when asked,
// to a file. Tests and the headless runner read the lines back through a
// listener, so the game's own texts are checkable exactly as written.
// The window program keeps standard error for warnings and the rest in a
// file of bounded size.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogKind { Line, Warning };

// What reaches standard error.
enum class StderrLines { All, Warnings, None };

class Log {
public:
    using Listener = std::function<void(LogKind, std::string_view)>;

    static void line(std::string_view text);
    static void warning(std::string_view text);

    // Off switch: nothing reaches stderr or the file, listeners still hear.
    static void setEnabled(bool on);
    static bool enabled();
    // Standard error alone; the file (when asked for) still gets the lines.
    static void setStderr(bool on);
    static void setStderr(StderrLines which);
    // Replaces the file. With a limit, a file that grows past it is moved to
    // PATH.old (replacing the one there) and begun again, so the log never
    // takes more than twice the limit; a PATH.old from an earlier run goes.
    static bool toFile(const std::string& path, std::size_t maxBytes = 0);

    // Returns an id for removeListener. Listeners are called outside the
    // log's lock, in the order added; one removed while a line is being
    // heard (by an earlier listener, on this thread) misses that line.
    static int addListener(Listener listener);
    static void removeListener(int id);
};

} // namespace platform
