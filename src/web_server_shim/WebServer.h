// WebServer: the ESP32's small HTTP server. handleClient() takes one waiting
// connection, reads its request (waiting at most HTTP_MAX_DATA_WAIT ms while
// the program keeps running), calls the matching handler and closes the
// connection after the response. It listens on the host; a port below 1024
// is shifted by the runtime's port offset, which it announces.
#pragma once
#include <functional>
#include <vector>

#include "FS.h"
#include "HTTP_Method.h"
#include "WString.h"
#include "WiFiClient.h"
#include "WiFiServer.h"

// Holds the server's routes together with the state of the one request being served. Routes are
// registered with on(); handleClient() then fills in the method, path, arguments and collected
// headers, and the handler reads them through the accessors. For the response, extra headers and
// an explicit length must be set before send(), which writes the head at once; sendContent() can
// then add further pieces. Request data is replaced by the next request, and the response settings
// are cleared when the connection closes.
#define HTTP_MAX_DATA_WAIT 5000
// Passed to setContentLength() to make the next send() use chunked encoding, for a body whose size
// isn't known beforehand.
#define CONTENT_LENGTH_UNKNOWN ((size_t)-1)
// The resting value: send() then takes the length from its content argument.
#define CONTENT_LENGTH_NOT_SET ((size_t)-2)

enum HTTPAuthMethod { BASIC_AUTH, DIGEST_AUTH };

// A handler's path; matched exactly.
class Uri {
public:
    // Not explicit, so that on() accepts a plain string as its path.
    Uri(const char* uri) : uri_(uri) {}
    Uri(const String& uri) : uri_(uri) {}
    bool matches(const String& path) const { return uri_ == path; }

private:
    String uri_;
};

class WebServer {
public:
    typedef std::function<void(void)> THandlerFunction;

    explicit WebServer(int port = 80);
    WebServer(IPAddress address, int port = 80);
    virtual ~WebServer() = default;

    virtual void begin();
    virtual void begin(uint16_t port);
    virtual void handleClient();
    virtual void close();
    // Goes through the virtual close(), so a subclass's override is reached from here too.
    void stop() { close(); }

    bool authenticate(const char* username, const char* password);
    void requestAuthentication(HTTPAuthMethod mode = BASIC_AUTH, const char* realm = nullptr,
                               const String& authFailMessage = String(""));

    void on(const Uri& uri, THandlerFunction handler);
    void on(const Uri& uri, HTTPMethod method, THandlerFunction handler);
    void on(const Uri& uri, HTTPMethod method, THandlerFunction handler, THandlerFunction uploadHandler);
    void serveStatic(const char* uri, fs::FS& fs, const char* path, const char* cacheHeader = nullptr);
    void onNotFound(THandlerFunction handler) { notFound_ = std::move(handler); }
    void onFileUpload(THandlerFunction handler) { upload_ = std::move(handler); }

    String uri() { return uri_; }
    HTTPMethod method() { return method_; }
    virtual WiFiClient client() { return client_; }

    String arg(String name);
    String arg(int index);
    String argName(int index);
    // Counts query and form fields, plus the "plain" entry that holds a body of another type.
    int args() { return static_cast<int>(args_.size()); }
    bool hasArg(String name);

    void collectHeaders(const char* headerKeys[], const size_t headerKeysCount);
    String header(String name);
    String header(int index);
    String headerName(int index);
    int headers() { return static_cast<int>(headers_.size()); }
    bool hasHeader(String name);
    String hostHeader() { return hostHeader_; }

    void send(int code, const char* contentType = nullptr, const String& content = String(""));
    void send(int code, char* contentType, const String& content) { send(code, static_cast<const char*>(contentType), content); }
    void send(int code, const String& contentType, const String& content) { send(code, contentType.c_str(), content); }
    // Builds a String from zero-terminated text, so the content ends at its first zero byte.
    // Binary data needs the send_P() overload with a length.
    void send(int code, const char* contentType, const char* content) { send(code, contentType, String(content)); }
    void send_P(int code, PGM_P contentType, PGM_P content) { send(code, contentType, String(content)); }
    void send_P(int code, PGM_P contentType, PGM_P content, size_t contentLength);

    void enableCORS(bool enable = true) { cors_ = enable; }
    void enableCrossOrigin(bool enable = true) { enableCORS(enable); }
    // Overrides the content's own length in send() until the current request is finished.
    void setContentLength(const size_t contentLength) { contentLength_ = contentLength; }
    void sendHeader(const String& name, const String& value, bool first = false);
    void sendContent(const String& content) { sendContent(content.c_str(), content.length()); }
    void sendContent(const char* content, size_t contentLength);
    void sendContent_P(PGM_P content) { sendContent(String(content)); }
    void sendContent_P(PGM_P content, size_t size) { sendContent(content, size); }

    static String urlDecode(const String& text);

    template <typename T>
    size_t streamFile(T& file, const String& contentType, const int code = 200) {
        // Must precede send(): the empty content would otherwise announce a length of 0. For a
        // 1200-byte file the head says 1200, and the file's bytes then follow directly on the
        // client.
        setContentLength(file.size());
        send(code, contentType.c_str(), "");
        return client_.write(file);
    }

private:
    // Searched in order of registration, and the first match wins.
    struct Route {
        Uri uri;
        HTTPMethod method;
        THandlerFunction handler;
    };
    // Serves both for request arguments and for collected headers.
    struct Field {
        String name;
        String value;
    };

    bool readRequest();
    void parseArguments(const String& query);
    void dispatch();
    void finishResponse();
    String responseHead(int code, const char* contentType, size_t length);

    WiFiServer server_;
    WiFiClient client_;
    std::vector<Route> routes_;
    THandlerFunction notFound_;
    THandlerFunction upload_;
    HTTPMethod method_ = HTTP_GET;
    String uri_;
    String hostHeader_;
    String body_;
    std::vector<Field> args_;
    // The names to collect, with the current request's values. Authorization is present from the
    // start because authenticate() looks it up here.
    std::vector<Field> headers_ = {{"Authorization", ""}};
    // Finished header lines, each with its line end, waiting for the next response head.
    String responseHeaders_;
    size_t contentLength_ = CONTENT_LENGTH_NOT_SET;
    // Set while building the response head; it tells sendContent() to frame its pieces and
    // finishResponse() to write the end marker.
    bool chunked_ = false;
    bool responded_ = false;
    bool cors_ = false;
};
