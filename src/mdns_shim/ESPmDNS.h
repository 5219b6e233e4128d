// ESPmDNS: multicast DNS announcements. On the host they are accepted and
// recorded; queries find nothing, as on a network without other devices.
#pragma once
#include <stdint.h>

#include <vector>

#include "IPAddress.h"
#include "WString.h"

// Stands in for an mDNS responder: the query methods answer with nothing found, whatever they are
// asked. String overloads forward to the C-string ones where an argument is used, so a change
// belongs in those. Services are kept as text in services_ and can be read back through
// services().
class MDNSResponder {
public:
    bool begin(const char* hostName);
    void end();
    void setInstanceName(String name) { instanceName_ = name; }
    bool addService(const char* service, const char* proto, uint16_t port);
    bool addService(String service, String proto, uint16_t port) { return addService(service.c_str(), proto.c_str(), port); }
    // The text record itself is dropped; the result only tells whether the responder is started,
    // which it is not at first.
    bool addServiceTxt(const char*, const char*, const char*, const char*) { return started_; }
    bool addServiceTxt(String, String, String, String) { return started_; }
    void enableArduino(uint16_t port = 3232, bool auth = false);
    void disableArduino() {}
    void enableWorkstation() {}
    void disableWorkstation() {}
    IPAddress queryHost(char*, uint32_t = 2000) { return IPAddress(); }
    // The cast selects the char* overload, without which this would call itself. That overload
    // does not touch the pointer, so a constant string may be passed.
    IPAddress queryHost(const char* host, uint32_t timeout = 2000) { return queryHost(const_cast<char*>(host), timeout); }
    // A count of 0 means a loop over results runs no times, so hostname, IP and port need no real
    // entries.
    int queryService(const char*, const char*) { return 0; }
    int queryService(String service, String proto) { return queryService(service.c_str(), proto.c_str()); }
    String hostname(int) { return String(); }
    IPAddress IP(int) { return IPAddress(); }
    uint16_t port(int) { return 0; }
    // The services announced so far, as "_service._proto:port".
    const std::vector<String>& services() const { return services_; }

private:
    bool started_ = false;
    String hostName_;
    String instanceName_;
    std::vector<String> services_;
};

extern MDNSResponder MDNS;
