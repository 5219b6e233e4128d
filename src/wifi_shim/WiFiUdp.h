// WiFiUDP: datagrams on a host socket. A packet is built by beginPacket,
// write and endPacket; parsePacket takes the next arrived one for reading.
#pragma once
#include <string>

#include "IPAddress.h"
#include "Udp.h"

// Exchanges datagrams over one host socket, with separate state for the packet being built and the
// one being read. Incoming bytes sit in received_ and are consumed by moving readPosition_. The
// object owns its descriptor and stops on destruction, which is why it cannot be copied.
class WiFiUDP : public UDP {
public:
    WiFiUDP() = default;
    ~WiFiUDP() override { stop(); }
    WiFiUDP(const WiFiUDP&) = delete;
    WiFiUDP& operator=(const WiFiUDP&) = delete;

    uint8_t begin(uint16_t port) override;
    uint8_t begin(IPAddress address, uint16_t port);
    uint8_t beginMulticast(IPAddress multicast, uint16_t port);
    void stop() override;
    int beginMulticastPacket() { return 0; }
    // Without arguments the packet is addressed to remote_ and remotePort_, the same pair that
    // remoteIP() and remotePort() report, which makes it a reply.
    int beginPacket() { return beginPacket(remote_, remotePort_); }
    int beginPacket(IPAddress ip, uint16_t port) override;
    int beginPacket(const char* host, uint16_t port) override;
    int endPacket() override;
    size_t write(uint8_t c) override { return write(&c, 1); }
    size_t write(const uint8_t* buffer, size_t size) override;
    using Print::write;
    int parsePacket() override;
    // With 10 bytes received and 4 read, 6 are left. The subtraction is unsigned, so readPosition_
    // must never pass the size.
    int available() override { return static_cast<int>(received_.size() - readPosition_); }
    int read() override;
    int read(unsigned char* buffer, size_t length) override;
    int read(char* buffer, size_t length) override { return read(reinterpret_cast<unsigned char*>(buffer), length); }
    int peek() override;
    // Discards the unread rest of the packet by moving to its end, after which available() gives
    // 0.
    void flush() override { readPosition_ = received_.size(); }
    IPAddress remoteIP() override { return remote_; }
    uint16_t remotePort() override { return remotePort_; }

private:
    bool ensureSocket();

    int fd_ = -1;
    IPAddress remote_;
    uint16_t remotePort_ = 0;
    IPAddress target_;
    uint16_t targetPort_ = 0;
    std::string outgoing_;
    bool building_ = false;
    std::string received_;
    size_t readPosition_ = 0;
};
