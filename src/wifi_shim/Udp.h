// UDP: datagrams as a stream, as the Arduino core defines it.
#pragma once
#include "IPAddress.h"
#include "Stream.h"

// Sets the calls for exchanging datagrams and leaves them all to a subclass. A packet goes out
// through beginPacket, write and endPacket in that order; parsePacket comes before the reads, and
// remoteIP and remotePort tell where a packet came from.
class UDP : public Stream {
public:
    virtual uint8_t begin(uint16_t port) = 0;
    virtual void stop() = 0;
    virtual int beginPacket(IPAddress ip, uint16_t port) = 0;
    virtual int beginPacket(const char* host, uint16_t port) = 0;
    virtual int endPacket() = 0;
    size_t write(uint8_t c) override = 0;
    size_t write(const uint8_t* buffer, size_t size) override = 0;
    virtual int parsePacket() = 0;
    int available() override = 0;
    int read() override = 0;
    virtual int read(unsigned char* buffer, size_t length) = 0;
    virtual int read(char* buffer, size_t length) = 0;
    int peek() override = 0;
    void flush() override = 0;
    virtual IPAddress remoteIP() = 0;
    virtual uint16_t remotePort() = 0;
};
