// The FreeRTOS task calls on the turn-taking scheduler.
#include <cstring>

#include "Arduino.h"
#include "task_scheduler.h"

namespace {

using Task = tskTaskControlBlock;

// These calls work on the scheduler's control blocks: a handle is a pointer to one, and orCurrent
// turns a null handle into the caller's own block. Creation fills a block and hands it to the
// scheduler. Delays, self-suspension and notification waits all end in waitFor, the last two with
// a condition on the block's fields that another task's call makes true. The fields carry no lock,
// which relies on one task holding the turn at a time, so a new blocking call must wait through
// waitFor too.
Task* orCurrent(TaskHandle_t task) { return task ? task : zepa::tasks::current(); }

}  // namespace

BaseType_t xTaskCreatePinnedToCore(TaskFunction_t code, const char* name, uint32_t stackDepth, void* parameters,
                                   UBaseType_t priority, TaskHandle_t* createdTask, BaseType_t coreId) {
    if (!code) return errCOULD_NOT_ALLOCATE_REQUIRED_MEMORY;
    Task* task = new Task;
    // A std::string must not be built from a null pointer, so an unnamed task gets an empty name.
    task->name = name ? name : "";
    task->code = code;
    task->parameter = parameters;
    task->priority = priority;
    task->core = coreId;
    task->stackDepth = stackDepth;
    zepa::tasks::start(task);
    if (createdTask) *createdTask = task;
    return pdPASS;
}

BaseType_t xTaskCreate(TaskFunction_t code, const char* name, uint32_t stackDepth, void* parameters,
                       UBaseType_t priority, TaskHandle_t* createdTask) {
    return xTaskCreatePinnedToCore(code, name, stackDepth, parameters, priority, createdTask, tskNO_AFFINITY);
}

void vTaskDelete(TaskHandle_t task) { zepa::tasks::remove(orCurrent(task)); }

void vTaskDelay(TickType_t ticks) { zepa::tasks::waitFor(ticks); }

void vTaskYield() { zepa::tasks::waitFor(0); }

BaseType_t xTaskDelayUntil(TickType_t* previousWakeTime, TickType_t increment) {
    const TickType_t wake = *previousWakeTime + increment;
    const TickType_t now = zepa::tasks::currentTick();
    *previousWakeTime = wake;
    // The signed difference survives a wrap of the tick counter: wake 5 and now 0xFFFFFFFB give
    // 10, still ahead. With a previous wake of 100 and an increment of 20, a call at 105 waits 15
    // ticks; one at 125 gets -5 and returns pdFALSE at once, yet the stored time still moves to
    // 120, which keeps the rhythm from drifting.
    const bool late = static_cast<int32_t>(wake - now) <= 0;
    if (!late) zepa::tasks::waitFor(wake - now);
    return late ? pdFALSE : pdTRUE;
}

void vTaskDelayUntil(TickType_t* previousWakeTime, TickType_t increment) {
    xTaskDelayUntil(previousWakeTime, increment);
}

void vTaskSuspend(TaskHandle_t handle) {
    Task* task = orCurrent(handle);
    task->suspended = true;
    // Only a task that suspends itself waits here, without a time limit, until vTaskResume clears
    // the flag.
    if (task == zepa::tasks::current()) zepa::tasks::waitFor(portMAX_DELAY, [task] { return !task->suspended; });
}

void vTaskResume(TaskHandle_t task) {
    if (task) task->suspended = false;
}

eTaskState eTaskGetState(TaskHandle_t handle) {
    Task* task = orCurrent(handle);
    if (task == zepa::tasks::current()) return eRunning;
    // Deleted comes before suspended, as a deleted task may still carry the flag, and suspended
    // before Waiting, as a self-suspended task sits in a wait.
    if (task->state == Task::State::Deleted) return eDeleted;
    if (task->suspended) return eSuspended;
    return task->state == Task::State::Waiting ? eBlocked : eReady;
}

TickType_t xTaskGetTickCount() { return zepa::tasks::currentTick(); }

TickType_t xTaskGetTickCountFromISR() { return zepa::tasks::currentTick(); }

TaskHandle_t xTaskGetCurrentTaskHandle() { return zepa::tasks::current(); }

TaskHandle_t xTaskGetHandle(const char* name) { return name ? zepa::tasks::find(name) : nullptr; }

char* pcTaskGetName(TaskHandle_t task) { return orCurrent(task)->name.data(); }

UBaseType_t uxTaskPriorityGet(TaskHandle_t task) { return orCurrent(task)->priority; }

void vTaskPrioritySet(TaskHandle_t task, UBaseType_t priority) { orCurrent(task)->priority = priority; }

// The host's stacks are far larger than the board's; a task never comes near its end.
UBaseType_t uxTaskGetStackHighWaterMark(TaskHandle_t task) { return orCurrent(task)->stackDepth; }

UBaseType_t uxTaskGetNumberOfTasks() { return zepa::tasks::liveCount(); }

BaseType_t xTaskGetAffinity(TaskHandle_t task) { return orCurrent(task)->core; }

BaseType_t xPortGetCoreID() {
    const BaseType_t core = zepa::tasks::current()->core;
    return core == tskNO_AFFINITY ? 0 : core;
}

BaseType_t xTaskGenericNotify(TaskHandle_t handle, uint32_t value, eNotifyAction action, uint32_t* previousValue) {
    Task* task = orCurrent(handle);
    if (previousValue) *previousValue = task->notificationValue;
    const bool wasPending = task->notificationPending;
    switch (action) {
        case eNoAction: break;
        case eSetBits: task->notificationValue |= value; break;
        case eIncrement: ++task->notificationValue; break;
        case eSetValueWithOverwrite: task->notificationValue = value; break;
        case eSetValueWithoutOverwrite:
            // A refused value leaves both the old value and the pending mark in place.
            if (wasPending) return pdFAIL;
            task->notificationValue = value;
            break;
    }
    // Even eNoAction sets this, which wakes xTaskNotifyWait; ulTaskNotifyTake looks at the value
    // instead and needs it to be non-zero.
    task->notificationPending = true;
    return pdPASS;
}

uint32_t ulTaskNotifyTake(BaseType_t clearCountOnExit, TickType_t ticksToWait) {
    Task* task = zepa::tasks::current();
    zepa::tasks::waitFor(ticksToWait, [task] { return task->notificationValue != 0; });
    const uint32_t value = task->notificationValue;
    // A value of 3 is returned as 3 and left at 2, or at 0 when clearing. After a timeout the
    // value is 0, and the test keeps 0 - 1 from wrapping.
    if (value != 0) task->notificationValue = clearCountOnExit ? 0 : value - 1;
    task->notificationPending = false;
    return value;
}

BaseType_t xTaskNotifyWait(uint32_t bitsToClearOnEntry, uint32_t bitsToClearOnExit, uint32_t* notificationValue,
                           TickType_t ticksToWait) {
    Task* task = zepa::tasks::current();
    // Bits that arrived before the call are kept; only a stale value is cleared on entry.
    if (!task->notificationPending) task->notificationValue &= ~bitsToClearOnEntry;
    const bool arrived = zepa::tasks::waitFor(ticksToWait, [task] { return task->notificationPending; });
    // Copied before the exit mask is applied, so the caller sees the bits about to be cleared:
    // value 6 with mask 2 reports 6 and leaves 4.
    if (notificationValue) *notificationValue = task->notificationValue;
    if (!arrived) return pdFALSE;
    task->notificationValue &= ~bitsToClearOnExit;
    task->notificationPending = false;
    return pdTRUE;
}
