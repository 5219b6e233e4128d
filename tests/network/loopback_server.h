// A small HTTP server on 127.0.0.1 for the network tests: fixed routes, one
// thread, requests recorded.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nt {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The request lines received so far ("GET /status").
    std::vector<std::string> requests();

private:
    void serve();
    void answer(int fd);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex lock_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// A port nobody listens on at the moment of the call.
int freePort();

}  // namespace nt
