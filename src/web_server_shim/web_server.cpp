// WebServer: one request per handleClient(), answered and closed.
#include "WebServer.h"

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base64.h"
#include "host_socket.h"

namespace {

// Serves one connection from accept to close. readRequest() collects the head up to the blank
// line, splits it into method, path, arguments and headers, and then reads the body by its
// Content-Length. dispatch() hands the result to the first matching route, whose handler answers
// through send() and sendContent(). finishResponse() runs after both good and failed reads,
// closing the client and clearing the response settings so that nothing leaks into the next
// request.
constexpr size_t kMaxHeadBytes = 16384;
constexpr const char* kEndOfHead = "\r\n\r\n";

struct MethodName {
    const char* name;
    HTTPMethod method;
};
constexpr MethodName kMethods[] = {
    {"GET", HTTP_GET},         {"POST", HTTP_POST},   {"PUT", HTTP_PUT},         {"PATCH", HTTP_PATCH},
    {"DELETE", HTTP_DELETE},   {"HEAD", HTTP_HEAD},   {"OPTIONS", HTTP_OPTIONS}, {"CONNECT", HTTP_CONNECT},
    {"TRACE", HTTP_TRACE},
};

struct StatusText {
    int code;
    const char* text;
};
constexpr StatusText kStatusTexts[] = {
    {200, "OK"},          {201, "Created"},      {202, "Accepted"},           {204, "No Content"},
    {301, "Moved Permanently"}, {302, "Found"},  {303, "See Other"},          {304, "Not Modified"},
    {307, "Temporary Redirect"}, {308, "Permanent Redirect"}, {400, "Bad Request"}, {401, "Unauthorized"},
    {403, "Forbidden"},   {404, "Not Found"},    {405, "Method Not Allowed"}, {408, "Request Time-out"},
    {413, "Request Entity Too Large"}, {500, "Internal Server Error"}, {501, "Not Implemented"},
    {503, "Service Unavailable"},
};

const char* statusText(int code) {
    for (const StatusText& entry : kStatusTexts) {
        if (entry.code == code) return entry.text;
    }
    // The status line then has an empty reason, as in "HTTP/1.1 418 " with the space kept.
    return "";
}

// Reads until the head's end; the bytes after it stay in body.
bool readHead(WiFiClient& client, String& head) {
    // Taking single bytes stops exactly after the blank line, so whatever follows is still in the
    // client for readBody().
    while (head.indexOf(kEndOfHead) < 0) {
        if (head.length() > kMaxHeadBytes) return false;
        if (client.available() > 0) {
            head += static_cast<char>(client.read());
        } else if (!client.connected() || !zepa::net::waitFor(client.fd(), POLLIN, HTTP_MAX_DATA_WAIT)) {
            return false;
        }
    }
    return true;
}

bool readBody(WiFiClient& client, String& body, size_t length) {
    // With length 0, as for a request without Content-Length, this succeeds without touching the
    // client.
    while (body.length() < length) {
        if (client.available() > 0) {
            body += static_cast<char>(client.read());
        } else if (!client.connected() || !zepa::net::waitFor(client.fd(), POLLIN, HTTP_MAX_DATA_WAIT)) {
            return false;
        }
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Marks a character that is no hex digit, which lets urlDecode() leave a malformed escape as
    // it is.
    return -1;
}

}  // namespace

WebServer::WebServer(int port) : server_(static_cast<uint16_t>(port)) {}

WebServer::WebServer(IPAddress address, int port) : server_(address, static_cast<uint16_t>(port)) {}

void WebServer::begin() { server_.begin(); }

void WebServer::begin(uint16_t port) { server_.begin(port); }

void WebServer::close() { server_.end(); }

void WebServer::on(const Uri& uri, THandlerFunction handler) { on(uri, HTTP_ANY, std::move(handler)); }

void WebServer::on(const Uri& uri, HTTPMethod method, THandlerFunction handler) {
    // Registering the same path and method again doesn't replace the earlier route, which still
    // matches first.
    routes_.push_back({uri, method, std::move(handler)});
}

void WebServer::on(const Uri& uri, HTTPMethod method, THandlerFunction handler, THandlerFunction uploadHandler) {
    on(uri, method, std::move(handler));
    upload_ = std::move(uploadHandler);
}

void WebServer::serveStatic(const char* uri, fs::FS& fs, const char* path, const char* cacheHeader) {
    // Copied into Strings because the handler runs long after this call, when the caller's
    // pointers may be gone. The file system is captured by reference and the server by pointer, so
    // both must stay in place as long as the route is used.
    const String file = path;
    const String cache = cacheHeader ? cacheHeader : "";
    // The path is matched exactly, so this route serves a single file, opened anew for each
    // request.
    on(uri, HTTP_GET, [this, &fs, file, cache] {
        File content = fs.open(file);
        if (!content || content.isDirectory()) {
            send(404, "text/plain", "Not found: " + uri_);
            return;
        }
        // Has to be queued before streamFile(), which sends the head.
        if (cache.length()) sendHeader("Cache-Control", cache);
        streamFile(content, "application/octet-stream");
    });
}

void WebServer::handleClient() {
    client_ = server_.accept();
    if (!client_) return;
    // A request that can't be read reaches no handler and gets no response; its connection is just
    // closed.
    if (readRequest()) dispatch();
    finishResponse();
}

bool WebServer::readRequest() {
    String head;
    args_.clear();
    // Clears the values but keeps the names, which are the list of headers to collect.
    for (Field& field : headers_) field.value = "";
    hostHeader_ = body_ = "";
    if (!readHead(client_, head)) return false;
    const int firstSpace = head.indexOf(' ');
    const int secondSpace = head.indexOf(' ', firstSpace + 1);
    // Rejects a missing or leading first space and a missing second one. In "GET /led?on=1
    // HTTP/1.1" the spaces are at 3 and 13, so the target is "/led?on=1", the path "/led" and the
    // query "on=1".
    if (firstSpace <= 0 || secondSpace <= firstSpace) return false;
    const String method = head.substring(0, firstSpace);
    // A method not in the table stays HTTP_ANY, which matches just those routes registered for any
    // method.
    method_ = HTTP_ANY;
    for (const MethodName& entry : kMethods) {
        if (method == entry.name) method_ = entry.method;
    }
    const String target = head.substring(firstSpace + 1, secondSpace);
    const int question = target.indexOf('?');
    // The path keeps its percent escapes, so a route must be registered in the form the client
    // sends.
    uri_ = question < 0 ? target : target.substring(0, question);
    // Query arguments go in before those of the body, so arg() returns the query's value when both
    // use a name.
    if (question >= 0) parseArguments(target.substring(question + 1));

    size_t contentLength = 0;
    bool form = false;
    // Starts after the request line. When no further line end is found, lineStart becomes 0 and
    // the loop stops.
    for (int lineStart = head.indexOf('\n') + 1; lineStart > 0 && lineStart < static_cast<int>(head.length());) {
        const int lineEnd = head.indexOf('\n', lineStart);
        String line = head.substring(lineStart, lineEnd < 0 ? head.length() : lineEnd);
        line.trim();
        lineStart = lineEnd + 1;
        const int colon = line.indexOf(':');
        // Skips the closing blank line, which is empty once trimmed, and lines without a header
        // name.
        if (colon <= 0) continue;
        const String name = line.substring(0, colon);
        String value = line.substring(colon + 1);
        value.trim();
        if (name.equalsIgnoreCase("Host")) hostHeader_ = value;
        if (name.equalsIgnoreCase("Content-Length")) contentLength = static_cast<size_t>(value.toInt());
        // Comparing the start alone still accepts a suffix such as "; charset=UTF-8".
        if (name.equalsIgnoreCase("Content-Type")) form = value.startsWith("application/x-www-form-urlencoded");
        for (Field& field : headers_) {
            // Headers outside the collected list are dropped; of a repeated header, the last value
            // stays.
            if (field.name.equalsIgnoreCase(name)) field.value = value;
        }
        if (lineEnd < 0) break;
    }
    if (!readBody(client_, body_, contentLength)) return false;
    if (form) {
        parseArguments(body_);
    } else if (body_.length()) {
        // A body that isn't a form is handed over undecoded as the argument "plain".
        args_.push_back({"plain", body_});
    }
    return true;
}

void WebServer::parseArguments(const String& query) {
    for (int start = 0; start < static_cast<int>(query.length());) {
        int end = query.indexOf('&', start);
        if (end < 0) end = query.length();
        const String pair = query.substring(start, end);
        const int equals = pair.indexOf('=');
        // Skips empty pairs: "a=1&&b" gives a with "1" and b with an empty value.
        if (pair.length()) {
            // Decoding comes after the split, so an escaped "%26" or "%3D" ends up inside a value
            // instead of dividing it. The first equals sign separates, so "k=a=b" has the value
            // "a=b".
            args_.push_back({urlDecode(equals < 0 ? pair : pair.substring(0, equals)),
                             urlDecode(equals < 0 ? String() : pair.substring(equals + 1))});
        }
        start = end + 1;
    }
}

void WebServer::dispatch() {
    responded_ = chunked_ = false;
    for (const Route& route : routes_) {
        // A known path with the wrong method doesn't match and falls through to the not-found
        // handling.
        if (route.uri.matches(uri_) && (route.method == HTTP_ANY || route.method == method_)) {
            route.handler();
            return;
        }
    }
    if (notFound_) {
        notFound_();
    } else {
        send(404, "text/plain", "Not found: " + uri_);
    }
}

void WebServer::finishResponse() {
    // A chunk of size zero ends a chunked body, so it must go out before the client is stopped.
    if (chunked_) client_.write(reinterpret_cast<const uint8_t*>("0\r\n\r\n"), 5);
    chunked_ = false;
    client_.stop();
    responseHeaders_ = "";
    contentLength_ = CONTENT_LENGTH_NOT_SET;
}

String WebServer::arg(String name) {
    for (const Field& field : args_) {
        // Names compare with case, unlike header names, and the first of several equal names wins.
        // A missing name gives an empty String; hasArg() tells that apart from an empty value.
        if (field.name == name) return field.value;
    }
    return String();
}

String WebServer::arg(int index) { return index >= 0 && index < args() ? args_[index].value : String(); }
String WebServer::argName(int index) { return index >= 0 && index < args() ? args_[index].name : String(); }

bool WebServer::hasArg(String name) {
    for (const Field& field : args_) {
        if (field.name == name) return true;
    }
    return false;
}

void WebServer::collectHeaders(const char* headerKeys[], const size_t headerKeysCount) {
    // Replaces any earlier list. Authorization is put back at index 0, so the caller's first key
    // has index 1. Values are filled while a request is read, so this must be called before the
    // request whose headers are wanted.
    headers_ = {{"Authorization", ""}};
    for (size_t i = 0; i < headerKeysCount; ++i) headers_.push_back({headerKeys[i], ""});
}

String WebServer::header(String name) {
    for (const Field& field : headers_) {
        if (field.name.equalsIgnoreCase(name)) return field.value;
    }
    return String();
}

String WebServer::header(int index) { return index >= 0 && index < headers() ? headers_[index].value : String(); }
String WebServer::headerName(int index) { return index >= 0 && index < headers() ? headers_[index].name : String(); }

// A header that arrived empty, or that isn't collected, counts as absent.
bool WebServer::hasHeader(String name) { return header(name).length() > 0; }

String WebServer::responseHead(int code, const char* contentType, size_t length) {
    char status[64];
    std::snprintf(status, sizeof status, "HTTP/1.1 %d %s\r\n", code, statusText(code));
    String head = status;
    head += String("Content-Type: ") + (contentType && *contentType ? contentType : "text/html") + "\r\n";
    // Besides building text this sets the mode that sendContent() and finishResponse() follow, so
    // the head must be built before any content is written.
    chunked_ = length == CONTENT_LENGTH_UNKNOWN;
    head += chunked_ ? String("Transfer-Encoding: chunked\r\n")
                     : "Content-Length: " + String(static_cast<unsigned long>(length)) + "\r\n";
    if (cors_) head += "Access-Control-Allow-Origin: *\r\n";
    return head + responseHeaders_ + "Connection: close\r\n\r\n";
}

void WebServer::send(int code, const char* contentType, const String& content) {
    // An explicit length wins over the content's own, so a handler can announce the full size here
    // and deliver the rest with sendContent().
    const size_t length = contentLength_ == CONTENT_LENGTH_NOT_SET ? content.length() : contentLength_;
    const String head = responseHead(code, contentType, length);
    // From here on the head is on its way, and sendHeader() can no longer change this response.
    client_.write(reinterpret_cast<const uint8_t*>(head.c_str()), head.length());
    responded_ = true;
    if (content.length()) sendContent(content);
}

void WebServer::send_P(int code, PGM_P contentType, PGM_P content, size_t contentLength) {
    // The length is given separately, so the content may contain zero bytes.
    setContentLength(contentLength);
    send(code, contentType, "");
    sendContent(content, contentLength);
}

void WebServer::sendHeader(const String& name, const String& value, bool first) {
    const String line = name + ": " + value + "\r\n";
    // Lines keep the order of the calls unless first puts one in front.
    responseHeaders_ = first ? line + responseHeaders_ : responseHeaders_ + line;
}

void WebServer::sendContent(const char* content, size_t contentLength) {
    // An empty piece must not be framed as a chunk: its size of 0 would tell the client that the
    // body is over.
    if (!content || contentLength == 0) return;
    if (chunked_) {
        char size[16];
        // The size is in hexadecimal and leaves out the line end after the data: 26 bytes are
        // announced as "1a".
        std::snprintf(size, sizeof size, "%zx\r\n", contentLength);
        client_.write(reinterpret_cast<const uint8_t*>(size), std::strlen(size));
    }
    client_.write(reinterpret_cast<const uint8_t*>(content), contentLength);
    if (chunked_) client_.write(reinterpret_cast<const uint8_t*>("\r\n"), 2);
}

bool WebServer::authenticate(const char* username, const char* password) {
    if (!username || !password) return false;
    const String expected = "Basic " + base64::encode(String(username) + ":" + password);
    // Without the header the value is empty and can't equal the expected text, which starts with
    // "Basic ".
    return header("Authorization") == expected;
}

void WebServer::requestAuthentication(HTTPAuthMethod, const char* realm, const String& authFailMessage) {
    // Queued first because send() writes the head at once. As this sends the whole response, a
    // handler should return after calling it instead of sending another.
    sendHeader("WWW-Authenticate", String("Basic realm=\"") + (realm ? realm : "Login Required") + "\"");
    send(401, "text/html", authFailMessage);
}

String WebServer::urlDecode(const String& text) {
    String decoded;
    for (unsigned int i = 0; i < text.length(); ++i) {
        const char c = text[i];
        // Both digits must lie within the text, so a trailing "%" or "%4" is copied unchanged.
        const bool escaped = c == '%' && i + 2 < text.length();
        const int high = escaped ? hexDigit(text[i + 1]) : -1;
        const int low = escaped ? hexDigit(text[i + 2]) : -1;
        if (high >= 0 && low >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A; the two digits are then skipped.
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            // A plus sign stands for a space in form encoding, so "a+b" becomes "a b"; a literal
            // plus has to arrive as "%2B".
            decoded += c == '+' ? ' ' : c;
        }
    }
    return decoded;
}
