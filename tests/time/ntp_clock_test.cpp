// configTime, configTzTime, getLocalTime and time(): the host's clock once
// WiFi is up, the zone the sketch sets, and no time at all offline.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "process.h"

namespace {

constexpr long long kSlackSeconds = 30;

std::string runClock(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), extra.begin(), extra.end());
    zt::ChildProcess sketch(ZEPA_NTP_CLOCK, args);
    EXPECT_TRUE(sketch.waitForOutput("done\n", 30000)) << sketch.out() << sketch.err();
    return sketch.wait(0).out;
}

long long numberAfter(const std::string& out, const std::string& label) {
    const size_t at = out.find(label);
    return at == std::string::npos ? -1 : std::atoll(out.c_str() + at + label.size());
}

// The local time of epoch in the POSIX zone tz, as the sketch formats it.
std::string localText(long long epoch, const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
    const time_t when = static_cast<time_t>(epoch);
    struct tm local;
    localtime_r(&when, &local);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

TEST(NtpClock, BeforeSynchronisationTimeCountsFromNineteenSeventy) {
    const std::string out = runClock();
    const long long uptime = numberAfter(out, "uptime clock: ");
    EXPECT_GE(uptime, 0) << out;
    EXPECT_LT(uptime, kSlackSeconds) << out;
}

// The sketch's line "LABEL: YYYY-MM-DD HH:MM epoch N" for a zone must show N's local time there.
void expectZone(const std::string& out, const std::string& label, const char* tz, long long earliest, long long latest) {
    const size_t at = out.find(label + ": ");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string line = out.substr(at, out.find('\n', at) - at);
    const long long epoch = numberAfter(line, " epoch ");
    EXPECT_GE(epoch, earliest) << line;
    EXPECT_LE(epoch, latest) << line;
    EXPECT_EQ(line, label + ": " + localText(epoch, tz) + " epoch " + std::to_string(epoch));
}

TEST(NtpClock, SynchronisedTimeIsTheHostsInTheSketchsZone) {
    const long long before = static_cast<long long>(std::time(nullptr));
    const std::string out = runClock();
    const long long after = static_cast<long long>(std::time(nullptr));
    expectZone(out, "new york", "EST5EDT,M3.2.0,M11.1.0", before, after);
    expectZone(out, "offset -4:30", "UTC4:30", before, after);
}

// On the virtual clock the day starts at a fixed instant, 2026-01-01 00:00 UTC,
// and only the sketch's own waits move it: every run prints the same times.
TEST(NtpClock, OnTheVirtualClockTimeStartsAtAFixedInstantAndRepeats) {
    constexpr long long kVirtualStart = 1767225600;
    const std::string first = runClock({"--virtual-time"});
    expectZone(first, "new york", "EST5EDT,M3.2.0,M11.1.0", kVirtualStart, kVirtualStart + kSlackSeconds);
    expectZone(first, "offset -4:30", "UTC4:30", kVirtualStart, kVirtualStart + kSlackSeconds);
    EXPECT_EQ(runClock({"--virtual-time"}), first);
}

TEST(NtpClock, OfflineTheTimeIsNeverObtained) {
    const std::string out = runClock({"--offline"});
    EXPECT_NE(out.find("new york: Failed to obtain time\n"), std::string::npos) << out;
    EXPECT_NE(out.find("offset -4:30: Failed to obtain time\n"), std::string::npos) << out;
}

}  // namespace
