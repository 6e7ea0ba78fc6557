// pizza: the game in a window, or headless for scripts, screenshots and
// timing. See `pizza --help`.
#include "app/app_options.hpp"
#include "app/game_setup.hpp"
#include "app/headless_program.hpp"
#include "app/window_program.hpp"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    using namespace platform::app;
#if defined(__GLIBC__)
    // Pictures are megabytes each and come and go with the scenes, decoded
    // on threads: always mapping blocks that big hands a freed one back to
    // the system at once, where the heap would keep it (and grow scene by
    // scene).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseAppOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "pizza: %s\n\n%s", parsed.error.c_str(), usageText().c_str());
        return 2;
    }
    const AppOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.scenePictures) {
        for (const auto& file : scenePictureFiles(options, *options.scenePictures))
            std::printf("%s\n", file.string().c_str());
        return 0;
    }
    prefetchStartupPictures(options);
    return options.headless ? runHeadless(options) : runWindow(options);
}
