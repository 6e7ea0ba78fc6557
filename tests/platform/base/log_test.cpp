#include "platform/base/log.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace platform;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-log-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        Log::setStderr(false);
    }
    void TearDown() override {
        Log::toFile(""); // no file: lines stop going there
        Log::setStderr(true);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(LogFile, ALimitedFileMovesAsideAndBeginsAgain) {
    const fs::path log = dir / "game.log", old = dir / "game.log.old";
    std::ofstream(old) << "from an earlier run\n";
    ASSERT_TRUE(Log::toFile(log.string(), 100));
    EXPECT_FALSE(fs::exists(old)) << "an earlier run's old file stays";

    // 30 lines of 10 bytes: three files' worth.
    for (int i = 10; i < 40; ++i)
        Log::line("line " + std::to_string(i) + "..");
    EXPECT_LE(fs::file_size(log), 100u);
    EXPECT_LE(fs::file_size(old), 100u);
    const std::string now = slurp(log), before = slurp(old);
    EXPECT_NE(now.find("line 39..\n"), std::string::npos) << now;
    EXPECT_EQ(now.find("line 29..\n"), std::string::npos) << now;
    EXPECT_NE(before.find("line 29..\n"), std::string::npos) << before;
    EXPECT_EQ(before.find("line 19..\n"), std::string::npos) << before;
    // Whole lines only.
    EXPECT_EQ(now.substr(0, 5), "line ");
    EXPECT_EQ(before.substr(0, 5), "line ");
}

TEST_F(LogFile, WithoutALimitTheFileKeepsEverything) {
    const fs::path log = dir / "all.log";
    ASSERT_TRUE(Log::toFile(log.string()));
    for (int i = 0; i < 50; ++i)
        Log::warning("number " + std::to_string(i));
    EXPECT_FALSE(fs::exists(dir / "all.log.old"));
    const std::string all = slurp(log);
    EXPECT_EQ(all.find("warning: number 0\n"), 0u);
    EXPECT_NE(all.find("warning: number 49\n"), std::string::npos);
}

TEST(LogStderr, EachSettingLetsThroughWhatItSays) {
    struct Case {
        StderrLines which;
        const char* expected;
    };
    const Case cases[] = {
        {StderrLines::All, "plain\nwarning: careful\n"},
        {StderrLines::Warnings, "warning: careful\n"},
        {StderrLines::None, ""},
    };
    for (const Case& c : cases) {
        int heard = 0;
        int id = Log::addListener([&](LogKind, std::string_view) { ++heard; });
        Log::setStderr(c.which);
        ::testing::internal::CaptureStderr();
        Log::line("plain");
        Log::warning("careful");
        std::string err = ::testing::internal::GetCapturedStderr();
        Log::setStderr(true);
        Log::removeListener(id);
        EXPECT_EQ(err, c.expected) << static_cast<int>(c.which);
        EXPECT_EQ(heard, 2) << "listeners hear every line whatever stderr gets";
    }
}

} // namespace
