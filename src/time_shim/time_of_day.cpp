// The time of day: the sketch's clock plus an offset that synchronisation
// (or settimeofday) sets. Until then the offset is zero, so time() counts
// from 1970 at start-up as on the board. time(), gettimeofday() and
// settimeofday() are defined here so that the sketch's calls land on it.
#include <sys/time.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Arduino.h"
#include "WiFi.h"
#include "esp_sntp.h"
#include "zepa.h"

namespace {

// Derives the sketch's wall clock by adding one offset to the runtime's running clock.
// configTime() and configTzTime() set the zone, store the servers and arm the client; the next
// read of the time or of the sync status then computes the offset, provided WiFi is connected.
// Nothing here runs in the background, so without such a read no synchronisation takes place and
// no callback fires.
constexpr int64_t kMicrosPerSecond = 1000000;
// Under virtual time the synchronised clock starts at 2026-01-01 00:00:00 UTC.
constexpr int64_t kVirtualEpochSeconds = 1767225600;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
// getLocalTime() takes a time before 2017 for "not synchronised yet".
constexpr int kFirstValidYear = 2016 - 1900;
constexpr uint32_t kLocalTimePollMs = 10;
constexpr uint8_t kServerSlots = 3;
constexpr uint32_t kDefaultSyncIntervalMs = 3600000;

// The enabled flag and the status together decide whether the next read synchronises.
struct Sntp {
    bool enabled = false;
    sntp_sync_status_t status = SNTP_SYNC_STATUS_RESET;
    sntp_sync_mode_t mode = SNTP_SYNC_MODE_IMMED;
    uint32_t intervalMs = kDefaultSyncIntervalMs;
    sntp_sync_time_cb_t callback = nullptr;
    std::string servers[kServerSlots];
} sntp;

// Microseconds to add to zepa::clockMicros() to get the time since 1970.
int64_t offsetMicros = 0;

int64_t hostEpochMicros() {
    // The running clock is added because synchroniseIfDue() subtracts it again: synchronised with
    // the clock at 5 s, time() gives 1767225605 rather than the bare start.
    if (zepa::virtualClock()) return kVirtualEpochSeconds * kMicrosPerSecond + static_cast<int64_t>(zepa::clockMicros());
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t{now.tv_sec} * kMicrosPerSecond + now.tv_nsec / 1000;
}

timeval toTimeval(int64_t micros) {
    return {static_cast<time_t>(micros / kMicrosPerSecond), static_cast<suseconds_t>(micros % kMicrosPerSecond)};
}

// The first read after the servers are set and WiFi is up synchronises.
void synchroniseIfDue() {
    // Any status but COMPLETED counts as due, so putting it back to RESET makes the next read
    // synchronise again.
    if (!sntp.enabled || sntp.status == SNTP_SYNC_STATUS_COMPLETED || !WiFi.isConnected()) return;
    offsetMicros = hostEpochMicros() - static_cast<int64_t>(zepa::clockMicros());
    // Must come before the callback: a callback that calls time() passes through here again and
    // would otherwise recurse without end.
    sntp.status = SNTP_SYNC_STATUS_COMPLETED;
    if (sntp.callback) {
        timeval now = toTimeval(offsetMicros + static_cast<int64_t>(zepa::clockMicros()));
        sntp.callback(&now);
    }
}

int64_t epochMicros() {
    synchroniseIfDue();
    return static_cast<int64_t>(zepa::clockMicros()) + offsetMicros;
}

void startSntp(const char* server1, const char* server2, const char* server3) {
    const char* servers[kServerSlots] = {server1, server2, server3};
    // Writes all the slots, null ones included, so that names from an earlier call don't linger.
    for (uint8_t i = 0; i < kServerSlots; ++i) esp_sntp_setservername(i, servers[i]);
    esp_sntp_init();
}

// "UTC-1", "UTC-5:30:00" and the like: POSIX counts offsets west of Greenwich as positive.
std::string offsetText(const char* name, long seconds) {
    char text[32];
    // For -19800 the hours are -5 and the remainder -1800, which labs() turns into 30 minutes,
    // giving "UTC-5:30:00".
    const long minutes = std::labs(seconds % kSecondsPerHour) / kSecondsPerMinute;
    const long rest = std::labs(seconds % kSecondsPerMinute);
    if (seconds % kSecondsPerHour) {
        std::snprintf(text, sizeof text, "%s%ld:%02ld:%02ld", name, seconds / kSecondsPerHour, minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "%s%ld", name, seconds / kSecondsPerHour);
    }
    return text;
}

void setZone(const std::string& tz) {
    setenv("TZ", tz.c_str(), 1);
    // localtime_r() need not look at TZ by itself, so the new zone is loaded here.
    tzset();
}

}  // namespace

extern "C" time_t time(time_t* out) noexcept {
    const time_t now = static_cast<time_t>(epochMicros() / kMicrosPerSecond);
    if (out) *out = now;
    return now;
}

extern "C" int gettimeofday(struct timeval* out, void*) noexcept {
    *out = toTimeval(epochMicros());
    return 0;
}

extern "C" int settimeofday(const struct timeval* value, const struct timezone*) noexcept {
    // Storing an offset lets the clock run on from the given value. A null value changes nothing
    // and still returns 0. If the client is armed but not yet synchronised, the next read with
    // WiFi up overwrites this.
    if (value) offsetMicros = int64_t{value->tv_sec} * kMicrosPerSecond + value->tv_usec - int64_t(zepa::clockMicros());
    return 0;
}

void configTime(long gmtOffsetSeconds, int daylightOffsetSeconds, const char* server1, const char* server2,
                const char* server3) {
    // The sign flips because the argument counts east as positive: 3600 becomes "UTC-1".
    std::string tz = offsetText("UTC", -gmtOffsetSeconds);
    if (daylightOffsetSeconds != 0) tz += offsetText("DST", daylightOffsetSeconds);
    setZone(tz);
    startSntp(server1, server2, server3);
}

void configTzTime(const char* tz, const char* server1, const char* server2, const char* server3) {
    // A null zone leaves the current one in force.
    if (tz) setZone(tz);
    startSntp(server1, server2, server3);
}

bool getLocalTime(struct tm* info, uint32_t ms) {
    const unsigned long start = millis();
    for (;;) {
        const time_t now = time(nullptr);
        localtime_r(&now, info);
        // The time is tested before the timeout, so a clock already set returns at once even with
        // ms 0. On failure info still holds the unsynchronised time.
        if (info->tm_year > kFirstValidYear) return true;
        if (millis() - start > ms) return false;
        delay(kLocalTimePollMs);
    }
}

void sntp_set_time_sync_notification_cb(sntp_sync_time_cb_t callback) { sntp.callback = callback; }
sntp_sync_status_t sntp_get_sync_status(void) {
    // Lets a sketch that waits by polling the status, without reading the time, see the
    // synchronisation happen.
    synchroniseIfDue();
    return sntp.status;
}
void sntp_set_sync_status(sntp_sync_status_t status) { sntp.status = status; }
void sntp_set_sync_mode(sntp_sync_mode_t mode) { sntp.mode = mode; }
sntp_sync_mode_t sntp_get_sync_mode(void) { return sntp.mode; }
void sntp_set_sync_interval(uint32_t intervalMs) { sntp.intervalMs = intervalMs; }
uint32_t sntp_get_sync_interval(void) { return sntp.intervalMs; }
bool sntp_restart(void) {
    if (!sntp.enabled) return false;
    sntp.status = SNTP_SYNC_STATUS_RESET;
    return true;
}
void esp_sntp_setoperatingmode(esp_sntp_operatingmode_t) {}
void esp_sntp_setservername(uint8_t index, const char* server) {
    if (index < kServerSlots) sntp.servers[index] = server ? server : "";
}
// The pointer refers to the slot's own string, so setting that slot again may invalidate it. An
// unset slot gives an empty string, an index from 3 up gives null.
const char* esp_sntp_getservername(uint8_t index) { return index < kServerSlots ? sntp.servers[index].c_str() : nullptr; }
void esp_sntp_init(void) {
    sntp.enabled = true;
    sntp.status = SNTP_SYNC_STATUS_RESET;
}
// The offset stays, so a clock already synchronised keeps its time.
void esp_sntp_stop(void) { sntp.enabled = false; }
bool esp_sntp_enabled(void) { return sntp.enabled; }
