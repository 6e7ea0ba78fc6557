// The debug log: plain lines and warnings to standard error and, when asked,
// to a file. Tests and the headless runner read the lines back through a
// listener, so the game's own texts are checkable exactly as written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogKind { Line, Warning };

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
    static bool toFile(const std::string& path);

    // Returns an id for removeListener. Listeners are called outside the
    // log's lock, in the order added; one removed while a line is being
    // heard (by an earlier listener, on this thread) misses that line.
    static int addListener(Listener listener);
    static void removeListener(int id);
};

} // namespace platform
