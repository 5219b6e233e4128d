// DNSServer: remembers that it runs; the host resolves names itself.
#include "DNSServer.h"

bool DNSServer::start(const uint16_t, const String&, const IPAddress&) {
    running_ = true;
    return true;
}
