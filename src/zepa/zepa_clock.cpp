// The sketch's clock. On the wall clock, waits sleep; on the virtual clock
// (--virtual-time) time moves only by what the sketch does: a wait advances it
// by exactly its length, a clock read or a pass of the pump that waits for
// nothing by a small fixed step, and with --timing board each drawing call by
// the time the display bus takes to carry it. Either way a wait is cut into
// slices with a pass of the pump after each, so touches and the exit time are
// seen on the same passes on both clocks.
#include <algorithm>
#include <chrono>
#include <thread>

#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;
using WallClock = std::chrono::steady_clock;

// The origin of the wall clock, read during static initialisation, just before main.
const WallClock::time_point kStart = WallClock::now();

constexpr uint64_t kNsPerUs = 1000;
constexpr uint64_t kNsPerMs = 1000 * kNsPerUs;
constexpr uint64_t kNsPerSecond = 1000 * kNsPerMs;
constexpr uint64_t kWaitSliceNs = 5 * kNsPerMs;
constexpr uint64_t kReadStepNs = 1 * kNsPerUs;
constexpr uint64_t kPassStepNs = 100 * kNsPerUs;
// The bus owes this much before a wall-clock run sleeps it off.
constexpr uint64_t kBusSleepThresholdNs = 2 * kNsPerMs;
constexpr uint32_t kBitsPerByte = 8;
constexpr uint32_t kBitsPerPixel = 16;
constexpr uint32_t kDefaultBusHertz = 40000000;

uint64_t virtualNs = 0;
uint32_t busHertz = kDefaultBusHertz;
uint64_t busFreeAtNs = 0;  // wall clock: when the bus has carried everything charged

uint64_t wallNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(WallClock::now() - kStart).count());
}

uint64_t nowNs() { return options.virtualTime ? virtualNs : wallNs(); }

void elapse(uint64_t ns) {
    if (options.virtualTime) {
        virtualNs += ns;
    } else {
        std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
    }
}

uint64_t busNs(uint32_t commandBytes, uint32_t pixels) {
    const uint64_t bits = uint64_t{commandBytes} * kBitsPerByte + uint64_t{pixels} * kBitsPerPixel;
    return bits * kNsPerSecond / busHertz;
}

// On the wall clock the host draws far faster than the bus: the debt is slept
// off once it is worth a sleep, less the time the drawing itself took.
void payBusOnWallClock(uint64_t ns) {
    const uint64_t now = wallNs();
    busFreeAtNs = std::max(busFreeAtNs, now) + ns;
    if (busFreeAtNs - now >= kBusSleepThresholdNs) elapse(busFreeAtNs - now);
}

}  // namespace

bool virtualClock() { return options.virtualTime; }

uint64_t clockMicros() {
    if (options.virtualTime) virtualNs += kReadStepNs;
    return nowNs() / kNsPerUs;
}

uint64_t clockMicrosUnstepped() { return nowNs() / kNsPerUs; }

void wait(uint64_t micros) {
    if (micros == 0) {
        service();
        return;
    }
    const uint64_t due = nowNs() + micros * kNsPerUs;
    servicePass();
    for (uint64_t now = nowNs(); now < due; now = nowNs()) {
        elapse(std::min(due - now, kWaitSliceNs));
        servicePass();
    }
}

void chargeDisplayBus(uint32_t commandBytes, uint32_t pixels) {
    if (!options.boardTiming) return;
    const uint64_t ns = busNs(commandBytes, pixels);
    if (options.virtualTime) {
        virtualNs += ns;
    } else {
        payBusOnWallClock(ns);
    }
}

void setDisplayBusClock(uint32_t hertz) { busHertz = hertz > 0 ? hertz : kDefaultBusHertz; }

void service() {
    if (options.virtualTime && !inService) virtualNs += kPassStepNs;
    servicePass();
}

namespace detail {

uint64_t clockNowMs() { return nowNs() / kNsPerMs; }
uint64_t wallNowMs() { return wallNs() / kNsPerMs; }

}  // namespace detail
}  // namespace zepa
