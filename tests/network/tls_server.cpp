// The TLS test server: a fresh key and certificate, then s_server until the test ends.
#include "tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "loopback_server.h"

namespace nt {
namespace {

constexpr int kStartTimeoutMs = 20000;

// Returns the certificate as PEM text, or an empty string when openssl fails. The key and
// certificate files stay in the folder under the given name, so "stranger" leaves the files
// s_server was started with alone. -nodes leaves the key unencrypted, so no passphrase is needed
// to load it.
std::string makeCertificate(const zt::TempDir& folder, const std::string& name) {
    const zt::RunResult made = zt::runProgram(
        ZEPA_OPENSSL, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
                       "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", folder.file(name + ".key"),
                       "-out", folder.file(name + ".pem")});
    return made.status == 0 ? zt::readFile(folder.file(name + ".pem")) : std::string();
}

// Probes with a bare TCP connection that is closed at once; no TLS handshake takes place.
bool accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

}  // namespace

// Members are initialised in the order the class declares them, so folder_ has to stay ahead of
// certificate_, whose files are written there.
TlsServer::TlsServer() : port_(freePort()), certificate_(makeCertificate(folder_, "server")) {
    if (certificate_.empty()) return;
    server_ = std::make_unique<zt::ChildProcess>(
        ZEPA_OPENSSL, std::vector<std::string>{"s_server", "-quiet", "-www", "-accept", std::to_string(port_), "-cert",
                                               folder_.file("server.pem"), "-key", folder_.file("server.key")});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    // Ends when the port accepts, the child exits or the deadline passes; only the first sets
    // ready_.
    while (!ready_ && server_->running() && std::chrono::steady_clock::now() < deadline) {
        ready_ = accepts(port_);
        if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string TlsServer::strangerCertificate() { return makeCertificate(folder_, "stranger"); }

}  // namespace nt
