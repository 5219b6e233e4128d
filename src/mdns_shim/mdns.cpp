// ESPmDNS: announcements recorded, nothing sent.
#include "ESPmDNS.h"

MDNSResponder MDNS;

bool MDNSResponder::begin(const char* hostName) {
    if (!hostName || !*hostName) return false;
    hostName_ = hostName;
    started_ = true;
    return true;
}

void MDNSResponder::end() {
    started_ = false;
    services_.clear();
}

bool MDNSResponder::addService(const char* service, const char* proto, uint16_t port) {
    if (!started_ || !service || !proto) return false;
    // An underscore is added only where it is missing, so "http", "tcp", 80 and "_http", "_tcp",
    // 80 both record "_http._tcp:80". Keeping it as a String makes the + signs below join text
    // instead of adding to pointers.
    const String underscore = "_";
    services_.push_back((*service == '_' ? "" : underscore) + service + "." + (*proto == '_' ? "" : underscore) + proto +
                        ":" + String(port));
    return true;
}

void MDNSResponder::enableArduino(uint16_t port, bool) { addService("arduino", "tcp", port); }
