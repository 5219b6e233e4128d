// FreeRTOS queues: fixed-size items copied in and out, with timed waits that
// give the turn to the other tasks.
#pragma once
#include "FreeRTOS.h"

// The struct is only declared here, so callers can hold and pass the handle but not reach into the
// queue.
typedef struct QueueDefinition* QueueHandle_t;
typedef QueueHandle_t xQueueHandle;

// A length of 0 yields a null handle; itemSize may be 0, which is how semaphores are made.
QueueHandle_t xQueueCreate(UBaseType_t length, UBaseType_t itemSize);
void vQueueDelete(QueueHandle_t queue);
BaseType_t xQueueSend(QueueHandle_t queue, const void* item, TickType_t ticksToWait);
BaseType_t xQueueSendToBack(QueueHandle_t queue, const void* item, TickType_t ticksToWait);
BaseType_t xQueueSendToFront(QueueHandle_t queue, const void* item, TickType_t ticksToWait);
// Drops everything queued, not just one item, then adds the new one; hence it needs no wait time.
BaseType_t xQueueOverwrite(QueueHandle_t queue, const void* item);
BaseType_t xQueueReceive(QueueHandle_t queue, void* buffer, TickType_t ticksToWait);
// Like a receive, but the item stays at the front for the next reader.
BaseType_t xQueuePeek(QueueHandle_t queue, void* buffer, TickType_t ticksToWait);
UBaseType_t uxQueueMessagesWaiting(QueueHandle_t queue);
UBaseType_t uxQueueSpacesAvailable(QueueHandle_t queue);
BaseType_t xQueueReset(QueueHandle_t queue);

// From an interrupt: never waits.
#define xQueueSendFromISR(queue, item, woken) xQueueSend((queue), (item), 0)
// The woken argument is dropped unevaluated, so the caller's flag keeps the value it had.
#define xQueueSendToBackFromISR(queue, item, woken) xQueueSendToBack((queue), (item), 0)
#define xQueueSendToFrontFromISR(queue, item, woken) xQueueSendToFront((queue), (item), 0)
#define xQueueOverwriteFromISR(queue, item, woken) xQueueOverwrite((queue), (item))
#define xQueueReceiveFromISR(queue, buffer, woken) xQueueReceive((queue), (buffer), 0)
#define uxQueueMessagesWaitingFromISR(queue) uxQueueMessagesWaiting(queue)
