#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/log.h"

using namespace engine;

namespace {

// Counts line ends by adding each comparison as 0 or 1; a last line without a newline is not
// counted.
int Lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(LogTest, ControlCharactersAreEscapedSoEveryMessageIsOneLine) {
    struct Case { std::string raw, shown; };
    // The third row needs the explicit length 9, as a plain literal would end at the embedded NUL
    // and lose the bell character behind it.
    const Case cases[] = {
        {"key \"a\nerror: forged\"", "key \"a\\nerror: forged\""},
        {"tag\r\tx", "tag\\r\\tx"},
        {std::string("nul\0bell\a", 9) + "\x1b[31m", "nul\\x00bell\\x07\\x1b[31m"},
        {"del\x7f and ümlaut", "del\\x7f and ümlaut"},  // bytes of UTF-8 text pass as they are
    };
    for (const Case& c : cases) {
        LogCapture capture;
        testing::internal::CaptureStderr();
        // c refers to the array element itself, so the pointer difference is its index.
        Log::Warning(c.raw + " #" + std::to_string(&c - cases));  // distinct, so none is a repeat
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(err), 1) << err;
        EXPECT_EQ(err, "warning: " + c.shown + " #" + std::to_string(&c - cases) + "\n");
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text, c.shown + " #" + std::to_string(&c - cases));
    }
}

TEST(LogTest, ARepeatedProblemIsShownOnceAndItsRepeatsCounted) {
    Log::ReportRepeats();  // repeats held back by earlier tests in this program go out before the captures
    LogCapture capture;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) Log::Error("saving /data/settings.db failed (disk full)");
    Log::Error("another problem");
    Log::Warning("saving /data/settings.db failed (disk full)");  // a warning is another message
    Log::Info("level 1 passed");
    Log::Info("level 1 passed");  // information is never held back
    std::string during = testing::internal::GetCapturedStderr();
    EXPECT_EQ(during,
              "error: saving /data/settings.db failed (disk full)\n"
              "error: another problem\n"
              "warning: saving /data/settings.db failed (disk full)\n"
              "info: level 1 passed\n"
              "info: level 1 passed\n");
    EXPECT_EQ(capture.Count(LogLevel::Error), 6);  // the in-memory sink keeps every line

    testing::internal::CaptureStderr();
    Log::ReportRepeats();
    Log::ReportRepeats();  // reported once
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: saving /data/settings.db failed (disk full) (and 4 more times)\n");

    testing::internal::CaptureStderr();
    Log::Error("another problem");
    Log::ReportRepeats();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: another problem (and 1 more time)\n");
}

}  // namespace
