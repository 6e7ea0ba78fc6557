// In the page, the system opener is the browser: the address opens in a
// new tab, and the game's page stays where it was.
#include "platform/host/url_opener.hpp"

#include <emscripten.h>

#include "platform/base/log.hpp"

namespace platform {
namespace {

EM_JS(int, openInNewTab, (const char* url), {
    // With noopener the browser hands back no window, so there is nothing to check.
    try { window.open(UTF8ToString(url), "_blank", "noopener"); } catch (e) { return 0; }
    return 1;
});

} // namespace

bool spawnSystemOpener(const std::string& url) {
    Log::line("opening in a new tab: " + url);
    return openInNewTab(url.c_str()) != 0;
}

} // namespace platform
