// The turn-taking scheduler under the FreeRTOS calls. loop() runs on the main
// thread as the task "loopTask"; every created task has a thread of its own.
// Exactly one of them holds the turn at any moment; the others are parked. A
// task gives the turn back to loopTask at each of its waits, and loopTask hands
// it out while it waits itself: to the waiting task whose wake tick comes
// first (ties in creation order), a task whose condition came true counting as
// waking at the current tick. Wake ticks count on the scheduler's own tick,
// which loopTask's waits move forward, so the order of turns does not depend
// on how fast the host runs. Only loopTask passes the runtime's service pump.
#pragma once
#include <functional>
#include <string>

#include "freertos/task.h"

struct tskTaskControlBlock {
    enum class State { Running, Waiting, Deleted };

    std::string name;
    TaskFunction_t code = nullptr;
    void* parameter = nullptr;
    UBaseType_t priority = 1;
    BaseType_t core = 1;
    uint32_t stackDepth = 0;
    State state = State::Running;
    bool suspended = false;
    uint64_t wakeTick = 0;              // a waiting task's deadline
    std::function<bool()> condition;    // what a waiting task waits for, if anything
    uint32_t notificationValue = 0;
    bool notificationPending = false;
};

namespace zepa::tasks {

// Waits up to ticks for condition to hold (portMAX_DELAY: for ever), giving the
// turn to the other tasks meanwhile. True when the condition holds; a wait
// without a condition lasts its ticks and returns true.
bool waitFor(TickType_t ticks, const std::function<bool()>& condition = nullptr);
// The tick the calling task runs at.
TickType_t currentTick();
tskTaskControlBlock* current();
tskTaskControlBlock* start(tskTaskControlBlock* task);
void remove(tskTaskControlBlock* task);
tskTaskControlBlock* find(const char* name);
UBaseType_t liveCount();

}  // namespace zepa::tasks
