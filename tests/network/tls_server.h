// A TLS test server on the loopback interface: a certificate for "localhost"
// made at test time with the openssl command, served by `openssl s_server -www`.
#pragma once
#include <memory>
#include <string>

#include "process.h"
#include "temp_dir.h"

namespace nt {

class TlsServer {
public:
    TlsServer();
    int port() const { return port_; }
    std::string url() const { return "https://localhost:" + std::to_string(port_) + "/"; }
    // The server's certificate (PEM), which a client pins as its CA.
    const std::string& certificate() const { return certificate_; }
    // Another self-signed certificate, which the server's does not match.
    std::string strangerCertificate();
    bool ready() const { return ready_; }

private:
    zt::TempDir folder_;
    int port_ = 0;
    std::string certificate_;
    bool ready_ = false;
    std::unique_ptr<zt::ChildProcess> server_;
};

}  // namespace nt
