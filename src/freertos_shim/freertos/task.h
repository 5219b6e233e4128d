// FreeRTOS tasks. Each task runs on a thread of its own, but only one of the
// sketch's tasks (loop() included) runs at a time: the others wait for their
// turn, which comes at the running one's next wait. Priorities and cores are
// recorded but do not change the order of turns.
#pragma once
#include "FreeRTOS.h"

typedef struct tskTaskControlBlock* TaskHandle_t;

typedef enum { eRunning = 0, eReady, eBlocked, eSuspended, eDeleted, eInvalid } eTaskState;
typedef enum { eNoAction = 0, eSetBits, eIncrement, eSetValueWithOverwrite, eSetValueWithoutOverwrite } eNotifyAction;

#define tskIDLE_PRIORITY ((UBaseType_t)0U)
#define tskNO_AFFINITY ((BaseType_t)0x7FFFFFFF)

BaseType_t xTaskCreate(TaskFunction_t code, const char* name, uint32_t stackDepth, void* parameters,
                       UBaseType_t priority, TaskHandle_t* createdTask);
BaseType_t xTaskCreatePinnedToCore(TaskFunction_t code, const char* name, uint32_t stackDepth, void* parameters,
                                   UBaseType_t priority, TaskHandle_t* createdTask, BaseType_t coreId);
void vTaskDelete(TaskHandle_t task);
void vTaskDelay(TickType_t ticks);
void vTaskDelayUntil(TickType_t* previousWakeTime, TickType_t increment);
BaseType_t xTaskDelayUntil(TickType_t* previousWakeTime, TickType_t increment);
void vTaskSuspend(TaskHandle_t task);
void vTaskResume(TaskHandle_t task);
eTaskState eTaskGetState(TaskHandle_t task);
TickType_t xTaskGetTickCount();
TickType_t xTaskGetTickCountFromISR();
TaskHandle_t xTaskGetCurrentTaskHandle();
TaskHandle_t xTaskGetHandle(const char* name);
char* pcTaskGetName(TaskHandle_t task);
#define pcTaskGetTaskName pcTaskGetName
UBaseType_t uxTaskPriorityGet(TaskHandle_t task);
void vTaskPrioritySet(TaskHandle_t task, UBaseType_t priority);
UBaseType_t uxTaskGetStackHighWaterMark(TaskHandle_t task);
UBaseType_t uxTaskGetNumberOfTasks();
BaseType_t xTaskGetAffinity(TaskHandle_t task);
BaseType_t xPortGetCoreID();

// Direct-to-task notifications (index 0).
BaseType_t xTaskGenericNotify(TaskHandle_t task, uint32_t value, eNotifyAction action, uint32_t* previousValue);
#define xTaskNotify(task, value, action) xTaskGenericNotify((task), (value), (action), NULL)
#define xTaskNotifyAndQuery(task, value, action, previous) xTaskGenericNotify((task), (value), (action), (previous))
#define xTaskNotifyGive(task) xTaskGenericNotify((task), 0, eIncrement, NULL)
#define xTaskNotifyFromISR(task, value, action, woken) xTaskGenericNotify((task), (value), (action), NULL)
#define vTaskNotifyGiveFromISR(task, woken) ((void)xTaskGenericNotify((task), 0, eIncrement, NULL))
uint32_t ulTaskNotifyTake(BaseType_t clearCountOnExit, TickType_t ticksToWait);
BaseType_t xTaskNotifyWait(uint32_t bitsToClearOnEntry, uint32_t bitsToClearOnExit, uint32_t* notificationValue,
                           TickType_t ticksToWait);

// Gives the turn to the other tasks; the caller continues at the next tick.
void vTaskYield();
#define taskYIELD() vTaskYield()
#define portYIELD() vTaskYield()
