// A sensor task feeds a queue, a blink task keeps time, and loop() reports
// what arrived: the way sketches split work between tasks on the ESP32.
QueueHandle_t readings;
TaskHandle_t sensorHandle;
TaskHandle_t blinkHandle;
int loops = 0;

void sensorTask(void*) {
  const TickType_t first = xTaskGetTickCount();
  for (;;) {
    const int tick = xTaskGetTickCount() - first;
    xQueueSend(readings, &tick, portMAX_DELAY);
    Serial.printf("sensor %d\n", tick);
    vTaskDelay(pdMS_TO_TICKS(30));
  }
}

void blinkTask(void*) {
  TickType_t wake = xTaskGetTickCount();
  const TickType_t first = wake;
  for (;;) {
    Serial.printf("blink %u\n", (unsigned)(wake - first));
    vTaskDelayUntil(&wake, pdMS_TO_TICKS(50));
  }
}

void setup() {
  Serial.begin(115200);
  readings = xQueueCreate(4, sizeof(int));
  xTaskCreatePinnedToCore(sensorTask, "sensor", 4096, NULL, 1, &sensorHandle, 0);
  xTaskCreate(blinkTask, "blink", 2048, NULL, 1, &blinkHandle);
}

void loop() {
  int reading;
  int count = 0;
  while (xQueueReceive(readings, &reading, 0) == pdTRUE) count++;
  Serial.printf("loop %d got %d\n", loops, count);
  if (++loops == 6) {
    vTaskDelete(sensorHandle);
    vTaskDelete(blinkHandle);
    Serial.println("end");
    vTaskDelete(NULL);
  }
  delay(100);
}
