// The serial ports: Serial writes to standard output and reads standard input
// without blocking; the other ports have nothing attached.
#include "HardwareSerial.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <deque>

namespace {

constexpr size_t kReadChunk = 256;
// Serves only as the answer to setRxBufferSize(0); pending grows without regard to it.
constexpr size_t kDefaultRxBuffer = 256;

// Bytes read from standard input and not yet taken by the sketch.
std::deque<uint8_t> pending;
// Set at end of input or on an error and not cleared again; bytes already in pending can still be
// read.
bool inputEnded = false;

// Takes whatever standard input has ready, never waiting for more.
void collectInput() {
    if (inputEnded) return;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // The zero timeout makes poll return at once. POLLHUP counts too, because a closed pipe may
    // report only that; read then returns 0 and ends the input.
    while (poll(&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP)) != 0) {
        uint8_t chunk[kReadChunk];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            inputEnded = true;
            return;
        }
        pending.insert(pending.end(), chunk, chunk + got);
    }
    // A bad descriptor raises these bits without POLLIN, so the loop above never reads it.
    if ((input.revents & (POLLNVAL | POLLERR)) != 0) inputEnded = true;
}

}  // namespace

HardwareSerial Serial(0);
HardwareSerial Serial1(1);
HardwareSerial Serial2(2);

void HardwareSerial::begin(unsigned long baud, uint32_t, int8_t, int8_t, bool, unsigned long, uint8_t) { baud_ = baud; }

void HardwareSerial::end() { baud_ = 0; }

// Nothing is resized; the request is echoed, with 256 standing in for zero.
size_t HardwareSerial::setRxBufferSize(size_t size) { return size == 0 ? kDefaultRxBuffer : size; }
size_t HardwareSerial::setTxBufferSize(size_t size) { return size; }

int HardwareSerial::available() {
    if (!isConsole()) return 0;
    collectInput();
    return static_cast<int>(pending.size());
}

int HardwareSerial::availableForWrite() { return static_cast<int>(kReadChunk); }

// available() refills pending first, so front() is reached only when a byte exists. The byte stays
// for the next read().
int HardwareSerial::peek() { return available() > 0 ? pending.front() : -1; }

int HardwareSerial::read() {
    if (available() == 0) return -1;
    const uint8_t c = pending.front();
    pending.pop_front();
    return c;
}

size_t HardwareSerial::read(uint8_t* buffer, size_t size) {
    size_t count = 0;
    // The size test runs before read(), so a byte that does not fit stays queued. The first -1
    // ends the copy with a short count.
    for (int c = 0; count < size && (c = read()) >= 0; ++count) buffer[count] = static_cast<uint8_t>(c);
    return count;
}

void HardwareSerial::flush() {
    if (isConsole()) std::fflush(stdout);
}

size_t HardwareSerial::write(uint8_t c) {
    // Dropped bytes still count as written, so "\r\n" reports 2 although only the newline reaches
    // the output.
    if (!isConsole() || c == '\r') return 1;
    std::fputc(c, stdout);
    // Flushing at each newline shows finished lines promptly even when standard output is a pipe.
    if (c == '\n') std::fflush(stdout);
    return 1;
}

size_t HardwareSerial::write(const uint8_t* buffer, size_t size) {
    for (size_t i = 0; i < size; ++i) write(buffer[i]);
    return size;
}
