/*
 * Reads the local calendar date and passes screen sleep settings on to SDL.
 */
#include "platform/host/device.hpp"

#include <SDL.h>
#include <ctime>

namespace platform {

LocalDate localDate() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (localtime_r(&now, &parts) == nullptr) return {};
    // tm counts years from 1900 and months from 0, so 124 and 0 give 2024 and 1.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

void Device::setScreenSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    if (timeout == neverSleep)
        SDL_DisableScreenSaver();
    else if (timeout == systemSleepSetting)
        SDL_EnableScreenSaver();
}

} // namespace platform
