// loop() hands "button presses" to a worker task through a binary semaphore
// and pokes it with notifications; the worker counts under a mutex.
SemaphoreHandle_t pressed;
SemaphoreHandle_t counterLock;
TaskHandle_t worker;
int handled = 0;
int round_ = 0;

void workerTask(void*) {
  for (;;) {
    if (xSemaphoreTake(pressed, pdMS_TO_TICKS(250)) == pdTRUE) {
      xSemaphoreTake(counterLock, portMAX_DELAY);
      handled++;
      Serial.printf("worker handled %d\n", handled);
      xSemaphoreGive(counterLock);
    } else {
      Serial.println("worker timeout");
    }
    const uint32_t notes = ulTaskNotifyTake(pdTRUE, 0);
    if (notes) Serial.printf("worker notified %u\n", (unsigned)notes);
  }
}

void setup() {
  Serial.begin(115200);
  pressed = xSemaphoreCreateBinary();
  counterLock = xSemaphoreCreateMutex();
  xTaskCreate(workerTask, "worker", 4096, NULL, 2, &worker);
}

void loop() {
  if (round_ < 3) {
    xSemaphoreGive(pressed);
    Serial.printf("loop gave %d\n", round_);
  }
  if (round_ == 1) {
    xTaskNotifyGive(worker);
    xTaskNotifyGive(worker);
  }
  if (round_ == 5) {
    Serial.printf("count %u, holder %s, tasks %u\n", (unsigned)uxSemaphoreGetCount(pressed),
                  xSemaphoreGetMutexHolder(counterLock) ? "someone" : "none", (unsigned)uxTaskGetNumberOfTasks());
    Serial.println("end");
    vTaskDelete(worker);
    vTaskDelete(NULL);
  }
  round_++;
  delay(100);
}
