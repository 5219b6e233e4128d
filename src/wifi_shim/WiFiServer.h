// WiFiServer: a listening TCP socket on the host. Ports below 1024 listen on
// the port shifted by the runtime's port offset, announced when it starts.
#pragma once
#include "IPAddress.h"
#include "Server.h"
#include "WiFiClient.h"

class WiFiServer : public Server {
public:
    explicit WiFiServer(uint16_t port = 80, uint8_t maxClients = 4) : port_(port), maxClients_(maxClients) {}
    WiFiServer(const IPAddress& address, uint16_t port = 80, uint8_t maxClients = 4)
        : address_(address), port_(port), maxClients_(maxClients) {}
    ~WiFiServer() override { end(); }
    WiFiServer(const WiFiServer&) = delete;
    WiFiServer& operator=(const WiFiServer&) = delete;

    void begin(uint16_t port = 0) override;
    void begin(uint16_t port, int reuseEnable);
    // The next waiting connection, or a client that is not connected.
    WiFiClient accept();
    WiFiClient available() { return accept(); }
    bool hasClient();
    void setNoDelay(bool noDelay) { noDelay_ = noDelay; }
    bool getNoDelay() const { return noDelay_; }
    void end();
    void close() { end(); }
    void stop() { end(); }
    operator bool() const { return fd_ >= 0; }
    size_t write(uint8_t) override { return 0; }
    using Print::write;
    // The port the host listens on.
    uint16_t hostPort() const { return hostPort_; }
    uint16_t port() const { return port_; }

private:
    IPAddress address_;
    uint16_t port_;
    uint16_t hostPort_ = 0;
    uint8_t maxClients_;
    bool noDelay_ = false;
    int fd_ = -1;
};
