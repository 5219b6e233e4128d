// WiFiClient: a TCP connection on a host socket. Copies share the connection,
// as on the ESP32. Timeouts are in milliseconds (Stream's setTimeout) and
// count host time.
#pragma once
#include <memory>

#include "Client.h"
#include "pgmspace.h"
#include "IPAddress.h"

namespace zepa::net {
class Transport;
}

class WiFiClient : public Client {
public:
    WiFiClient() = default;
    ~WiFiClient() override = default;

    int connect(IPAddress ip, uint16_t port) override;
    int connect(IPAddress ip, uint16_t port, int32_t timeoutMs);
    int connect(const char* host, uint16_t port) override;
    int connect(const char* host, uint16_t port, int32_t timeoutMs);
    size_t write(uint8_t c) override;
    size_t write(const uint8_t* buffer, size_t size) override;
    size_t write_P(PGM_P buffer, size_t size) { return write(reinterpret_cast<const uint8_t*>(buffer), size); }
    size_t write(Stream& stream);
    int available() override;
    int read() override;
    int read(uint8_t* buffer, size_t size) override;
    int read(char* buffer, size_t size) { return read(reinterpret_cast<uint8_t*>(buffer), size); }
    int peek() override;
    void flush() override {}
    void clear();
    void stop() override;
    uint8_t connected() override;
    operator bool() override { return connected(); }
    bool operator==(const WiFiClient& other) const { return transport_ == other.transport_; }
    bool operator!=(const WiFiClient& other) const { return !(*this == other); }
    using Print::write;

    int fd() const;
    int setNoDelay(bool noDelay);
    bool getNoDelay();
    void setConnectionTimeout(uint32_t timeoutMs) { connectTimeoutMs_ = timeoutMs; }
    IPAddress remoteIP() const;
    uint16_t remotePort() const;
    IPAddress localIP() const;
    uint16_t localPort() const;

    // A connection a server accepted.
    explicit WiFiClient(int fd);

protected:
    // Makes the transport for a connected socket; WiFiClientSecure adds TLS.
    virtual std::shared_ptr<zepa::net::Transport> startTransport(int fd, const char* host);

    int connectTo(IPAddress ip, uint16_t port, int32_t timeoutMs, const char* host);

    std::shared_ptr<zepa::net::Transport> transport_;
    uint32_t connectTimeoutMs_ = 3000;
};
