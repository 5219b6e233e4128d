// Stream: timed reads, searches and number parsing over available()/read()/peek().
#include "Stream.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "esp32-hal.h"

namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

// Waits for the next byte (taken or only looked at), letting the simulator run
// meanwhile; -1 after the timeout.
int Stream::waitFor(int (Stream::*next)()) {
    const unsigned long start = millis();
    for (;;) {
        // The attempt comes before the clock test, so a byte that is ready is returned even with a
        // timeout of 0.
        const int c = (this->*next)();
        if (c >= 0) return c;
        // Unsigned subtraction keeps the elapsed time right when millis() wraps round.
        if (millis() - start >= timeoutMs_) return -1;
        delay(1);
    }
}

int Stream::timedRead() { return waitFor(&Stream::read); }
int Stream::timedPeek() { return waitFor(&Stream::peek); }

int Stream::peekNextDigit(LookaheadMode lookahead, bool acceptDecimal) {
    for (;;) {
        const int c = timedPeek();
        // The character returned is only peeked at, so the parsers still find it in the stream. A
        // timeout returns -1 as well.
        if (c < 0 || c == '-' || isDigit(c) || (acceptDecimal && c == '.')) return c;
        // A refused character stays unread here and in the whitespace case below.
        if (lookahead == SKIP_NONE) return -1;
        if (lookahead == SKIP_WHITESPACE && c != ' ' && c != '\t' && c != '\r' && c != '\n') return -1;
        // Each skipped character gives the next one a fresh timeout.
        read();
    }
}

bool Stream::find(const char* target) { return find(target, std::strlen(target)); }

bool Stream::find(const char* target, size_t length) {
    // An empty target is found without reading anything.
    if (length == 0) return true;
    size_t matched = 0;
    for (int c = timedRead(); c >= 0; c = timedRead()) {
        if (c == static_cast<unsigned char>(target[matched])) {
            if (++matched == length) return true;
        } else {
            // The byte that breaks a match may itself start the target: looking for "ab" in "aab",
            // the second a leaves matched at 1 and the b completes it.
            matched = c == static_cast<unsigned char>(target[0]) ? 1 : 0;
        }
    }
    return false;
}

bool Stream::findUntil(const char* target, const char* terminator) {
    const size_t targetLength = std::strlen(target);
    // A null or empty terminator leaves only the timeout to end the search.
    const size_t terminatorLength = terminator ? std::strlen(terminator) : 0;
    if (targetLength == 0) return true;
    size_t matched = 0;
    size_t ended = 0;
    for (int c = timedRead(); c >= 0; c = timedRead()) {
        matched = c == static_cast<unsigned char>(target[matched]) ? matched + 1
                  : c == static_cast<unsigned char>(target[0])     ? 1
                                                                   : 0;
        // The target is tested first, so it wins if both end on the same byte. Either way the
        // bytes examined have been consumed.
        if (matched == targetLength) return true;
        if (terminatorLength == 0) continue;
        ended = c == static_cast<unsigned char>(terminator[ended]) ? ended + 1
                : c == static_cast<unsigned char>(terminator[0])   ? 1
                                                                   : 0;
        if (ended == terminatorLength) return false;
    }
    return false;
}

long Stream::parseInt(LookaheadMode lookahead, char ignore) {
    int c = peekNextDigit(lookahead, false);
    // A caller cannot tell this 0 from a number that really was zero.
    if (c < 0) return 0;
    bool negative = false;
    long long value = 0;
    // Peeking before reading leaves the first foreign character in the stream. Ignored characters
    // are dropped from within the number: with ',' ignored, "1,234" gives 1234.
    for (; c >= 0 && (c == '-' || isDigit(c) || c == ignore); c = timedPeek()) {
        if (c == '-') negative = true;
        else if (isDigit(c)) value = value * 10 + (c - '0');
        read();
        // Limiting after every digit keeps value from overflowing, however long the number is. The
        // sign is applied afterwards, so results run from -2147483647 to 2147483647.
        if (value > INT32_MAX) value = INT32_MAX;
    }
    return static_cast<long>(negative ? -value : value);
}

float Stream::parseFloat(LookaheadMode lookahead, char ignore) {
    int c = peekNextDigit(lookahead, true);
    if (c < 0) return 0;
    std::string text;
    bool decimal = false;
    // A second point ends the number and stays unread unless it is the ignored character: "1.2.3"
    // gives 1.2.
    for (; c >= 0 && (c == '-' || isDigit(c) || (c == '.' && !decimal) || c == ignore); c = timedPeek()) {
        if (c == '.') decimal = true;
        if (c != ignore) text += static_cast<char>(c);
        read();
    }
    // Text with no digits, such as a lone minus sign, converts to 0.
    return std::strtof(text.c_str(), nullptr);
}

size_t Stream::readBytes(char* buffer, size_t length) {
    size_t count = 0;
    for (; count < length; ++count) {
        // The timeout applies to each byte, not to the whole read. No terminator is added, so only
        // the returned count tells how much of the buffer is filled.
        const int c = timedRead();
        if (c < 0) break;
        buffer[count] = static_cast<char>(c);
    }
    return count;
}

size_t Stream::readBytesUntil(char terminator, char* buffer, size_t length) {
    size_t count = 0;
    while (count < length) {
        const int c = timedRead();
        // The terminator is consumed but not stored. If the buffer fills first, it remains in the
        // stream.
        if (c < 0 || c == terminator) break;
        buffer[count++] = static_cast<char>(c);
    }
    return count;
}

String Stream::readString() {
    String text;
    // Only a timeout ends this loop, so even a complete text costs one full wait after its last
    // byte.
    for (int c = timedRead(); c >= 0; c = timedRead()) text += static_cast<char>(c);
    return text;
}

String Stream::readStringUntil(char terminator) {
    String text;
    // The terminator is taken from the stream and left out of the result; after a timeout,
    // whatever has arrived is returned.
    for (int c = timedRead(); c >= 0 && c != terminator; c = timedRead()) text += static_cast<char>(c);
    return text;
}
