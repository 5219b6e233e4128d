// WiFiClientSecure: a TLS session from OpenSSL on the connected socket.
#include "WiFiClientSecure.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "host_socket.h"

namespace {

using SslContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

// The bytes of a connection through an OpenSSL session.
class TlsTransport : public zepa::net::Transport {
public:
    TlsTransport(int fd, SslContext context, SSL* ssl) : Transport(fd), context_(std::move(context)), ssl_(ssl) {}
    ~TlsTransport() override {
        // This runs before the base class destructor, so the socket is still there for the close
        // notice that SSL_shutdown() sends. Clearing the error queue keeps leftovers from
        // distorting a later SSL_get_error() on this thread.
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
        ERR_clear_error();
    }

protected:
    ssize_t receiveSome(uint8_t* into, size_t size) override { return finish(SSL_read(ssl_, into, static_cast<int>(size))); }
    ssize_t sendSome(const uint8_t* data, size_t size) override {
        return finish(SSL_write(ssl_, data, static_cast<int>(size)));
    }
    // A TLS write can stall because the session must first read, so the wait follows the direction
    // OpenSSL asked for in its last failed call.
    short eventsToSend() override { return wantRead_ ? POLLIN : POLLOUT; }

private:
    // Translates OpenSSL results into the conventions of recv() and send(): a positive count
    // passes through, a wait becomes -1 with EAGAIN, the peer's close notice becomes 0, and other
    // failures become -1 with ECONNRESET.
    ssize_t finish(int result) {
        if (result > 0) return result;
        const int error = SSL_get_error(ssl_, result);
        wantRead_ = error == SSL_ERROR_WANT_READ;
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            errno = EAGAIN;
            return -1;
        }
        errno = ECONNRESET;
        return error == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    }

    SslContext context_;
    SSL* ssl_;
    bool wantRead_ = false;
};

template <typename Load>
bool withPem(const std::string& pem, Load load) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    const bool loaded = bio && load(bio);
    BIO_free(bio);
    return loaded;
}

bool addCertificates(SSL_CTX* context, const std::string& pem) {
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    int added = 0;
    withPem(pem, [&](BIO* bio) {
        // Reads a bundle one certificate at a time until a read fails, which is also how the end
        // of the text shows. The store takes its own reference, so each certificate is freed here.
        while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
            added += X509_STORE_add_cert(store, certificate) == 1;
            X509_free(certificate);
        }
        // The read that ended the loop leaves an error in the queue, which would otherwise surface
        // in lastSslError() as the cause of a later failure.
        ERR_clear_error();
        return true;
    });
    return added > 0;
}

bool useClientIdentity(SSL_CTX* context, const std::string& certificatePem, const std::string& keyPem) {
    if (certificatePem.empty() || keyPem.empty()) return true;
    const bool certificate = withPem(certificatePem, [&](BIO* bio) {
        X509* loaded = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        const bool used = loaded && SSL_CTX_use_certificate(context, loaded) == 1;
        X509_free(loaded);
        return used;
    });
    // The key comes after the certificate because SSL_CTX_use_PrivateKey() checks it against the
    // certificate already loaded and refuses a mismatch.
    const bool key = withPem(keyPem, [&](BIO* bio) {
        EVP_PKEY* loaded = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
        const bool used = loaded && SSL_CTX_use_PrivateKey(context, loaded) == 1;
        EVP_PKEY_free(loaded);
        return used;
    });
    return certificate && key;
}

std::string lastSslError() {
    const unsigned long code = ERR_get_error();
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return code ? text : "connection closed during the handshake";
}

}  // namespace

void WiFiClientSecure::setCACert(const char* rootCA) { caCert_ = rootCA ? rootCA : ""; }
void WiFiClientSecure::setCertificate(const char* clientCertificate) { clientCert_ = clientCertificate ? clientCertificate : ""; }
void WiFiClientSecure::setPrivateKey(const char* privateKey) { privateKey_ = privateKey ? privateKey : ""; }

bool WiFiClientSecure::loadCACert(Stream& stream, size_t size) {
    std::string pem(size, '\0');
    pem.resize(stream.readBytes(pem.data(), size));
    caCert_ = pem;
    return pem.size() == size;
}

// ALPN in the wire format: each protocol name preceded by its length.
void WiFiClientSecure::setAlpnProtocols(const char** protocols) {
    alpn_.clear();
    for (; protocols && *protocols; ++protocols) {
        // The single length byte limits a name to 255 characters. The names h2 and http/1.1 take 1
        // + 2 and 1 + 8 bytes, 12 in all.
        alpn_ += static_cast<char>(std::strlen(*protocols));
        alpn_ += *protocols;
    }
}

bool WiFiClientSecure::verify(const char*, const char*) { return insecure_ || !caCert_.empty(); }

int WiFiClientSecure::lastError(char* buffer, size_t size) {
    if (buffer && size) std::snprintf(buffer, size, "%s", lastError_.c_str());
    return lastErrorCode_;
}

std::shared_ptr<zepa::net::Transport> WiFiClientSecure::startTransport(int fd, const char* host) {
    bool socketOwned = false;  // once the transport holds the socket, it closes it
    auto fail = [&](const std::string& why) {
        lastError_ = why;
        lastErrorCode_ = -1;
        std::fprintf(stderr, "zepa: TLS connection to %s failed: %s\n", host ? host : "?", why.c_str());
        if (!socketOwned) zepa::net::closeSocket(fd);
        return std::shared_ptr<zepa::net::Transport>();
    };
    // Verification needs a source of trust. A CA certificate that was set takes precedence; the
    // system store is loaded further down only when there is none.
    if (!insecure_ && caCert_.empty() && !useSystemStore_) return fail("no CA certificate set and not insecure");
    SslContext context(SSL_CTX_new(TLS_client_method()), &SSL_CTX_free);
    if (!context) return fail(lastSslError());
    SSL_CTX_set_verify(context.get(), insecure_ ? SSL_VERIFY_NONE : SSL_VERIFY_PEER, nullptr);
    if (!insecure_ && !caCert_.empty() && !addCertificates(context.get(), caCert_)) return fail("the CA certificate cannot be read");
    if (!insecure_ && caCert_.empty()) SSL_CTX_set_default_verify_paths(context.get());
    if (!useClientIdentity(context.get(), clientCert_, privateKey_)) return fail("the client certificate or key cannot be used");
    if (!alpn_.empty()) SSL_CTX_set_alpn_protos(context.get(), reinterpret_cast<const uint8_t*>(alpn_.data()), alpn_.size());
    SSL* ssl = SSL_new(context.get());
    if (!ssl) return fail(lastSslError());
    // From here the transport owns the context, the session and the socket, so a later failure
    // releases all three when the local pointer goes out of scope. The moved-from context is empty
    // and must not be used again.
    auto transport = std::make_shared<TlsTransport>(fd, std::move(context), ssl);
    socketOwned = true;
    SSL_set_fd(ssl, fd);
    // Both settings must precede SSL_connect(): the server name goes out in the first handshake
    // message, and the host name is compared while the certificate is verified.
    if (host) {
        SSL_set_tlsext_host_name(ssl, host);
        if (!insecure_) SSL_set1_host(ssl, host);
    }
    // On a non-blocking socket SSL_connect() has to be repeated, with a wait in between for the
    // direction it asked for. The timeout bounds each wait, not the handshake as a whole.
    for (;;) {
        const int result = SSL_connect(ssl);
        if (result == 1) break;
        const int error = SSL_get_error(ssl, result);
        const short events = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
        const bool retry = error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
        if (!retry) return fail(lastSslError());
        if (!zepa::net::waitFor(fd, events, static_cast<uint32_t>(handshakeTimeoutMs_))) return fail("handshake timed out");
    }
    lastError_.clear();
    lastErrorCode_ = 0;
    return transport;
}
