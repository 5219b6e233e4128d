// WiFi on the host: the connection is the host's own network, reported as the
// board would report a station that joined an access point.
#include "WiFi.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdio>
#include <cstring>

#include "Arduino.h"
#include "esp_mac.h"
#include "host_socket.h"
#include "zepa.h"

// Simulates a station, an access point and a network scan on top of the host's own network.
// begin() only records a start time; no timer runs, so the connection is completed by whichever
// later call reaches status(), once 500 ms have passed and the runtime is not offline. Getters
// that go through isConnected() therefore move the state forward as well as read it. mode_,
// started_ and connected_ carry the station's state, and announce() runs the listeners' callbacks
// inside the call that caused the event.
WiFiClass WiFi;

namespace {

// Joining takes this long, as a board on a good access point takes about.
constexpr unsigned long kConnectDelayMs = 500;
constexpr int8_t kSignalDbm = -55;
constexpr int32_t kChannel = 6;
// The one network a scan finds.
constexpr char kScannedSsid[] = "ZEPA";
constexpr uint8_t kAccessPointBssid[6] = {0x02, 0x5A, 0x45, 0x50, 0x41, 0x01};
const IPAddress kSubnet(255, 255, 255, 0);
const IPAddress kLoopback(127, 0, 0, 1);

// The host's first IPv4 address that is up and not a loopback.
IPAddress hostAddress() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return kLoopback;
    // Loopback stands in when no interface qualifies, so a connected station on a host without a
    // network still reports a non-zero address.
    IPAddress found = kLoopback;
    for (ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const bool usable = entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET &&
                            (entry->ifa_flags & IFF_UP) && !(entry->ifa_flags & IFF_LOOPBACK);
        if (usable) {
            found = reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
            break;
        }
    }
    freeifaddrs(interfaces);
    return found;
}

String macText(const uint8_t* mac) {
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return String(text);
}

IPAddress withLastOctet(IPAddress address, uint8_t last) {
    address[3] = last;
    return address;
}

}  // namespace

wl_status_t WiFiClass::begin(const char* ssid, const char* passphrase, int32_t, const uint8_t*, bool connect) {
    if (!ssid || !*ssid) return WL_CONNECT_FAILED;
    ssid_ = ssid;
    passphrase_ = passphrase ? passphrase : "";
    // The station bit has to be set before begin() runs, since status() answers WL_NO_SHIELD
    // without it. Or-ing it in keeps an access point that is already on.
    if (!(mode_ & WIFI_MODE_STA)) mode(static_cast<wifi_mode_t>(mode_ | WIFI_MODE_STA));
    return connect ? begin() : status();
}

wl_status_t WiFiClass::begin() {
    if (ssid_.length() == 0) return WL_CONNECT_FAILED;
    connected_ = false;
    started_ = true;
    startedMs_ = millis();
    return status();
}

void WiFiClass::updateConnection() {
    if (!started_ || connected_ || zepa::offline() || millis() - startedMs_ < kConnectDelayMs) return;
    // Set before the callbacks run, so a listener that calls status() or localIP() sees the
    // finished connection and does not enter this step again.
    connected_ = true;
    announce(ARDUINO_EVENT_WIFI_STA_CONNECTED);
    announce(ARDUINO_EVENT_WIFI_STA_GOT_IP);
}

wl_status_t WiFiClass::status() {
    if (!(mode_ & WIFI_MODE_STA)) return WL_NO_SHIELD;
    if (!started_) return WL_IDLE_STATUS;
    updateConnection();
    if (connected_) return WL_CONNECTED;
    // Offline, the first 500 ms read as WL_DISCONNECTED and later calls as WL_NO_SSID_AVAIL; that
    // change ends the loop in waitForConnectResult() before a longer timeout is used up.
    return millis() - startedMs_ < kConnectDelayMs ? WL_DISCONNECTED : WL_NO_SSID_AVAIL;
}

bool WiFiClass::isConnected() { return status() == WL_CONNECTED; }

uint8_t WiFiClass::waitForConnectResult(unsigned long timeoutMs) {
    const unsigned long start = millis();
    while (status() == WL_DISCONNECTED && millis() - start < timeoutMs) delay(100);
    return status();
}

bool WiFiClass::config(IPAddress localIP, IPAddress, IPAddress, IPAddress, IPAddress) {
    staticIP_ = localIP;
    return true;
}

bool WiFiClass::reconnect() { return begin() != WL_CONNECT_FAILED; }

bool WiFiClass::disconnect(bool wifiOff, bool eraseAp) {
    const bool wasConnected = connected_;
    // The state is cleared first and the event comes last, so a listener may call reconnect()
    // without this method undoing the new attempt. wasConnected keeps the event from being sent
    // for a station that was not joined.
    started_ = false;
    connected_ = false;
    if (eraseAp) ssid_ = passphrase_ = "";
    if (wifiOff) mode(static_cast<wifi_mode_t>(mode_ & ~WIFI_MODE_STA));
    if (wasConnected) announce(ARDUINO_EVENT_WIFI_STA_DISCONNECTED);
    return true;
}

bool WiFiClass::setAutoReconnect(bool autoReconnect) {
    autoReconnect_ = autoReconnect;
    return true;
}

bool WiFiClass::setSleep(bool enabled) {
    sleep_ = enabled;
    return true;
}

bool WiFiClass::setTxPower(wifi_power_t power) {
    txPower_ = power;
    return true;
}

IPAddress WiFiClass::localIP() {
    if (!isConnected()) return IPAddress();
    return uint32_t(staticIP_) ? staticIP_ : hostAddress();
}

IPAddress WiFiClass::subnetMask() { return isConnected() ? kSubnet : IPAddress(); }
IPAddress WiFiClass::gatewayIP() { return isConnected() ? withLastOctet(localIP(), 1) : IPAddress(); }
IPAddress WiFiClass::dnsIP(uint8_t) { return gatewayIP(); }
IPAddress WiFiClass::broadcastIP() { return isConnected() ? withLastOctet(localIP(), 255) : IPAddress(); }

uint8_t* WiFiClass::macAddress(uint8_t* mac) {
    esp_read_mac(mac, ESP_MAC_WIFI_STA);
    return mac;
}

String WiFiClass::macAddress() {
    uint8_t mac[6];
    return macText(macAddress(mac));
}

String WiFiClass::SSID() const { return connected_ ? ssid_ : String(); }
String WiFiClass::psk() const { return connected_ ? passphrase_ : String(); }

uint8_t* WiFiClass::BSSID(uint8_t* bssid) {
    if (bssid) std::memcpy(bssid, kAccessPointBssid, sizeof kAccessPointBssid);
    return isConnected() ? const_cast<uint8_t*>(kAccessPointBssid) : nullptr;
}

String WiFiClass::BSSIDstr() { return isConnected() ? macText(kAccessPointBssid) : String(); }
int8_t WiFiClass::RSSI() { return isConnected() ? kSignalDbm : 0; }
int32_t WiFiClass::channel() { return isConnected() ? kChannel : 0; }

bool WiFiClass::setHostname(const char* name) {
    if (!name) return false;
    hostname_ = name;
    return true;
}

int WiFiClass::hostByName(const char* host, IPAddress& result) {
    return isConnected() && zepa::net::resolve(host, result) ? 1 : 0;
}

bool WiFiClass::mode(wifi_mode_t newMode) {
    if (newMode >= WIFI_MODE_MAX) return false;
    // Compared with the old mode_ before that is overwritten, so the start event is announced only
    // when the station goes from off to on.
    const bool stationStarts = (newMode & WIFI_MODE_STA) && !(mode_ & WIFI_MODE_STA);
    mode_ = newMode;
    if (stationStarts) announce(ARDUINO_EVENT_WIFI_STA_START);
    // Turning the station off also cancels a join in progress; after turning it on again a new
    // begin() is needed.
    if (!(newMode & WIFI_MODE_STA)) started_ = connected_ = false;
    return true;
}

bool WiFiClass::enableSTA(bool enable) {
    return mode(static_cast<wifi_mode_t>(enable ? mode_ | WIFI_MODE_STA : mode_ & ~WIFI_MODE_STA));
}

bool WiFiClass::enableAP(bool enable) {
    return mode(static_cast<wifi_mode_t>(enable ? mode_ | WIFI_MODE_AP : mode_ & ~WIFI_MODE_AP));
}

wifi_event_id_t WiFiClass::onEvent(WiFiEventCb callback, arduino_event_id_t event) {
    return callback ? onEvent(WiFiEventFuncCb(callback), event) : 0;
}

wifi_event_id_t WiFiClass::onEvent(WiFiEventFuncCb callback, arduino_event_id_t event) {
    if (!callback) return 0;
    listeners_.push_back({nextListener_, std::move(callback), event});
    return nextListener_++;
}

void WiFiClass::removeEvent(wifi_event_id_t id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->id == id) {
            listeners_.erase(it);
            return;
        }
    }
}

void WiFiClass::announce(arduino_event_id_t event) {
    // Iterating over a copy lets a callback add or remove listeners without invalidating the loop.
    // A listener removed during an event may still be called for that event.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        // A listener registered with ARDUINO_EVENT_MAX hears every event.
        if (listener.event == ARDUINO_EVENT_MAX || listener.event == event) listener.callback(event);
    }
}

int16_t WiFiClass::scanNetworks(bool async, bool, bool, uint32_t, uint8_t) {
    if (!(mode_ & WIFI_MODE_STA)) mode(static_cast<wifi_mode_t>(mode_ | WIFI_MODE_STA));
    // The scan finishes at once. An async caller still gets WIFI_SCAN_RUNNING and picks up the
    // count from scanComplete(); the count is stored before the event, so a listener can already
    // read the result.
    scanned_ = zepa::offline() ? 0 : 1;
    announce(ARDUINO_EVENT_WIFI_SCAN_DONE);
    return async ? WIFI_SCAN_RUNNING : scanned_;
}

int16_t WiFiClass::scanComplete() { return scanned_; }
void WiFiClass::scanDelete() { scanned_ = WIFI_SCAN_FAILED; }
// The indexed getters share this check: with one network found only index 0 passes, and after
// scanDelete() none does, as WIFI_SCAN_FAILED is negative.
String WiFiClass::SSID(uint8_t index) { return index < scanned_ ? String(kScannedSsid) : String(); }
wifi_auth_mode_t WiFiClass::encryptionType(uint8_t index) { return index < scanned_ ? WIFI_AUTH_WPA2_PSK : WIFI_AUTH_OPEN; }
int32_t WiFiClass::RSSI(uint8_t index) { return index < scanned_ ? kSignalDbm : 0; }
uint8_t* WiFiClass::BSSID(uint8_t index) { return index < scanned_ ? const_cast<uint8_t*>(kAccessPointBssid) : nullptr; }
String WiFiClass::BSSIDstr(uint8_t index) { return index < scanned_ ? macText(kAccessPointBssid) : String(); }
int32_t WiFiClass::channel(uint8_t index) { return index < scanned_ ? kChannel : 0; }

bool WiFiClass::softAP(const char* ssid, const char*, int, int, int, bool) {
    if (!ssid || !*ssid) return false;
    apSsid_ = ssid;
    enableAP(true);
    announce(ARDUINO_EVENT_WIFI_AP_START);
    return true;
}

bool WiFiClass::softAPConfig(IPAddress localIP, IPAddress, IPAddress, IPAddress) {
    apIP_ = localIP;
    return true;
}

bool WiFiClass::softAPdisconnect(bool wifiOff) {
    apSsid_ = "";
    if (wifiOff) enableAP(false);
    announce(ARDUINO_EVENT_WIFI_AP_STOP);
    return true;
}

IPAddress WiFiClass::softAPBroadcastIP() { return withLastOctet(apIP_, 255); }
IPAddress WiFiClass::softAPNetworkID() { return withLastOctet(apIP_, 0); }

String WiFiClass::softAPmacAddress() {
    uint8_t mac[6];
    esp_read_mac(mac, ESP_MAC_WIFI_SOFTAP);
    return macText(mac);
}
