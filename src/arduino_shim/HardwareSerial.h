// The serial port: output to standard output (carriage returns dropped,
// flushed per line), input from standard input without blocking, so that a
// sketch can be typed at or fed from a pipe. Serial1 and Serial2 are ports
// with nothing attached: they read nothing and their output is discarded.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "Stream.h"

#define SERIAL_5N1 0x8000010
#define SERIAL_6N1 0x8000014
#define SERIAL_7N1 0x8000018
#define SERIAL_8N1 0x800001c
#define SERIAL_8N2 0x800003c
#define SERIAL_8E1 0x800001e
#define SERIAL_8O1 0x800001f

class HardwareSerial : public Stream {
public:
    explicit HardwareSerial(uint8_t uart) : uart_(uart) {}

    void begin(unsigned long baud, uint32_t config = SERIAL_8N1, int8_t rxPin = -1, int8_t txPin = -1,
               bool invert = false, unsigned long timeoutMs = 20000UL, uint8_t rxFifoFull = 120);
    void end();
    void updateBaudRate(unsigned long baud) { baud_ = baud; }
    uint32_t baudRate() const { return static_cast<uint32_t>(baud_); }
    size_t setRxBufferSize(size_t size);
    size_t setTxBufferSize(size_t size);
    void setDebugOutput(bool) {}

    int available() override;
    int availableForWrite() override;
    int peek() override;
    int read() override;
    size_t read(uint8_t* buffer, size_t size);
    size_t read(char* buffer, size_t size) { return read(reinterpret_cast<uint8_t*>(buffer), size); }
    void flush() override;
    void flush(bool) { flush(); }

    size_t write(uint8_t c) override;
    size_t write(const uint8_t* buffer, size_t size) override;
    size_t write(const char* text) { return Print::write(text); }
    size_t write(const char* buffer, size_t size) { return Print::write(buffer, size); }
    // Numbers given to write are one byte each, as on the board.
    size_t write(unsigned long n) { return write(static_cast<uint8_t>(n)); }
    size_t write(long n) { return write(static_cast<uint8_t>(n)); }
    size_t write(unsigned int n) { return write(static_cast<uint8_t>(n)); }
    size_t write(int n) { return write(static_cast<uint8_t>(n)); }

    operator bool() const { return true; }

private:
    bool isConsole() const { return uart_ == 0; }

    uint8_t uart_;
    unsigned long baud_ = 0;
};

extern HardwareSerial Serial;
extern HardwareSerial Serial1;
extern HardwareSerial Serial2;
#define Serial0 Serial
