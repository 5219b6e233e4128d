// FreeRTOS queues, semaphores and mutexes. A semaphore is a queue of empty
// items; a mutex remembers the task that holds it.
#include <cstring>
#include <deque>
#include <vector>

#include "freertos/queue.h"
#include "freertos/semphr.h"
#include "task_scheduler.h"

// There is no lock because only the task that has the turn touches a queue, and turns change only
// inside a wait. The number of items never exceeds length: send() checks for space first and
// createSemaphore() caps its initial fill.
struct QueueDefinition {
    UBaseType_t length = 0;
    UBaseType_t itemSize = 0;
    std::deque<std::vector<uint8_t>> items;
    TaskHandle_t holder = nullptr;  // a mutex's holder
    UBaseType_t recursion = 0;      // a recursive mutex's extra takes
};

namespace {

enum class Position { Back, Front };

// The queue keeps its own copy of the bytes, so the sender may reuse its buffer as soon as the
// send returns. An item size of 0 gives an empty vector, which still counts as one item.
std::vector<uint8_t> copyItem(const QueueDefinition* queue, const void* item) {
    const auto* bytes = static_cast<const uint8_t*>(item);
    return queue->itemSize && bytes ? std::vector<uint8_t>(bytes, bytes + queue->itemSize) : std::vector<uint8_t>();
}

bool hasSpace(const QueueDefinition* queue) { return queue->items.size() < queue->length; }

bool hasItem(const QueueDefinition* queue) { return !queue->items.empty(); }

BaseType_t send(QueueDefinition* queue, const void* item, TickType_t ticksToWait, Position position) {
    // The null test must come first, as the condition reads the queue. waitFor() tests the
    // condition before it waits, so 0 ticks means a single try. Once it returns true no other task
    // gets a turn before the push, so the space found is still there.
    if (!queue || !zepa::tasks::waitFor(ticksToWait, [queue] { return hasSpace(queue); })) return errQUEUE_FULL;
    if (position == Position::Front) {
        queue->items.push_front(copyItem(queue, item));
    } else {
        queue->items.push_back(copyItem(queue, item));
    }
    return pdPASS;
}

// Shared by receive, peek and the semaphore takes. A null buffer skips the copy, which is what a
// semaphore take passes; with remove false the item stays queued.
BaseType_t take(QueueDefinition* queue, void* buffer, TickType_t ticksToWait, bool remove) {
    if (!queue || !zepa::tasks::waitFor(ticksToWait, [queue] { return hasItem(queue); })) return errQUEUE_EMPTY;
    if (buffer && queue->itemSize) std::memcpy(buffer, queue->items.front().data(), queue->itemSize);
    if (remove) queue->items.pop_front();
    return pdPASS;
}

QueueDefinition* createSemaphore(UBaseType_t maxCount, UBaseType_t initialCount) {
    QueueDefinition* semaphore = xQueueCreate(maxCount, 0);
    if (!semaphore) return nullptr;
    // The count of a semaphore is simply its number of items, so the initial count is capped at
    // the maximum: a maximum of 3 with an initial count of 5 starts at 3.
    for (UBaseType_t i = 0; i < initialCount && i < maxCount; ++i) semaphore->items.emplace_back();
    return semaphore;
}

}  // namespace

QueueHandle_t xQueueCreate(UBaseType_t length, UBaseType_t itemSize) {
    // A queue without room could never complete a send, so none is made; createSemaphore() passes
    // the null on.
    if (length == 0) return nullptr;
    auto* queue = new QueueDefinition;
    queue->length = length;
    queue->itemSize = itemSize;
    return queue;
}

void vQueueDelete(QueueHandle_t queue) { delete queue; }

BaseType_t xQueueSend(QueueHandle_t queue, const void* item, TickType_t ticksToWait) {
    return send(queue, item, ticksToWait, Position::Back);
}

BaseType_t xQueueSendToBack(QueueHandle_t queue, const void* item, TickType_t ticksToWait) {
    return send(queue, item, ticksToWait, Position::Back);
}

BaseType_t xQueueSendToFront(QueueHandle_t queue, const void* item, TickType_t ticksToWait) {
    return send(queue, item, ticksToWait, Position::Front);
}

BaseType_t xQueueOverwrite(QueueHandle_t queue, const void* item) {
    if (!queue) return pdFAIL;
    // Emptying first guarantees space, as length is at least 1, so the send below succeeds without
    // waiting.
    queue->items.clear();
    return send(queue, item, 0, Position::Back);
}

BaseType_t xQueueReceive(QueueHandle_t queue, void* buffer, TickType_t ticksToWait) {
    return take(queue, buffer, ticksToWait, true);
}

BaseType_t xQueuePeek(QueueHandle_t queue, void* buffer, TickType_t ticksToWait) {
    return take(queue, buffer, ticksToWait, false);
}

UBaseType_t uxQueueMessagesWaiting(QueueHandle_t queue) {
    return queue ? static_cast<UBaseType_t>(queue->items.size()) : 0;
}

UBaseType_t uxQueueSpacesAvailable(QueueHandle_t queue) {
    // Cannot wrap below zero, as the items never outnumber length.
    return queue ? queue->length - uxQueueMessagesWaiting(queue) : 0;
}

BaseType_t xQueueReset(QueueHandle_t queue) {
    if (queue) queue->items.clear();
    return pdPASS;
}

// Starts empty, so the first take waits until somebody gives.
SemaphoreHandle_t xSemaphoreCreateBinary() { return createSemaphore(1, 0); }

SemaphoreHandle_t xSemaphoreCreateCounting(UBaseType_t maxCount, UBaseType_t initialCount) {
    return createSemaphore(maxCount, initialCount);
}

// Starts with its one item present, so the first take succeeds at once.
SemaphoreHandle_t xSemaphoreCreateMutex() { return createSemaphore(1, 1); }

// The same queue as a plain mutex; nesting is handled by the recursive take and give, which must
// be used as a pair.
SemaphoreHandle_t xSemaphoreCreateRecursiveMutex() { return createSemaphore(1, 1); }

BaseType_t xSemaphoreTake(SemaphoreHandle_t semaphore, TickType_t ticksToWait) {
    if (take(semaphore, nullptr, ticksToWait, true) != pdPASS) return pdFALSE;
    // Set only after the take has succeeded, as during the wait the semaphore may still belong to
    // another task. The recursive calls rely on it to recognise their owner.
    semaphore->holder = xTaskGetCurrentTaskHandle();
    return pdTRUE;
}

BaseType_t xSemaphoreGive(SemaphoreHandle_t semaphore) {
    // Never waits. Giving a semaphore already at its maximum returns pdFALSE and leaves the holder
    // as it was.
    if (send(semaphore, nullptr, 0, Position::Back) != pdPASS) return pdFALSE;
    semaphore->holder = nullptr;
    return pdTRUE;
}

BaseType_t xSemaphoreTakeRecursive(SemaphoreHandle_t mutex, TickType_t ticksToWait) {
    // A nested take by the holder must not reach the queue: its only item is already out, so the
    // task would wait for itself.
    if (mutex && mutex->holder == xTaskGetCurrentTaskHandle()) {
        ++mutex->recursion;
        return pdTRUE;
    }
    return xSemaphoreTake(mutex, ticksToWait);
}

BaseType_t xSemaphoreGiveRecursive(SemaphoreHandle_t mutex) {
    // Only the holder may give, and each take needs its own give. After three nested takes
    // recursion is 2: two gives count it down to 0, and the third puts the item back and clears
    // the holder.
    if (!mutex || mutex->holder != xTaskGetCurrentTaskHandle()) return pdFALSE;
    if (mutex->recursion > 0) {
        --mutex->recursion;
        return pdTRUE;
    }
    return xSemaphoreGive(mutex);
}

UBaseType_t uxSemaphoreGetCount(SemaphoreHandle_t semaphore) { return uxQueueMessagesWaiting(semaphore); }

TaskHandle_t xSemaphoreGetMutexHolder(SemaphoreHandle_t mutex) { return mutex ? mutex->holder : nullptr; }
