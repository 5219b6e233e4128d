// WiFiUDP on a non-blocking datagram socket.
#include "WiFiUdp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "WiFi.h"
#include "host_socket.h"
#include "zepa.h"

namespace {

// More than the largest IPv4 UDP payload, 65507 bytes, so parsePacket() does not cut a datagram
// short.
constexpr size_t kLargestDatagram = 65536;

}  // namespace

bool WiFiUDP::ensureSocket() {
    // beginPacket() relies on this to send without a begin(); the system then picks the local port
    // at the first send.
    if (fd_ < 0) fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return fd_ >= 0;
}

uint8_t WiFiUDP::begin(uint16_t port) { return begin(IPAddress(), port); }

uint8_t WiFiUDP::begin(IPAddress address, uint16_t port) {
    stop();
    const sockaddr_in local = zepa::net::toSockaddr(address, zepa::hostPort(port));
    const int reuse = 1;
    if (!ensureSocket() || setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
        bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        stop();
        return 0;
    }
    return 1;
}

uint8_t WiFiUDP::beginMulticast(IPAddress multicast, uint16_t port) {
    if (!begin(port)) return 0;
    ip_mreq membership{};
    // The interface field stays zero, which leaves the choice of interface to the system.
    membership.imr_multiaddr.s_addr = uint32_t(multicast);
    return setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) == 0 ? 1 : 0;
}

void WiFiUDP::stop() {
    zepa::net::closeSocket(fd_);
    received_.clear();
    readPosition_ = 0;
}

int WiFiUDP::beginPacket(IPAddress ip, uint16_t port) {
    if (!WiFi.isConnected() || !ensureSocket()) return 0;
    target_ = ip;
    targetPort_ = port;
    // Starting a packet discards one that was begun but not ended. The target port is used as
    // given, unlike the port in begin(), which hostPort() may shift.
    outgoing_.clear();
    building_ = true;
    return 1;
}

int WiFiUDP::beginPacket(const char* host, uint16_t port) {
    IPAddress ip;
    return zepa::net::resolve(host, ip) ? beginPacket(ip, port) : 0;
}

size_t WiFiUDP::write(const uint8_t* buffer, size_t size) {
    if (!building_ || !buffer) return 0;
    outgoing_.append(reinterpret_cast<const char*>(buffer), size);
    return size;
}

int WiFiUDP::endPacket() {
    if (!building_) return 0;
    // Cleared before sending, so a second endPacket() does not send a failed packet again; it has
    // to be built anew.
    building_ = false;
    const sockaddr_in target = zepa::net::toSockaddr(target_, targetPort_);
    const ssize_t sent = sendto(fd_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL,
                                reinterpret_cast<const sockaddr*>(&target), sizeof target);
    return sent == static_cast<ssize_t>(outgoing_.size()) ? 1 : 0;
}

int WiFiUDP::parsePacket() {
    if (fd_ < 0) return 0;
    std::string datagram(kLargestDatagram, '\0');
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t got = recvfrom(fd_, datagram.data(), datagram.size(), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&from), &length);
    // With nothing waiting, or on an empty datagram, the previous packet and its read position
    // stay as they were. A new datagram replaces them, unread bytes included.
    if (got <= 0) return 0;
    datagram.resize(static_cast<size_t>(got));
    received_ = std::move(datagram);
    readPosition_ = 0;
    remote_ = IPAddress(static_cast<uint32_t>(from.sin_addr.s_addr));
    remotePort_ = ntohs(from.sin_port);
    return static_cast<int>(got);
}

int WiFiUDP::read() {
    unsigned char c;
    return read(&c, 1) == 1 ? c : -1;
}

int WiFiUDP::read(unsigned char* buffer, size_t length) {
    // readPosition_ does not pass the end, so the subtraction cannot wrap. A 10-byte datagram read
    // 4 bytes at a time gives 4, 4, 2 and then -1.
    const size_t count = std::min(length, received_.size() - readPosition_);
    if (count == 0 || !buffer) return -1;
    std::memcpy(buffer, received_.data() + readPosition_, count);
    readPosition_ += count;
    return static_cast<int>(count);
}

int WiFiUDP::peek() { return available() > 0 ? static_cast<uint8_t>(received_[readPosition_]) : -1; }
