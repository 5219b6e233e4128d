// The IDF's SNTP client. On the host "synchronising" takes the host's clock
// (or, under virtual time, the virtual clock's fixed start) once WiFi is up.
#pragma once
#include <stdint.h>
#include <sys/time.h>

// Declares the SNTP client's settings, status and start/stop calls, which work on one state shared
// by the whole program. Server names and callback are normally set first, then esp_sntp_init()
// arms the client. Synchronisation itself happens inside a later read of the time or of
// sntp_get_sync_status().
typedef enum { SNTP_SYNC_STATUS_RESET, SNTP_SYNC_STATUS_COMPLETED, SNTP_SYNC_STATUS_IN_PROGRESS } sntp_sync_status_t;
typedef enum { SNTP_SYNC_MODE_IMMED, SNTP_SYNC_MODE_SMOOTH } sntp_sync_mode_t;
typedef enum { ESP_SNTP_OPMODE_POLL, ESP_SNTP_OPMODE_LISTENONLY } esp_sntp_operatingmode_t;
// The timeval belongs to the caller and lives just for the call, so a callback must copy what it
// wants to keep.
typedef void (*sntp_sync_time_cb_t)(struct timeval* tv);

#define SNTP_OPMODE_POLL ESP_SNTP_OPMODE_POLL
#define SNTP_OPMODE_LISTENONLY ESP_SNTP_OPMODE_LISTENONLY

void sntp_set_time_sync_notification_cb(sntp_sync_time_cb_t callback);
sntp_sync_status_t sntp_get_sync_status(void);
void sntp_set_sync_status(sntp_sync_status_t status);
void sntp_set_sync_mode(sntp_sync_mode_t mode);
sntp_sync_mode_t sntp_get_sync_mode(void);
void sntp_set_sync_interval(uint32_t intervalMs);
uint32_t sntp_get_sync_interval(void);
bool sntp_restart(void);
void esp_sntp_setoperatingmode(esp_sntp_operatingmode_t mode);
void esp_sntp_setservername(uint8_t index, const char* server);
const char* esp_sntp_getservername(uint8_t index);
void esp_sntp_init(void);
void esp_sntp_stop(void);
bool esp_sntp_enabled(void);
// Being macros, these also rename a sketch's own identifiers spelled this way after the include.
#define sntp_setoperatingmode esp_sntp_setoperatingmode
#define sntp_setservername esp_sntp_setservername
#define sntp_getservername esp_sntp_getservername
#define sntp_init esp_sntp_init
#define sntp_stop esp_sntp_stop
#define sntp_enabled esp_sntp_enabled
