// A web-server sketch queried by the test: routes, arguments, form posts,
// basic authentication, chunked content and the port mapping.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "loopback_server.h"
#include "process.h"
#include "temp_dir.h"

namespace {

constexpr int kBoardPort = 80;
constexpr int kReplyTimeoutMs = 10000;

// Sends one raw request and returns everything the server sent before closing.
std::string sendRequest(int port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    // A refused connection or a short send skips the reading, and the caller gets an empty reply.
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test program.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char chunk[4096];
        pollfd entry{fd, POLLIN, 0};
        // The timeout applies to each wait for more bytes, not to the reply as a whole. Reading
        // ends when the server closes (recv gives 0), on an error, or after ten seconds of
        // silence; what arrived until then is returned.
        while (poll(&entry, 1, kReplyTimeoutMs) > 0) {
            const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            reply.append(chunk, static_cast<size_t>(got));
        }
    }
    close(fd);
    return reply;
}

// Each extra header has to bring its own "\r\n", because the blank line that ends the head follows
// directly.
std::string get(int port, const std::string& target, const std::string& headers = "") {
    return sendRequest(port, "GET " + target + " HTTP/1.1\r\nHost: thermostat\r\n" + headers + "\r\n");
}

std::string postForm(int port, const std::string& target, const std::string& body) {
    return sendRequest(port, "POST " + target + " HTTP/1.1\r\nHost: thermostat\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body);
}

// The reply must contain the blank line that ends the headers; the 4 steps over its "\r\n\r\n".
std::string bodyOf(const std::string& reply) { return reply.substr(reply.find("\r\n\r\n") + 4); }

class WebServerTest : public testing::Test {
protected:
    void SetUp() override {
        port = nt::freePort();
        // The offset moves the sketch's port 80 onto the free host port: for port 40080 it is
        // 40000.
        sketch = std::make_unique<zt::ChildProcess>(
            ZEPA_THERMOSTAT_WEB, std::vector<std::string>{"--headless", "--data-dir", data.path(), "--port-offset",
                                                          std::to_string(port - kBoardPort)});
        // Without this wait a test could connect before the sketch listens and get an empty reply.
        ASSERT_TRUE(sketch->waitForOutput("server ready\n", 30000)) << sketch->out() << sketch->err();
    }

    // Declared before sketch, and so destroyed after it: the child process object goes first, then
    // the folder it was given.
    zt::TempDir data;
    int port = 0;
    std::unique_ptr<zt::ChildProcess> sketch;
};

TEST_F(WebServerTest, AnnouncesTheHostPortOfPortEighty) {
    EXPECT_NE(sketch->out().find("zepa: server port 80 listens on host port " + std::to_string(port) + "\n"),
              std::string::npos)
        << sketch->out();
}

TEST_F(WebServerTest, PagesFormPostsAndArguments) {
    const std::string root = get(port, "/");
    // rfind with position 0 can only match at the very start, which makes it a prefix test.
    EXPECT_EQ(root.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << root;
    EXPECT_NE(root.find("Content-Type: text/html\r\n"), std::string::npos) << root;
    EXPECT_EQ(bodyOf(root), "<h1>Thermostat</h1><p>target 20.0</p>");

    const std::string set = postForm(port, "/set", "target=22.5");
    EXPECT_NE(set.find("X-Saved: yes\r\n"), std::string::npos) << set;
    EXPECT_EQ(bodyOf(set), "ok 22.5");
    // A fresh connection sees the posted value, so the sketch keeps it between requests.
    EXPECT_EQ(bodyOf(get(port, "/")), "<h1>Thermostat</h1><p>target 22.5</p>");
    EXPECT_EQ(postForm(port, "/set", "other=1").rfind("HTTP/1.1 400 Bad Request\r\n", 0), 0u);

    // Both %20 and + have to decode to a space, so b arrives as "x y z", and the path is reported
    // without its query.
    const std::string missing = get(port, "/nothing?a=1&b=x%20y+z");
    EXPECT_EQ(missing.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u) << missing;
    EXPECT_EQ(bodyOf(missing), "Not found: /nothing\nargs 2 a=1 b=x y z");
}

TEST_F(WebServerTest, BasicAuthenticationAndChunkedContent) {
    const std::string refused = get(port, "/admin");
    EXPECT_EQ(refused.rfind("HTTP/1.1 401 Unauthorized\r\n", 0), 0u) << refused;
    EXPECT_NE(refused.find("WWW-Authenticate: Basic realm=\"Login Required\"\r\n"), std::string::npos) << refused;
    EXPECT_EQ(bodyOf(get(port, "/admin", "Authorization: Basic YWRtaW46ZXNwMzI=\r\n")), "welcome");

    const std::string log = get(port, "/log");
    EXPECT_NE(log.find("Transfer-Encoding: chunked\r\n"), std::string::npos) << log;
    // sendRequest does not undo the chunking, so the framing is visible: 6 is the length of
    // "part1,", 5 that of "part2", and the chunk of length 0 ends the body.
    EXPECT_EQ(bodyOf(log), "6\r\npart1,\r\n5\r\npart2\r\n0\r\n\r\n");
}

}  // namespace
