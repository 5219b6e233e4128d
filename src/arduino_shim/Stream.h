// Stream: a Print that can also be read, with the core's timed reads. Reads
// wait at most the timeout (1000 ms unless set) for each next byte, keeping
// the simulator running while they wait.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "Print.h"
#include "WString.h"

enum LookaheadMode { SKIP_ALL, SKIP_NONE, SKIP_WHITESPACE };

#define NO_IGNORE_CHAR '\x01'

class Stream : public Print {
public:
    virtual int available() = 0;
    virtual int read() = 0;
    virtual int peek() = 0;

    void setTimeout(unsigned long timeoutMs) { timeoutMs_ = timeoutMs; }
    unsigned long getTimeout() const { return timeoutMs_; }

    bool find(const char* target);
    bool find(char target) { return find(&target, 1); }
    bool find(const char* target, size_t length);
    bool findUntil(const char* target, const char* terminator);

    long parseInt(LookaheadMode lookahead = SKIP_ALL, char ignore = NO_IGNORE_CHAR);
    float parseFloat(LookaheadMode lookahead = SKIP_ALL, char ignore = NO_IGNORE_CHAR);

    size_t readBytes(char* buffer, size_t length);
    size_t readBytes(uint8_t* buffer, size_t length) { return readBytes(reinterpret_cast<char*>(buffer), length); }
    size_t readBytesUntil(char terminator, char* buffer, size_t length);
    size_t readBytesUntil(char terminator, uint8_t* buffer, size_t length) {
        return readBytesUntil(terminator, reinterpret_cast<char*>(buffer), length);
    }
    String readString();
    String readStringUntil(char terminator);

protected:
    int timedRead();
    int timedPeek();
    // The next byte that can start a number (skipping as lookahead says), or -1 on timeout.
    int peekNextDigit(LookaheadMode lookahead, bool acceptDecimal);

private:
    int waitFor(int (Stream::*next)());

    unsigned long timeoutMs_ = 1000;
};
