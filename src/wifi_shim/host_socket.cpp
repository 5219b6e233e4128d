// Host sockets: polling in short slices between passes of the scheduler.
#include "host_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "Arduino.h"

namespace zepa::net {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds how long a single poll can hold up the other tasks before waitFor yields to them.
constexpr int kPollSliceMs = 5;
constexpr size_t kReceiveChunk = 4096;

}  // namespace

sockaddr_in toSockaddr(IPAddress address, uint16_t port) {
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    socketAddress.sin_port = htons(port);
    // The address needs no htonl, unlike the port, because its number is already in network order.
    socketAddress.sin_addr.s_addr = uint32_t(address);
    return socketAddress;
}

bool waitFor(int fd, short events, uint32_t timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd entry{fd, events, 0};
        // With 12 ms left this polls for 5; past the deadline it polls for 0, so even a timeout of
        // 0 checks the socket once.
        const int ready = poll(&entry, 1, static_cast<int>(std::clamp<long long>(left, 0, kPollSliceMs)));
        // poll also reports errors and hang-ups here, so true means the socket needs attention,
        // not that the requested event came.
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
        if (left <= 0) return false;
        yield();
    }
}

bool resolve(const char* host, IPAddress& address) {
    if (!host || !*host) return false;
    if (address.fromString(host)) return true;
    addrinfo hints{};
    // Asking for IPv4 only is what makes the cast of the result to sockaddr_in valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
    address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

int connectTcp(IPAddress address, uint16_t port, uint32_t timeoutMs) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const sockaddr_in target = toSockaddr(address, port);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        int error = errno;
        socklen_t length = sizeof error;
        const bool pending = error == EINPROGRESS && waitFor(fd, POLLOUT, timeoutMs);
        // Writable only means the attempt has ended. SO_ERROR tells how, and overwrites the
        // earlier EINPROGRESS with 0 on success.
        if (!pending || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            closeSocket(fd);
            return -1;
        }
    }
    return fd;
}

void closeSocket(int& fd) {
    if (fd >= 0) ::close(fd);
    // Resetting the caller's variable makes a second call harmless, as when a Transport is closed
    // and then destroyed.
    fd = -1;
}

size_t Transport::fill() {
    uint8_t chunk[kReceiveChunk];
    while (open()) {
        const ssize_t got = receiveSome(chunk, sizeof chunk);
        if (got > 0) {
            buffer_.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(got));
            continue;
        }
        // errno counts only when got is negative, hence the test for 0 first. Bytes already
        // buffered stay readable after closed_ is set.
        if (got == 0 || errno != EAGAIN) closed_ = true;
        break;
    }
    return buffer_.size();
}

size_t Transport::send(const uint8_t* data, size_t size, uint32_t timeoutMs) {
    size_t done = 0;
    while (done < size && open()) {
        const ssize_t sent = sendSome(data + done, size - done);
        if (sent > 0) {
            done += static_cast<size_t>(sent);
        } else if (sent < 0 && errno == EAGAIN) {
            // Running out of time leaves the transport open and returns a partial count, so
            // callers must compare it with size.
            if (!waitFor(fd_, eventsToSend(), timeoutMs)) break;
        } else {
            closed_ = true;
        }
    }
    return done;
}

ssize_t Transport::receiveSome(uint8_t* into, size_t size) {
    const ssize_t got = recv(fd_, into, size, MSG_DONTWAIT);
    // The two codes may differ between systems; folding them into one lets fill() and send() test
    // only EAGAIN.
    if (got < 0 && errno == EWOULDBLOCK) errno = EAGAIN;
    return got;
}

ssize_t Transport::sendSome(const uint8_t* data, size_t size) {
    // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE error; otherwise SIGPIPE would by
    // default end the whole program.
    const ssize_t sent = ::send(fd_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent < 0 && errno == EWOULDBLOCK) errno = EAGAIN;
    return sent;
}

// Virtual because a layer such as TLS may have to receive before it can send.
short Transport::eventsToSend() { return POLLOUT; }

}  // namespace zepa::net
