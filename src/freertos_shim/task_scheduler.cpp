// The turn-taking scheduler: see task_scheduler.h.
#include "task_scheduler.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "zepa.h"

namespace zepa::tasks {
namespace {

using Task = tskTaskControlBlock;
using State = Task::State;

constexpr uint64_t kForever = std::numeric_limits<uint64_t>::max();
constexpr uint64_t kMicrosPerTick = 1000;
// loopTask waits at most this long between passes of the service pump.
constexpr uint64_t kSliceTicks = 5;
// A loop() that has fallen this far behind its own waits restarts them from the clock.
constexpr uint64_t kMaxLagTicks = 1000;

// Shared by every thread; never destroyed, as parked threads outlive main.
struct Turns {
    std::mutex lock;
    std::condition_variable changed;
    Task* holder = nullptr;
};
Turns& turns = *new Turns;

Task loopTask = [] {
    Task task;
    task.name = "loopTask";
    return task;
}();
std::vector<Task*> created;  // in creation order
thread_local Task* self = &loopTask;

uint64_t schedulerTick = 0;  // the tick the running task runs at
uint64_t loopTick = 0;       // where loopTask's next wait counts from
bool loopWaitedSinceYield = false;

uint64_t clockTick() { return zepa::clockMicrosUnstepped() / kMicrosPerTick; }

void parkUntilTurn(Task* task) {
    std::unique_lock<std::mutex> hold(turns.lock);
    turns.changed.wait(hold, [task] { return turns.holder == task; });
}

void handTurnTo(Task* task) {
    {
        std::lock_guard<std::mutex> hold(turns.lock);
        turns.holder = task;
    }
    turns.changed.notify_all();
}

// The tick at which a waiting task would run, if at or before horizon.
bool dueTick(const Task* task, uint64_t horizon, uint64_t& tick) {
    if (task->state != State::Waiting || task->suspended) return false;
    if (task->condition && task->condition()) {
        tick = schedulerTick;
        return true;
    }
    tick = task->wakeTick;
    return tick <= horizon;
}

Task* nextTurn(uint64_t horizon, uint64_t& tick) {
    Task* next = nullptr;
    for (Task* task : created) {
        uint64_t at = 0;
        if (dueTick(task, horizon, at) && (!next || at < tick)) {
            next = task;
            tick = at;
        }
    }
    return next;
}

uint64_t earliestWake() {
    uint64_t earliest = kForever;
    for (const Task* task : created) {
        if (task->state == State::Waiting && !task->suspended) earliest = std::min(earliest, task->wakeTick);
    }
    return earliest;
}

void runTurn(Task* task, uint64_t tick) {
    schedulerTick = std::max(schedulerTick, tick);
    task->state = State::Running;
    handTurnTo(task);
    parkUntilTurn(&loopTask);
}

bool conditionHolds(const std::function<bool()>& condition) { return condition && condition(); }

// Only a wait for something can last for ever; a delay of portMAX_DELAY ticks ends.
bool waitsForEver(TickType_t ticks, const std::function<bool()>& condition) {
    return ticks == portMAX_DELAY && condition;
}

// Without tasks, loopTask's waits are the runtime's own.
bool waitAlone(TickType_t ticks, const std::function<bool()>& condition) {
    if (waitsForEver(ticks, condition)) {
        while (!conditionHolds(condition)) zepa::wait(kSliceTicks * kMicrosPerTick);
        return true;
    }
    zepa::wait(uint64_t{ticks} * kMicrosPerTick);
    loopTick = clockTick();
    return !condition || condition();
}

// The ticks loopTask's wait spans: it resumes at due, after the tasks due
// before it (at due too when it yields in a loop() that does not wait).
struct LoopWindow {
    uint64_t due;
    uint64_t lastTaskTick;
};

LoopWindow loopWindow(TickType_t ticks, bool forever) {
    if (forever) return {kForever, kForever};
    const uint64_t now = clockTick();
    const bool busyLoop = ticks == 0 && !loopWaitedSinceYield;
    loopWaitedSinceYield = ticks != 0;
    if (busyLoop || now > loopTick + kMaxLagTicks) loopTick = std::max(loopTick, now);
    const uint64_t due = loopTick + ticks;
    return {due, busyLoop || due == 0 ? due : due - 1};
}

// loopTask's wait: hands out turns until its own time comes, servicing the
// runtime whenever nobody is due.
bool waitOnLoopTask(TickType_t ticks, const std::function<bool()>& condition) {
    const LoopWindow window = loopWindow(ticks, waitsForEver(ticks, condition));
    if (ticks == 0) zepa::service();
    for (;;) {
        if (conditionHolds(condition)) {
            loopTick = std::max(loopTick, schedulerTick);
            return true;
        }
        const uint64_t now = clockTick();
        uint64_t tick = 0;
        if (Task* task = nextTurn(std::min(now, window.lastTaskTick), tick)) {
            runTurn(task, tick);
            continue;
        }
        if (now >= window.due) break;
        const uint64_t until = std::min(window.due, earliestWake());
        zepa::wait(std::clamp<uint64_t>(until > now ? until - now : 1, 1, kSliceTicks) * kMicrosPerTick);
    }
    loopTick = window.due;
    schedulerTick = std::max(schedulerTick, window.due);
    return !condition;
}

bool waitOnTask(Task* task, TickType_t ticks, const std::function<bool()>& condition) {
    const uint64_t length = std::max<uint64_t>(ticks, 1);
    task->wakeTick = waitsForEver(ticks, condition) ? kForever : schedulerTick + length;
    task->condition = condition;
    task->state = State::Waiting;
    handTurnTo(&loopTask);
    parkUntilTurn(task);
    task->condition = nullptr;
    return !condition || condition();
}

void runTask(Task* task) {
    parkUntilTurn(task);
    task->code(task->parameter);
    std::fprintf(stderr, "zepa: task \"%s\" returned from its function; it is deleted\n", task->name.c_str());
    task->state = State::Deleted;
    handTurnTo(&loopTask);
}

bool anyLiveTask() {
    return std::any_of(created.begin(), created.end(), [](const Task* task) { return task->state != State::Deleted; });
}

}  // namespace

bool waitFor(TickType_t ticks, const std::function<bool()>& condition) {
    if (conditionHolds(condition)) return true;
    if (condition && ticks == 0) return false;
    if (self != &loopTask) return waitOnTask(self, ticks, condition);
    if (!anyLiveTask()) return waitAlone(ticks, condition);
    return waitOnLoopTask(ticks, condition);
}

TickType_t currentTick() {
    return static_cast<TickType_t>(self == &loopTask ? std::max(loopTick, clockTick()) : schedulerTick);
}

Task* current() { return self; }

Task* start(Task* task) {
    if (self == &loopTask && !anyLiveTask()) loopTick = std::max(loopTick, clockTick());
    task->state = State::Waiting;
    task->wakeTick = self == &loopTask ? loopTick : schedulerTick;
    created.push_back(task);
    std::thread([task] {
        self = task;
        runTask(task);
    }).detach();
    return task;
}

void remove(Task* task) {
    task->state = State::Deleted;
    if (task != self) return;
    if (task == &loopTask) {
        for (;;) waitFor(portMAX_DELAY);
    }
    handTurnTo(&loopTask);
    parkUntilTurn(task);  // never given again
}

Task* find(const char* name) {
    if (loopTask.name == name) return &loopTask;
    for (Task* task : created) {
        if (task->state != State::Deleted && task->name == name) return task;
    }
    return nullptr;
}

UBaseType_t liveCount() {
    return static_cast<UBaseType_t>(
        1 + std::count_if(created.begin(), created.end(), [](const Task* task) { return task->state != State::Deleted; }));
}

}  // namespace zepa::tasks
