// Small things the game asks of the device: today's date, the screen's
// sleep time-out and leaving the application. The date can be pinned so a
// headless run behaves the same on any day.
#pragma once

#include <optional>

namespace platform {

struct LocalDate {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // day of the month, 1 to 31
    friend bool operator==(LocalDate, LocalDate) = default;
};

// Today in the device's time zone.
LocalDate localDate();

// Sleep time-out values as the phone platform names them.
inline constexpr int neverSleep = -1;
inline constexpr int systemSleepSetting = -2;

class Device {
  public:
    LocalDate today() const { return pinnedDate_ ? *pinnedDate_ : localDate(); }
    void pinDate(std::optional<LocalDate> date) { pinnedDate_ = date; }

    // Recorded; on the desktop neverSleep keeps the screen saver off and
    // systemSleepSetting gives it back.
    void setScreenSleepTimeout(int timeout);
    int screenSleepTimeout() const { return sleepTimeout_; }

    // The frame loop reads this and ends the run after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    std::optional<LocalDate> pinnedDate_;
    int sleepTimeout_ = systemSleepSetting;
    bool quitRequested_ = false;
};

} // namespace platform
