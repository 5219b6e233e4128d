// WiFiServer on a non-blocking listening socket.
#include "WiFiServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host_socket.h"
#include "zepa.h"

// Opens a listening TCP socket on the host and hands out waiting connections as WiFiClient objects
// without blocking. begin() closes the previous socket, maps the board's port to a host port and
// listens there; a port of 0 keeps the one already stored. A negative fd_ marks a server that is
// not listening: accept() then returns an empty client and hasClient() false.
void WiFiServer::begin(uint16_t port) { begin(port, 1); }

void WiFiServer::begin(uint16_t port, int reuseEnable) {
    end();
    if (port) port_ = port;
    hostPort_ = zepa::hostPort(port_);
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int reuse = reuseEnable ? 1 : 0;
    const sockaddr_in local = zepa::net::toSockaddr(address_, hostPort_);
    // The chain stops at the first call that fails, so the errno in the message belongs to that
    // call.
    const bool listening = fd_ >= 0 && setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) == 0 &&
                           bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0 &&
                           listen(fd_, maxClients_) == 0;
    if (!listening) {
        std::fprintf(stderr, "zepa: cannot listen on port %u (%s)\n", hostPort_, std::strerror(errno));
        zepa::net::closeSocket(fd_);
        return;
    }
    if (hostPort_ != port_) std::printf("zepa: server port %u listens on host port %u\n", port_, hostPort_);
    std::fflush(stdout);
}

WiFiClient WiFiServer::accept() {
    if (fd_ < 0) return WiFiClient();
    // On Linux an accepted socket does not inherit the listener's non-blocking flag, so it is
    // asked for again.
    const int client = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (client < 0) return WiFiClient();
    WiFiClient accepted(client);
    if (noDelay_) accepted.setNoDelay(true);
    return accepted;
}

bool WiFiServer::hasClient() {
    pollfd entry{fd_, POLLIN, 0};
    return fd_ >= 0 && poll(&entry, 1, 0) > 0;
}

void WiFiServer::end() { zepa::net::closeSocket(fd_); }
