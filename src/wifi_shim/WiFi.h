// WiFi: the station, access point and scan calls of the ESP32's WiFi library,
// on the host's network. begin() "connects" after a short fixed delay (never
// with --offline); scanning finds one simulated network.
#pragma once
#include <functional>
#include <vector>

#include "IPAddress.h"
#include "Print.h"
#include "WString.h"
#include "WiFiClient.h"
#include "WiFiServer.h"
#include "WiFiType.h"
#include "WiFiUdp.h"

// Presents the host's network as an ESP32 radio through one shared object, WiFi, which holds the
// mode, the names, the connection state and the event listeners. A sketch calls begin and then
// asks for the status, since the connection comes up only after a delay. Listeners are registered
// with onEvent and dropped by the id it returns. Scan results are read by index, and the access
// point calls keep their own name and address but share the hostname with the station.
typedef std::function<void(arduino_event_id_t event)> WiFiEventFuncCb;

// Both codes are negative because they share the int16_t result with the number of networks found,
// which is 0 or more.
#define WIFI_SCAN_RUNNING (-1)
#define WIFI_SCAN_FAILED (-2)

class WiFiClass {
public:
    // Station.
    wl_status_t begin(const char* ssid, const char* passphrase = nullptr, int32_t channel = 0,
                      const uint8_t* bssid = nullptr, bool connect = true);
    wl_status_t begin(const String& ssid, const String& passphrase = String(), int32_t channel = 0,
                      const uint8_t* bssid = nullptr, bool connect = true) {
        // The pointers from c_str() belong to the caller's strings, so the begin called here must
        // copy whatever has to outlast the call.
        return begin(ssid.c_str(), passphrase.c_str(), channel, bssid, connect);
    }
    wl_status_t begin();
    bool config(IPAddress localIP, IPAddress gateway = IPAddress(), IPAddress subnet = IPAddress(),
                IPAddress dns1 = IPAddress(), IPAddress dns2 = IPAddress());
    bool reconnect();
    bool disconnect(bool wifiOff = false, bool eraseAp = false);
    bool isConnected();
    wl_status_t status();
    uint8_t waitForConnectResult(unsigned long timeoutMs = 60000);
    bool setAutoReconnect(bool autoReconnect);
    bool getAutoReconnect() const { return autoReconnect_; }
    // The argument is ignored and has no effect on autoReconnect_, which setAutoReconnect covers.
    bool setAutoConnect(bool) { return true; }
    bool setSleep(bool enabled);
    bool getSleep() const { return sleep_; }
    bool setTxPower(wifi_power_t power);
    wifi_power_t getTxPower() const { return txPower_; }
    IPAddress localIP();
    IPAddress subnetMask();
    IPAddress gatewayIP();
    IPAddress dnsIP(uint8_t index = 0);
    IPAddress broadcastIP();
    String macAddress();
    uint8_t* macAddress(uint8_t* mac);
    String SSID() const;
    String psk() const;
    String BSSIDstr();
    uint8_t* BSSID(uint8_t* bssid = nullptr);
    int8_t RSSI();
    int32_t channel();
    bool setHostname(const char* name);
    const char* getHostname() const { return hostname_.c_str(); }
    int hostByName(const char* host, IPAddress& result);

    // Mode and events.
    bool mode(wifi_mode_t mode);
    wifi_mode_t getMode() const { return mode_; }
    bool enableSTA(bool enable);
    bool enableAP(bool enable);
    wifi_event_id_t onEvent(WiFiEventCb callback, arduino_event_id_t event = ARDUINO_EVENT_MAX);
    // Taking a std::function lets a lambda with captures be registered, which a plain function
    // pointer cannot hold.
    wifi_event_id_t onEvent(WiFiEventFuncCb callback, arduino_event_id_t event = ARDUINO_EVENT_MAX);
    void removeEvent(wifi_event_id_t id);

    // Scanning: one simulated network.
    int16_t scanNetworks(bool async = false, bool showHidden = false, bool passive = false,
                         uint32_t maxMsPerChannel = 300, uint8_t channel = 0);
    int16_t scanComplete();
    void scanDelete();
    // With an index, these overloads describe a scan result; the ones without it describe the
    // station's own network.
    String SSID(uint8_t index);
    wifi_auth_mode_t encryptionType(uint8_t index);
    int32_t RSSI(uint8_t index);
    uint8_t* BSSID(uint8_t index);
    String BSSIDstr(uint8_t index);
    int32_t channel(uint8_t index);

    // Access point: accepted, with the ESP32's default addresses.
    bool softAP(const char* ssid, const char* passphrase = nullptr, int channel = 1, int hidden = 0,
                int maxConnections = 4, bool ftmResponder = false);
    bool softAPConfig(IPAddress localIP, IPAddress gateway, IPAddress subnet, IPAddress dhcpStart = IPAddress());
    bool softAPdisconnect(bool wifiOff = false);
    uint8_t softAPgetStationNum() { return 0; }
    IPAddress softAPIP() { return apIP_; }
    IPAddress softAPBroadcastIP();
    IPAddress softAPNetworkID();
    uint8_t softAPSubnetCIDR() { return 24; }
    String softAPmacAddress();
    const char* softAPgetHostname() const { return hostname_.c_str(); }
    // The access point has no hostname of its own: both getters read hostname_, so a name set for
    // one side shows on the other.
    bool softAPsetHostname(const char* name) { return setHostname(name); }
    String softAPSSID() const { return apSsid_; }

private:
    // The id identifies a listener because its position in listeners_ does not last: erasing an
    // element moves the later ones down.
    struct Listener {
        wifi_event_id_t id;
        WiFiEventFuncCb callback;
        arduino_event_id_t event;
    };
    void announce(arduino_event_id_t event);
    void updateConnection();

    wifi_mode_t mode_ = WIFI_MODE_NULL;
    String ssid_;
    String passphrase_;
    String hostname_ = "esp32-arduino";
    String apSsid_;
    // Kept apart from connected_ because an attempt that has begun is not yet a connection during
    // the delay.
    bool started_ = false;
    bool connected_ = false;
    unsigned long startedMs_ = 0;
    bool autoReconnect_ = true;
    bool sleep_ = true;
    wifi_power_t txPower_ = WIFI_POWER_19_5dBm;
    IPAddress staticIP_;
    // softAPIP() returns this default even before an access point has been set up.
    IPAddress apIP_ = IPAddress(192, 168, 4, 1);
    // The initial -2 equals WIFI_SCAN_FAILED, so there is no count of networks before the first
    // scan.
    int16_t scanned_ = -2;
    std::vector<Listener> listeners_;
    wifi_event_id_t nextListener_ = 1;
};

extern WiFiClass WiFi;
