// HTTPClient: HTTP/1.1 requests over a WiFiClient (or WiFiClientSecure for
// https), as the ESP32 library makes them: status codes or negative HTTPC_
// errors, chunked and sized bodies, collected headers and redirects as the
// follow setting allows.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "WString.h"
#include "WiFiClient.h"

// Holds the state of an HTTP exchange in one object. A begin call stores the target, setters and
// addHeader shape the request, and the verb methods go through sendRequest, which returns once the
// response headers are in. The body is still on the stream then, to be taken by getString,
// writeToStream or the caller through getStream. Errors are negative, so one int can carry either
// a status or an error.
#define HTTPCLIENT_DEFAULT_TCP_TIMEOUT (5000)

#define HTTPC_ERROR_CONNECTION_REFUSED (-1)
#define HTTPC_ERROR_SEND_HEADER_FAILED (-2)
#define HTTPC_ERROR_SEND_PAYLOAD_FAILED (-3)
#define HTTPC_ERROR_NOT_CONNECTED (-4)
#define HTTPC_ERROR_CONNECTION_LOST (-5)
#define HTTPC_ERROR_NO_STREAM (-6)
#define HTTPC_ERROR_NO_HTTP_SERVER (-7)
#define HTTPC_ERROR_TOO_LESS_RAM (-8)
#define HTTPC_ERROR_ENCODING (-9)
#define HTTPC_ERROR_STREAM_WRITE (-10)
#define HTTPC_ERROR_READ_TIMEOUT (-11)

// Also the size of the stack buffer readBody copies through, so raising it raises stack use.
#define HTTP_TCP_BUFFER_SIZE (1460)

typedef enum {
    HTTP_CODE_CONTINUE = 100,
    HTTP_CODE_SWITCHING_PROTOCOLS = 101,
    HTTP_CODE_OK = 200,
    HTTP_CODE_CREATED = 201,
    HTTP_CODE_ACCEPTED = 202,
    HTTP_CODE_NO_CONTENT = 204,
    HTTP_CODE_PARTIAL_CONTENT = 206,
    HTTP_CODE_MOVED_PERMANENTLY = 301,
    HTTP_CODE_FOUND = 302,
    HTTP_CODE_SEE_OTHER = 303,
    HTTP_CODE_NOT_MODIFIED = 304,
    HTTP_CODE_TEMPORARY_REDIRECT = 307,
    HTTP_CODE_PERMANENT_REDIRECT = 308,
    HTTP_CODE_BAD_REQUEST = 400,
    HTTP_CODE_UNAUTHORIZED = 401,
    HTTP_CODE_FORBIDDEN = 403,
    HTTP_CODE_NOT_FOUND = 404,
    HTTP_CODE_METHOD_NOT_ALLOWED = 405,
    HTTP_CODE_REQUEST_TIMEOUT = 408,
    HTTP_CODE_TOO_MANY_REQUESTS = 429,
    HTTP_CODE_INTERNAL_SERVER_ERROR = 500,
    HTTP_CODE_NOT_IMPLEMENTED = 501,
    HTTP_CODE_BAD_GATEWAY = 502,
    HTTP_CODE_SERVICE_UNAVAILABLE = 503,
    HTTP_CODE_GATEWAY_TIMEOUT = 504
} t_http_codes;

typedef enum { HTTPC_TE_IDENTITY, HTTPC_TE_CHUNKED } transferEncoding_t;

// Strict follows GET and HEAD, and other methods only on a 303; force follows for any method. In
// both, a 303 turns the next request into a GET.
typedef enum {
    HTTPC_DISABLE_FOLLOW_REDIRECTS,
    HTTPC_STRICT_FOLLOW_REDIRECTS,
    HTTPC_FORCE_FOLLOW_REDIRECTS
} followRedirects_t;

// The unique_ptr member and the declared destructor leave this class neither copyable nor movable,
// so pass it by reference.
class HTTPClient {
public:
    HTTPClient() = default;
    ~HTTPClient();

    // Only a pointer to client is kept, so the client must outlive its use here, including the
    // stop made by end or the destructor.
    bool begin(WiFiClient& client, String url);
    bool begin(WiFiClient& client, String host, uint16_t port, String uri = "/", bool https = false);
    bool begin(String url);
    bool begin(String url, const char* caCert);
    bool begin(String host, uint16_t port, String uri = "/");
    bool begin(String host, uint16_t port, String uri, const char* caCert);
    void end();
    bool connected();

    void setReuse(bool reuse) { reuse_ = reuse; }
    void setUserAgent(const String& userAgent) { userAgent_ = userAgent; }
    void setAuthorization(const char* user, const char* password);
    void setAuthorization(const char* auth);
    void setAuthorizationType(const char* authType) { authorizationType_ = authType; }
    void setConnectTimeout(int32_t timeoutMs) { connectTimeoutMs_ = timeoutMs; }
    // The parameter is 16 bits wide, so 65535 ms is the longest wait; the connect timeout is a
    // separate 32-bit value.
    void setTimeout(uint16_t timeoutMs) { timeoutMs_ = timeoutMs; }
    void setFollowRedirects(followRedirects_t follow) { follow_ = follow; }
    void setRedirectLimit(uint16_t limit) { redirectLimit_ = limit; }
    bool setURL(const String& url);
    void useHTTP10(bool http10 = true) { http10_ = http10; }

    int GET();
    int PATCH(uint8_t* payload, size_t size);
    int PATCH(String payload);
    int POST(uint8_t* payload, size_t size);
    int POST(String payload);
    int PUT(uint8_t* payload, size_t size);
    int PUT(String payload);
    int sendRequest(const char* type, String payload);
    int sendRequest(const char* type, uint8_t* payload = nullptr, size_t size = 0);
    // A size of 0 means reading until the stream has nothing more to give.
    int sendRequest(const char* type, Stream* stream, size_t size = 0);

    void addHeader(const String& name, const String& value, bool first = false, bool replace = true);
    // Call this before the request: response headers not named here are not kept, apart from those
    // the client itself acts on.
    void collectHeaders(const char* headerKeys[], const size_t headerKeysCount);
    String header(const char* name);
    String header(size_t index);
    String headerName(size_t index);
    int headers() { return static_cast<int>(collected_.size()); }
    bool hasHeader(const char* name);

    int getSize() { return size_; }
    const String& getLocation() { return location_; }
    WiFiClient& getStream();
    WiFiClient* getStreamPtr();
    int writeToStream(Stream* stream);
    String getString();
    static String errorToString(int error);

private:
    struct Header {
        String name;
        String value;
    };

    bool beginUrl(const String& url, const char* caCert);
    bool connect();
    bool sendHeader(const char* type, size_t payloadSize);
    int handleHeaderResponse();
    bool redirectAllowed(const char* type) const;
    int readBody(Print* out);
    bool waitForData();
    bool readLine(String& line);
    int fail(int error);

    // Points at the caller's client or at the one ownClient_ holds; it does not own what it points
    // at.
    WiFiClient* client_ = nullptr;
    // Stays null until connect has to make a client itself.
    std::unique_ptr<WiFiClient> ownClient_;
    bool ownHttps_ = false;
    String caCert_;
    String host_;
    uint16_t port_ = 80;
    String uri_ = "/";
    String userAgent_ = "ESP32HTTPClient";
    // Already encoded, and sent as it stands after the authorization type.
    String base64Authorization_;
    String authorizationType_ = "Basic";
    // Complete "Name: value" lines, each ending in CRLF, so sendHeader can append the text
    // unchanged.
    String extraHeaders_;
    std::vector<Header> collected_;
    String location_;
    int32_t connectTimeoutMs_ = HTTPCLIENT_DEFAULT_TCP_TIMEOUT;
    uint16_t timeoutMs_ = HTTPCLIENT_DEFAULT_TCP_TIMEOUT;
    followRedirects_t follow_ = HTTPC_DISABLE_FOLLOW_REDIRECTS;
    // Counts redirects followed, so 10 allows up to 11 requests in one call.
    uint16_t redirectLimit_ = 10;
    bool reuse_ = true;
    bool http10_ = false;
    // Set from the last response's headers and cleared by end and fail; connect keeps an open
    // connection only while this is true.
    bool canReuse_ = false;
    // The last status or error; redirectAllowed reads it, so it must be current before that call.
    int returnCode_ = 0;
    // -1 means no length was given, and readBody then reads until data stops coming.
    int size_ = -1;
    transferEncoding_t encoding_ = HTTPC_TE_IDENTITY;
};
