// WiFiClient on a host TCP socket.
#include "WiFiClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "WiFi.h"
#include "host_socket.h"

namespace {

constexpr size_t kCopyChunk = 1024;

struct Endpoint {
    IPAddress address;
    uint16_t port = 0;
};

Endpoint endpointOf(int fd, bool peer) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    const int result = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                            : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (fd < 0 || result != 0) return {};
    return {IPAddress(static_cast<uint32_t>(address.sin_addr.s_addr)), ntohs(address.sin_port)};
}

}  // namespace

WiFiClient::WiFiClient(int fd) : transport_(std::make_shared<zepa::net::Transport>(fd)) {}

std::shared_ptr<zepa::net::Transport> WiFiClient::startTransport(int fd, const char*) {
    return std::make_shared<zepa::net::Transport>(fd);
}

int WiFiClient::connectTo(IPAddress ip, uint16_t port, int32_t timeoutMs, const char* host) {
    // The old transport goes first, so a failed attempt leaves the client unconnected, not on its
    // previous connection.
    stop();
    if (!WiFi.isConnected()) return 0;
    // A negative timeout becomes 0 here; cast directly, -1 would turn into 4294967295.
    const int fd = zepa::net::connectTcp(ip, port, static_cast<uint32_t>(std::max<int32_t>(timeoutMs, 0)));
    if (fd < 0) return 0;
    // startTransport() takes over the descriptor even when it returns null: the TLS version closes
    // it on failure, so closing it here would close it twice.
    transport_ = startTransport(fd, host);
    return transport_ ? 1 : 0;
}

int WiFiClient::connect(IPAddress ip, uint16_t port) { return connect(ip, port, connectTimeoutMs_); }

int WiFiClient::connect(IPAddress ip, uint16_t port, int32_t timeoutMs) {
    return connectTo(ip, port, timeoutMs, nullptr);
}

int WiFiClient::connect(const char* host, uint16_t port) { return connect(host, port, connectTimeoutMs_); }

int WiFiClient::connect(const char* host, uint16_t port, int32_t timeoutMs) {
    IPAddress ip;
    // Checked here as well as in connectTo(), so that an unconnected station does not look up the
    // name.
    if (!WiFi.isConnected() || !zepa::net::resolve(host, ip)) return 0;
    return connectTo(ip, port, timeoutMs, host);
}

size_t WiFiClient::write(uint8_t c) { return write(&c, 1); }

size_t WiFiClient::write(const uint8_t* buffer, size_t size) {
    if (!transport_ || !buffer) return 0;
    const size_t sent = transport_->send(buffer, size, static_cast<uint32_t>(getTimeout()));
    if (sent < size) setWriteError();
    return sent;
}

size_t WiFiClient::write(Stream& stream) {
    uint8_t chunk[kCopyChunk];
    size_t total = 0;
    while (stream.available() > 0) {
        // The read is bounded by both the buffer and what is waiting: 2500 waiting bytes go out as
        // 1024, 1024 and 452.
        const size_t got = stream.readBytes(chunk, std::min<size_t>(sizeof chunk, stream.available()));
        if (got == 0 || write(chunk, got) != got) break;
        total += got;
    }
    return total;
}

int WiFiClient::available() { return transport_ ? static_cast<int>(transport_->fill()) : 0; }

int WiFiClient::read() {
    uint8_t c;
    return read(&c, 1) == 1 ? c : -1;
}

int WiFiClient::read(uint8_t* buffer, size_t size) {
    // -1 means that no byte is waiting, whether or not the connection is still open; connected()
    // tells the two apart.
    if (!transport_ || transport_->fill() == 0) return -1;
    std::string& pending = transport_->buffer();
    const size_t count = std::min(size, pending.size());
    std::memcpy(buffer, pending.data(), count);
    // Bytes that did not fit stay at the front for the next read: with 10 pending and a size of 4,
    // 6 remain.
    pending.erase(0, count);
    return static_cast<int>(count);
}

int WiFiClient::peek() {
    if (!transport_ || transport_->fill() == 0) return -1;
    // Going through uint8_t keeps a 0xFF byte as 255, distinct from the -1 for no data.
    return static_cast<uint8_t>(transport_->buffer()[0]);
}

void WiFiClient::clear() {
    if (transport_) transport_->buffer().clear();
}

// Releases this client's share; the transport is destroyed when the last shared_ptr to it goes.
void WiFiClient::stop() { transport_.reset(); }

uint8_t WiFiClient::connected() {
    if (!transport_) return 0;
    // Unread bytes count as connected, so a loop on connected() can drain what arrived before the
    // peer closed.
    return transport_->fill() > 0 || transport_->open();
}

int WiFiClient::fd() const { return transport_ ? transport_->fd() : -1; }

int WiFiClient::setNoDelay(bool noDelay) {
    const int flag = noDelay ? 1 : 0;
    // Without a transport fd() is -1, setsockopt() fails and the result is 0.
    return setsockopt(fd(), IPPROTO_TCP, TCP_NODELAY, &flag, sizeof flag) == 0 ? 1 : 0;
}

bool WiFiClient::getNoDelay() {
    int flag = 0;
    socklen_t length = sizeof flag;
    return getsockopt(fd(), IPPROTO_TCP, TCP_NODELAY, &flag, &length) == 0 && flag;
}

IPAddress WiFiClient::remoteIP() const { return endpointOf(fd(), true).address; }
uint16_t WiFiClient::remotePort() const { return endpointOf(fd(), true).port; }
IPAddress WiFiClient::localIP() const { return endpointOf(fd(), false).address; }
uint16_t WiFiClient::localPort() const { return endpointOf(fd(), false).port; }
