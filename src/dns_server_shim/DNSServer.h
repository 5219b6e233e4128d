// DNSServer: the captive-portal name server. On the host it is accepted and
// answers nothing: the host's own resolver stays in charge.
#pragma once
#include <stdint.h>

#include "IPAddress.h"
#include "WString.h"

enum class DNSReplyCode : uint8_t {
    NoError = 0,
    FormError = 1,
    ServerFailure = 2,
    NonExistentDomain = 3,
    NotImplemented = 4,
    Refused = 5,
};

class DNSServer {
public:
    bool start(const uint16_t port, const String& domainName, const IPAddress& resolvedIP);
    bool start() { return start(53, "*", IPAddress()); }
    void stop() { running_ = false; }
    void processNextRequest() {}
    void setErrorReplyCode(const DNSReplyCode& replyCode) { errorReplyCode_ = replyCode; }
    void setTTL(const uint32_t ttl) { ttl_ = ttl; }
    bool isUp() const { return running_; }

private:
    bool running_ = false;
    DNSReplyCode errorReplyCode_ = DNSReplyCode::NonExistentDomain;
    uint32_t ttl_ = 60;
};
