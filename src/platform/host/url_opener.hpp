// Opening a web or store address in the system's browser or store. The
// address is handed to the system opener as one argument, never through a
// shell, and only addresses that pass isOpenableUrl leave the program. Tests
// and the headless runner install a recording opener instead.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Starts whatever opens the address; true when it was started.
using UrlOpener = std::function<bool(const std::string& url)>;

// Checks the address, then hands it to the installed opener, through
// depart() (a guard may hold it back). False for a refused address (with a
// warning) or when the opener fails.
bool openUrl(const std::string& url);

// Installs an opener for the whole program and returns the previous one.
// An empty opener means the system opener.
UrlOpener setUrlOpener(UrlOpener opener);

// The system opener: starts xdg-open with the address and does not wait for it.
bool spawnSystemOpener(const std::string& url);

} // namespace platform
