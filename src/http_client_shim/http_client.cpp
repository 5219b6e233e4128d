// HTTPClient: requests, response headers, bodies and redirects.
#include "HTTPClient.h"

#include <poll.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "WiFiClientSecure.h"
#include "base64.h"
#include "host_socket.h"

namespace {

// Carries out requests by blocking on a WiFiClient. sendRequest loops over connect, sendHeader,
// the payload and handleHeaderResponse, going round again for each redirect it may follow.
// handleHeaderResponse stops at the first body byte and leaves size_, encoding_ and canReuse_
// behind, which readBody needs to know where the body ends and whether to close. Failures while
// sending or reading the status line go through fail, which closes the connection so that the next
// request starts afresh.
constexpr uint16_t kHttpPort = 80;
constexpr uint16_t kHttpsPort = 443;
constexpr size_t kCopyChunk = HTTP_TCP_BUFFER_SIZE;

struct Url {
    bool https = false;
    std::string host;
    uint16_t port = kHttpPort;
    std::string path = "/";
    std::string credentials;
};

// Accepts only lower-case "http" and "https". On false, url may be partly filled, so its contents
// count only after true.
bool parseUrl(const std::string& text, Url& url) {
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = text.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    url.https = scheme == "https";
    url.port = url.https ? kHttpsPort : kHttpPort;
    std::string rest = text.substr(schemeEnd + 3);
    const size_t pathStart = rest.find('/');
    url.path = pathStart == std::string::npos ? "/" : rest.substr(pathStart);
    // Without a slash pathStart is npos, and as a count that takes the whole rest.
    std::string authority = rest.substr(0, pathStart);
    // Searching from the right keeps an '@' inside the password with the credentials.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        url.credentials = authority.substr(0, at);
        authority = authority.substr(at + 1);
    }
    const size_t colon = authority.find(':');
    if (colon != std::string::npos) {
        const long port = std::strtol(authority.c_str() + colon + 1, nullptr, 10);
        // Checked before the cast, which would otherwise turn 65616 into 80. An empty or
        // non-numeric port parses as 0 and is refused here too.
        if (port <= 0 || port > 65535) return false;
        url.port = static_cast<uint16_t>(port);
        authority.resize(colon);
    }
    url.host = authority;
    return !url.host.empty();
}

// The codes are listed rather than tested as a 3xx range, because 304 asks for no second request.
bool isRedirect(int code) {
    return code == HTTP_CODE_MOVED_PERMANENTLY || code == HTTP_CODE_FOUND || code == HTTP_CODE_SEE_OTHER ||
           code == HTTP_CODE_TEMPORARY_REDIRECT || code == HTTP_CODE_PERMANENT_REDIRECT;
}

struct ErrorText {
    int code;
    const char* text;
};
constexpr ErrorText kErrorTexts[] = {
    {HTTPC_ERROR_CONNECTION_REFUSED, "connection refused"},
    {HTTPC_ERROR_SEND_HEADER_FAILED, "send header failed"},
    {HTTPC_ERROR_SEND_PAYLOAD_FAILED, "send payload failed"},
    {HTTPC_ERROR_NOT_CONNECTED, "not connected"},
    {HTTPC_ERROR_CONNECTION_LOST, "connection lost"},
    {HTTPC_ERROR_NO_STREAM, "no stream"},
    {HTTPC_ERROR_NO_HTTP_SERVER, "no HTTP server"},
    {HTTPC_ERROR_TOO_LESS_RAM, "too less ram"},
    {HTTPC_ERROR_ENCODING, "Transfer-Encoding not supported"},
    {HTTPC_ERROR_STREAM_WRITE, "Stream write error"},
    {HTTPC_ERROR_READ_TIMEOUT, "read Timeout"},
};

// Collects a body into a String.
class StringSink : public Print {
public:
    // A failed append reports 0 bytes, which readBody sees as a short write and stops copying.
    size_t write(uint8_t c) override { return text.concat(static_cast<char>(c)) ? 1 : 0; }
    size_t write(const uint8_t* buffer, size_t size) override {
        return text.concat(reinterpret_cast<const char*>(buffer), static_cast<unsigned int>(size)) ? size : 0;
    }
    String text;
};

}  // namespace

// Stops a caller's client as well, so that client must still exist at this point.
HTTPClient::~HTTPClient() { end(); }

bool HTTPClient::beginUrl(const String& text, const char* caCert) {
    Url url;
    // Parsing into a local leaves the host, port and path as they were when the text is refused.
    if (!parseUrl(text.c_str(), url)) return false;
    host_ = url.host.c_str();
    port_ = url.port;
    uri_ = url.path.c_str();
    // Credentials in the URL replace earlier ones; a URL without any leaves those from
    // setAuthorization in force.
    if (!url.credentials.empty()) base64Authorization_ = base64::encode(String(url.credentials.c_str()));
    ownHttps_ = url.https;
    caCert_ = caCert ? caCert : "";
    return true;
}

bool HTTPClient::begin(WiFiClient& client, String url) {
    end();
    client_ = &client;
    return beginUrl(url, nullptr);
}

// The last flag is not read, so it changes neither the port nor the client.
bool HTTPClient::begin(WiFiClient& client, String host, uint16_t port, String uri, bool) {
    end();
    client_ = &client;
    host_ = host;
    port_ = port;
    uri_ = uri;
    return true;
}

bool HTTPClient::begin(String url) { return begin(url, nullptr); }

bool HTTPClient::begin(String url, const char* caCert) {
    end();
    return beginUrl(url, caCert);
}

bool HTTPClient::begin(String host, uint16_t port, String uri) { return begin(host, port, uri, nullptr); }

bool HTTPClient::begin(String host, uint16_t port, String uri, const char* caCert) {
    end();
    host_ = host;
    port_ = port;
    uri_ = uri;
    // The certificate alone selects the secure client; port 443 with a null caCert still gets a
    // plain one.
    ownHttps_ = caCert != nullptr;
    caCert_ = caCert ? caCert : "";
    return true;
}

void HTTPClient::end() {
    if (client_) client_->stop();
    // A caller's client is let go, while one of our own stays in place until connect replaces it.
    if (!ownClient_) client_ = nullptr;
    canReuse_ = false;
    size_ = -1;
    location_ = "";
    // Only values are cleared; the names from collectHeaders stay for the next request.
    for (Header& header : collected_) header.value = "";
}

bool HTTPClient::connected() { return client_ && client_->connected(); }

void HTTPClient::setAuthorization(const char* user, const char* password) {
    if (user && password) base64Authorization_ = base64::encode(String(user) + ":" + password);
}

void HTTPClient::setAuthorization(const char* auth) {
    if (auth) base64Authorization_ = auth;
}

bool HTTPClient::setURL(const String& url) {
    // A bare path keeps the host and the open connection, which also serves redirects that give
    // only a path.
    if (url.startsWith("/")) {
        uri_ = url;
        return true;
    }
    Url parsed;
    if (!parseUrl(url.c_str(), parsed)) return false;
    // The new URL may name another host, so the old connection must not be reused for it.
    if (client_) client_->stop();
    host_ = parsed.host.c_str();
    port_ = parsed.port;
    uri_ = parsed.path.c_str();
    return true;
}

// The client this request goes through: the sketch's, or one of our own.
bool HTTPClient::connect() {
    // An open socket is not enough: the last response must also have allowed reuse, or the server
    // may be about to close it.
    if (client_ && client_->connected() && canReuse_) return true;
    // Our own client is built anew for each new connection, so changes to ownHttps_ and caCert_
    // take effect here.
    if (!client_ || ownClient_) {
        if (ownHttps_) {
            auto secure = std::make_unique<WiFiClientSecure>();
            if (caCert_.length()) {
                secure->setCACert(caCert_.c_str());
            } else {
                secure->setInsecure();
            }
            ownClient_ = std::move(secure);
        } else {
            ownClient_ = std::make_unique<WiFiClient>();
        }
        // Replacing ownClient_ destroyed the old client, so client_ must be pointed at the new one
        // before it is used.
        client_ = ownClient_.get();
    }
    client_->setTimeout(timeoutMs_);
    return client_->connect(host_.c_str(), port_, connectTimeoutMs_) == 1;
}

// Builds the whole header block first and sends it in one write; a partial write counts as
// failure.
bool HTTPClient::sendHeader(const char* type, size_t payloadSize) {
    String request = String(type) + " " + uri_ + (http10_ ? " HTTP/1.0\r\n" : " HTTP/1.1\r\n");
    request += "Host: " + host_;
    // A port other than 80 or 443 must be named, so port 8080 adds ":8080" to the host.
    if (port_ != kHttpPort && port_ != kHttpsPort) request += ":" + String(port_);
    request += "\r\nUser-Agent: " + userAgent_ + "\r\nConnection: " + (reuse_ ? "keep-alive" : "close") + "\r\n";
    if (!http10_) request += "Accept-Encoding: identity;q=1,chunked;q=0.1,*;q=0\r\n";
    if (base64Authorization_.length()) request += "Authorization: " + authorizationType_ + " " + base64Authorization_ + "\r\n";
    // POST and PUT state a length of 0 even without a body, so the server need not guess whether
    // one follows; other methods omit it.
    if (payloadSize > 0 || std::strcmp(type, "POST") == 0 || std::strcmp(type, "PUT") == 0) {
        request += "Content-Length: " + String(static_cast<unsigned long>(payloadSize)) + "\r\n";
    }
    // The extra lines bring their own line ends, so this CRLF forms the empty line that closes the
    // headers.
    request += extraHeaders_ + "\r\n";
    return client_->write(reinterpret_cast<const uint8_t*>(request.c_str()), request.length()) == request.length();
}

int HTTPClient::fail(int error) {
    if (client_) client_->stop();
    canReuse_ = false;
    return returnCode_ = error;
}

int HTTPClient::GET() { return sendRequest("GET"); }
int HTTPClient::PATCH(uint8_t* payload, size_t size) { return sendRequest("PATCH", payload, size); }
// The by-value String lives until the call returns, so the pointer into it stays valid throughout.
// The const_cast only fits the signature: sendRequest does not modify the bytes.
int HTTPClient::PATCH(String payload) { return PATCH(reinterpret_cast<uint8_t*>(const_cast<char*>(payload.c_str())), payload.length()); }
int HTTPClient::POST(uint8_t* payload, size_t size) { return sendRequest("POST", payload, size); }
int HTTPClient::POST(String payload) { return POST(reinterpret_cast<uint8_t*>(const_cast<char*>(payload.c_str())), payload.length()); }
int HTTPClient::PUT(uint8_t* payload, size_t size) { return sendRequest("PUT", payload, size); }
int HTTPClient::PUT(String payload) { return PUT(reinterpret_cast<uint8_t*>(const_cast<char*>(payload.c_str())), payload.length()); }

int HTTPClient::sendRequest(const char* type, String payload) {
    return sendRequest(type, reinterpret_cast<uint8_t*>(const_cast<char*>(payload.c_str())), payload.length());
}

// Relies on returnCode_ from the response just read. Under strict, a POST answered with 302 is not
// followed, but one answered with 303 is.
bool HTTPClient::redirectAllowed(const char* type) const {
    if (follow_ == HTTPC_FORCE_FOLLOW_REDIRECTS) return true;
    const bool safe = std::strcmp(type, "GET") == 0 || std::strcmp(type, "HEAD") == 0;
    return follow_ == HTTPC_STRICT_FOLLOW_REDIRECTS && (safe || returnCode_ == HTTP_CODE_SEE_OTHER);
}

// A null type means GET. The payload may be sent again on a redirect, so it must stay valid for
// the whole call.
int HTTPClient::sendRequest(const char* type, uint8_t* payload, size_t size) {
    std::string method = type ? type : "GET";
    for (uint16_t redirects = 0;; ++redirects) {
        if (!connect()) return fail(HTTPC_ERROR_CONNECTION_REFUSED);
        if (!sendHeader(method.c_str(), payload ? size : 0)) return fail(HTTPC_ERROR_SEND_HEADER_FAILED);
        if (payload && size && client_->write(payload, size) != size) return fail(HTTPC_ERROR_SEND_PAYLOAD_FAILED);
        const int code = handleHeaderResponse();
        // With a limit of 2, the first two redirects are followed and a third is returned to the
        // caller as its status. A negative code from handleHeaderResponse is no redirect, so it
        // ends the loop as well.
        const bool follow = isRedirect(code) && location_.length() && redirects < redirectLimit_ &&
                            redirectAllowed(method.c_str());
        if (!follow) return code;
        // A 303 points to a result to be fetched, so the body is dropped; the other redirects
        // repeat the method and payload.
        if (code == HTTP_CODE_SEE_OTHER) {
            method = "GET";
            payload = nullptr;
        }
        // The redirect's own body has not been read. On a kept connection its bytes would be taken
        // for the next status line.
        client_->stop();
        canReuse_ = false;
        // A Location that is neither a path starting with "/" nor a full http or https URL ends
        // here, and the caller gets the redirect status.
        if (!setURL(location_)) return code;
    }
}

int HTTPClient::sendRequest(const char* type, Stream* stream, size_t size) {
    std::string body;
    // The body is gathered in memory first because Content-Length must be sent before it. The
    // first negative read ends it, so a stream that runs short sends what it gave, not size bytes.
    for (int c; stream && (size == 0 || body.size() < size) && (c = stream->read()) >= 0;) body += static_cast<char>(c);
    return sendRequest(type, reinterpret_cast<uint8_t*>(body.data()), body.size());
}

void HTTPClient::addHeader(const String& name, const String& value, bool first, bool replace) {
    // sendHeader writes these itself, so a second copy is refused. Authorization is refused only
    // once credentials are set, which makes the order of the calls matter.
    const bool managed = name.equalsIgnoreCase("Connection") || name.equalsIgnoreCase("User-Agent") ||
                         name.equalsIgnoreCase("Host") ||
                         (name.equalsIgnoreCase("Authorization") && base64Authorization_.length());
    if (managed) return;
    const String line = name + ": " + value + "\r\n";
    const int existing = extraHeaders_.indexOf(name + ": ");
    if (replace && existing >= 0) {
        // Cutting through the newline removes the line whole; a leftover line end would close the
        // header block early.
        const int lineEnd = extraHeaders_.indexOf('\n', existing);
        extraHeaders_ = extraHeaders_.substring(0, existing) + extraHeaders_.substring(lineEnd + 1);
    }
    extraHeaders_ = first ? line + extraHeaders_ : extraHeaders_ + line;
}

void HTTPClient::collectHeaders(const char* headerKeys[], const size_t headerKeysCount) {
    collected_.clear();
    // The order of the keys is the index order that header and headerName use.
    for (size_t i = 0; i < headerKeysCount; ++i) collected_.push_back({headerKeys[i], ""});
}

String HTTPClient::header(const char* name) {
    for (const Header& header : collected_) {
        // Header names compare without case, as HTTP requires. A name that was not collected and
        // one absent from the response both give an empty String.
        if (header.name.equalsIgnoreCase(name)) return header.value;
    }
    return String();
}

String HTTPClient::header(size_t index) { return index < collected_.size() ? collected_[index].value : String(); }
String HTTPClient::headerName(size_t index) { return index < collected_.size() ? collected_[index].name : String(); }

bool HTTPClient::hasHeader(const char* name) {
    for (const Header& header : collected_) {
        if (header.name.equalsIgnoreCase(name) && header.value.length()) return true;
    }
    return false;
}

bool HTTPClient::waitForData() {
    // Data is checked before the connection, so bytes that arrived before the peer closed are
    // still read. The timeout starts again on each wait, so it limits silence rather than the
    // whole response.
    while (client_->available() <= 0) {
        if (!client_->connected()) return false;
        if (!zepa::net::waitFor(client_->fd(), POLLIN, timeoutMs_)) return client_->available() > 0;
    }
    return true;
}

bool HTTPClient::readLine(String& line) {
    line = "";
    for (;;) {
        if (!waitForData()) return false;
        const int c = client_->read();
        if (c == '\n') break;
        // Dropping '\r' lets both CRLF and a bare LF end a line; neither is part of the result.
        if (c != '\r') line += static_cast<char>(c);
    }
    return true;
}

int HTTPClient::handleHeaderResponse() {
    // Cleared for each response, so values from an earlier request or redirect hop cannot pass for
    // this one's.
    size_ = -1;
    encoding_ = HTTPC_TE_IDENTITY;
    location_ = "";
    for (Header& header : collected_) header.value = "";
    String line;
    // A connection that is still open means the server was silent too long; a closed one means it
    // was lost.
    if (!readLine(line)) return fail(client_->connected() ? HTTPC_ERROR_READ_TIMEOUT : HTTPC_ERROR_CONNECTION_LOST);
    if (!line.startsWith("HTTP/1.")) return fail(HTTPC_ERROR_NO_HTTP_SERVER);
    // In "HTTP/1.1 200 OK" the space is at index 8, so atoi starts at 9 and stops after 200.
    returnCode_ = std::atoi(line.c_str() + line.indexOf(' ') + 1);
    // HTTP/1.1 keeps connections open by default and 1.0 does not; a Connection header below
    // overrides either.
    bool keepAlive = !line.startsWith("HTTP/1.0");
    // The empty line ends the headers and leaves the stream at the start of the body.
    while (readLine(line) && line.length()) {
        const int colon = line.indexOf(':');
        if (colon <= 0) continue;
        String name = line.substring(0, colon);
        String value = line.substring(colon + 1);
        value.trim();
        if (name.equalsIgnoreCase("Content-Length")) size_ = value.toInt();
        if (name.equalsIgnoreCase("Transfer-Encoding")) encoding_ = value.equalsIgnoreCase("chunked") ? HTTPC_TE_CHUNKED : encoding_;
        if (name.equalsIgnoreCase("Location")) location_ = value;
        if (name.equalsIgnoreCase("Connection")) keepAlive = value.equalsIgnoreCase("keep-alive");
        for (Header& header : collected_) {
            // A header sent more than once leaves its last value.
            if (header.name.equalsIgnoreCase(name.c_str())) header.value = value;
        }
    }
    canReuse_ = reuse_ && keepAlive;
    return returnCode_;
}

// Copies the body to out (or drops it when out is null); the byte count or an error.
int HTTPClient::readBody(Print* out) {
    if (!client_) return HTTPC_ERROR_NOT_CONNECTED;
    int total = 0;
    // A negative limit copies until no more data comes, 0 copies nothing, and a positive limit
    // must be met in full. A limit of 3000 with full reads takes 1460, 1460 and 80 bytes.
    auto copy = [&](long limit) {
        uint8_t chunk[kCopyChunk];
        while (limit != 0 && waitForData()) {
            const size_t wanted = limit < 0 ? sizeof chunk : std::min<size_t>(sizeof chunk, static_cast<size_t>(limit));
            const int got = client_->read(chunk, wanted);
            if (got <= 0) break;
            if (out && out->write(chunk, static_cast<size_t>(got)) != static_cast<size_t>(got)) return false;
            total += got;
            if (limit > 0) limit -= got;
        }
        // Anything left of a positive limit means the body was cut short; a negative limit was not
        // counted down and passes.
        return limit <= 0;
    };
    if (encoding_ == HTTPC_TE_CHUNKED) {
        for (String line; readLine(line);) {
            // Chunk sizes are hexadecimal, so "1a" is 26 bytes, and strtol stops at any extension
            // after the digits. The readLine after the copy takes the line end that follows the
            // chunk's data.
            const long length = std::strtol(line.c_str(), nullptr, 16);
            if (length <= 0 || !copy(length) || !readLine(line)) break;
        }
    } else if (!copy(size_)) {
        return fail(client_->connected() ? HTTPC_ERROR_READ_TIMEOUT : HTTPC_ERROR_CONNECTION_LOST);
    }
    // Closing waits until here because the body comes over the same connection.
    if (!canReuse_) client_->stop();
    return total;
}

WiFiClient& HTTPClient::getStream() {
    // One empty client is shared by every caller without a connection, so the reference is valid
    // even before a request.
    static WiFiClient none;
    return client_ ? *client_ : none;
}

WiFiClient* HTTPClient::getStreamPtr() { return client_; }

int HTTPClient::writeToStream(Stream* stream) {
    if (!stream) return HTTPC_ERROR_NO_STREAM;
    return readBody(stream);
}

String HTTPClient::getString() {
    StringSink sink;
    // The result code is dropped, so after an error the caller gets whatever text had arrived.
    readBody(&sink);
    return sink.text;
}

String HTTPClient::errorToString(int error) {
    // HTTP statuses and unlisted codes match nothing and give an empty String.
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == error) return String(entry.text);
    }
    return String();
}
