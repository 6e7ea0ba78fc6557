/*
 * Checks the local date against one obtained separately from the C library, and that a pinned date
 * replaces it until unpinned.
 */
#include "platform/host/device.hpp"

#include <gtest/gtest.h>

#include <ctime>

namespace platform {
namespace {

// strftime prints the full year and months from 01, so the offsets of std::tm, years since 1900
// and months from 0, need no correction here.
LocalDate viaStrftime() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y %m %d", &parts);
    LocalDate d;
    std::sscanf(text, "%d %d %d", &d.year, &d.month, &d.day);
    return d;
}

TEST(Device, LocalDateCountsMonthsAndYearsLikePeopleDo) {
    // Read twice around the call so a run across midnight does not fail.
    const LocalDate before = viaStrftime();
    const LocalDate today = localDate();
    const LocalDate after = viaStrftime();
    EXPECT_TRUE(today == before || today == after);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
}

TEST(Device, APinnedDateWinsUntilUnpinned) {
    Device device;
    device.pinDate(LocalDate{2024, 2, 29});
    EXPECT_EQ(device.today(), (LocalDate{2024, 2, 29}));
    device.pinDate(std::nullopt);
    // The real date is back, and it is later than the pinned day.
    EXPECT_NE(device.today(), (LocalDate{2024, 2, 29}));
}

} // namespace
} // namespace platform
