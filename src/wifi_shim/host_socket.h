// Host sockets for the network classes: waits that keep the program running,
// name resolution, TCP connections and the byte transport under WiFiClient.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#include <string>

#include "IPAddress.h"

struct sockaddr_in;

namespace zepa::net {

// Waits for events on fd for at most timeoutMs of host time; the sketch's other
// tasks and the runtime keep running meanwhile. False on timeout or error.
bool waitFor(int fd, short events, uint32_t timeoutMs);
bool resolve(const char* host, IPAddress& address);
sockaddr_in toSockaddr(IPAddress address, uint16_t port);
// A connected, non-blocking TCP socket, or -1 (refused, unreachable, timed out).
int connectTcp(IPAddress address, uint16_t port, uint32_t timeoutMs);
void closeSocket(int& fd);

// The bytes of one connection. Reads never wait; the buffered bytes come first.
class Transport {
public:
    explicit Transport(int fd) : fd_(fd) {}
    virtual ~Transport() { closeSocket(fd_); }
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    int fd() const { return fd_; }
    // Takes in what has arrived; the number of bytes now buffered.
    size_t fill();
    std::string& buffer() { return buffer_; }
    bool open() const { return fd_ >= 0 && !closed_; }
    // Sends all bytes, waiting at most timeoutMs for room; the number sent.
    size_t send(const uint8_t* data, size_t size, uint32_t timeoutMs);
    void close() { closeSocket(fd_); }

protected:
    // One non-waiting receive or send: bytes moved, 0 when the peer closed,
    // -1 with errno EAGAIN when nothing can move now.
    virtual ssize_t receiveSome(uint8_t* into, size_t size);
    virtual ssize_t sendSome(const uint8_t* data, size_t size);
    // What send() waits for when nothing can be sent.
    virtual short eventsToSend();

private:
    int fd_;
    bool closed_ = false;
    std::string buffer_;
};

}  // namespace zepa::net
