// The loopback HTTP server: each connection gets one answer, then is closed.
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace nt {
namespace {

// Bounds each wait, so the serving thread looks at its stop flag about every 20 ms while idle.
constexpr int kPollMs = 20;

// The request line is stored without its HTTP version, the form in which answer compares it.
struct Route {
    const char* requestLine;
    const char* response;
};

// "/slow" gets no answer at all: the client's timeout must end the wait.
constexpr Route kRoutes[] = {
    {"GET /status", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\nX-Sensor: 42\r\nConnection: close\r\n\r\ntemp=21.5"},
    {"GET /moved", "HTTP/1.1 302 Found\r\nLocation: /status\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
    {"GET /chunked",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n"},
};

std::string readRequest(int fd) {
    std::string request;
    char chunk[2048];
    // Up to 100 waits of 20 ms give a silent client about two seconds to complete its headers.
    for (int tries = 0; tries < 100 && request.find("\r\n\r\n") == std::string::npos; ++tries) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, kPollMs) <= 0) continue;
        const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        request.append(chunk, static_cast<size_t>(got));
    }
    const size_t headerEnd = request.find("\r\n\r\n");
    const size_t lengthAt = request.find("Content-Length: ");
    if (headerEnd == std::string::npos || lengthAt == std::string::npos) return request;
    // 4 skips the blank line's "\r\n\r\n" and 16 the text "Content-Length: ". With headerEnd at
    // 100 and a length of 5, the request is complete at 109 bytes.
    const size_t total = headerEnd + 4 + std::stoul(request.substr(lengthAt + 16));
    while (request.size() < total) {
        const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) break;
        request.append(chunk, static_cast<size_t>(got));
    }
    return request;
}

// A body of "hi" is answered with "got hi" and a length of 6.
std::string echo(const std::string& request) {
    const std::string body = "got " + request.substr(request.find("\r\n\r\n") + 4);
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// Binding with port 0 lets the system pick an unused port, which getsockname reads back. The
// socket is closed again, so nothing listens there on return.
int freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

LoopbackServer::LoopbackServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses listener_ as soon as it runs.
    thread_ = std::thread([this] { serve(); });
}

// The order matters: the thread polls listener_ until it sees the flag, so the socket may be
// closed only after the join.
LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    thread_.join();
    close(listener_);
}

// Returns a copy made under the lock, since the serving thread may append at the same moment.
std::vector<std::string> LoopbackServer::requests() {
    std::lock_guard<std::mutex> hold(lock_);
    return requests_;
}

void LoopbackServer::serve() {
    std::vector<int> held;  // connections left unanswered until the server stops
    while (!stopping_) {
        pollfd entry{listener_, POLLIN, 0};
        if (poll(&entry, 1, kPollMs) <= 0) continue;
        const int fd = accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        answer(fd);
        // Closing here would end the wait of a "/slow" client early, so descriptors are kept until
        // the server stops.
        held.push_back(fd);
    }
    for (int fd : held) close(fd);
}

void LoopbackServer::answer(int fd) {
    const std::string request = readRequest(fd);
    // "GET /status HTTP/1.1" becomes "GET /status". A query string stays in the line, so
    // "/status?x=1" matches no route and gets the 404.
    const std::string line = request.substr(0, request.find(" HTTP/"));
    {
        std::lock_guard<std::mutex> hold(lock_);
        // Recorded before the answer is sent, so a client that has its response will find the
        // request in requests().
        requests_.push_back(line);
    }
    std::string response;
    for (const Route& route : kRoutes) {
        if (line == route.requestLine) response = route.response;
    }
    if (line == "POST /echo") response = echo(request);
    // Must come before the 404 fallback, which would otherwise answer it.
    if (line == "GET /slow") return;
    if (response.empty()) response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // MSG_NOSIGNAL keeps a client that has already gone from killing the process with SIGPIPE.
    send(fd, response.data(), response.size(), MSG_NOSIGNAL);
    // Tells the client that the response is complete, although the descriptor itself stays open in
    // serve.
    shutdown(fd, SHUT_WR);
}

}  // namespace nt
