// WiFiClientSecure: WiFiClient over TLS, on the host's OpenSSL. The server's
// certificate is checked against the CA given with setCACert (and its name
// against the host connected to); setInsecure skips the check. With neither,
// connecting fails, as on the ESP32.
#pragma once
#include <string>

#include "WiFiClient.h"

class WiFiClientSecure : public WiFiClient {
public:
    WiFiClientSecure() = default;

    void setInsecure() { insecure_ = true; }
    void setCACert(const char* rootCA);
    void setCertificate(const char* clientCertificate);
    void setPrivateKey(const char* privateKey);
    void setCACertBundle(const uint8_t* bundle) { useSystemStore_ = bundle != nullptr; }
    void setPreSharedKey(const char*, const char*) {}
    bool loadCACert(Stream& stream, size_t size);
    void setHandshakeTimeout(unsigned long seconds) { handshakeTimeoutMs_ = seconds * 1000; }
    void setAlpnProtocols(const char** protocols);
    bool verify(const char* fingerprint, const char* domainName);
    // The error of the last failed connection: its code, and its text when buffer is given.
    int lastError(char* buffer, size_t size);

protected:
    std::shared_ptr<zepa::net::Transport> startTransport(int fd, const char* host) override;

private:
    bool insecure_ = false;
    bool useSystemStore_ = false;
    std::string caCert_;
    std::string clientCert_;
    std::string privateKey_;
    unsigned long handshakeTimeoutMs_ = 120000;
    std::string alpn_;
    std::string lastError_;
    int lastErrorCode_ = 0;
};
