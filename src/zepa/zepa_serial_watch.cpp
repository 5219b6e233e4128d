// The serial output watch: --expect-text ends the run well once every expected
// text has appeared, --fail-text ends it at once as a failure.
#include <algorithm>
#include <cstdio>

#include "zepa_state.h"

namespace zepa {
namespace {

using namespace detail;

std::string tail;  // the last characters written, as many as the longest text
size_t longestText = 0;
// Runs parallel to options.expectTexts; expectedLeft is the number of entries still false.
std::vector<bool> expectedSeen;
size_t expectedLeft = 0;

// Called after each character, so a text is found on the very character that completes it. With
// "ready" as the longest text, "ok" is compared with just the last two characters of the tail.
bool tailEndsWith(const std::string& text) {
    return tail.size() >= text.size() && tail.compare(tail.size() - text.size(), text.size(), text) == 0;
}

void checkFailTexts() {
    for (const std::string& text : options.failTexts) {
        if (!tailEndsWith(text)) continue;
        // Puts the output that triggered the verdict ahead of the message on stderr.
        std::fflush(stdout);
        std::fprintf(stderr, "zepa: failure text seen: %s\n", text.c_str());
        // Noted as well as passed on: concludeRun returns the lowest noted failure and uses its
        // argument only when none was noted.
        noteFailure(kExitFailTextSeen);
        finish(kExitFailTextSeen);
    }
}

void checkExpectedSoFar() {
    for (size_t i = 0; i < options.expectTexts.size(); ++i) {
        // A text given twice has two entries, and one appearance marks both.
        if (expectedSeen[i] || !tailEndsWith(options.expectTexts[i])) continue;
        expectedSeen[i] = true;
        --expectedLeft;
    }
    // With only fail texts given, expectedLeft is 0 from the start, and that must not end the run.
    if (expectedLeft > 0 || options.expectTexts.empty()) return;
    std::fflush(stdout);
    std::fprintf(stderr, "zepa: expected text seen\n");
    // Success is only the proposal; a failure noted earlier or by the closing checks still decides
    // the status.
    finish(kExitSuccess);
}

}  // namespace

void watchSerial(char c) {
    if (longestText == 0) return;
    tail.push_back(c);
    if (tail.size() > longestText) tail.erase(0, tail.size() - longestText);
    // Failure texts go first: when one character completes both kinds, finish does not return and
    // the failure wins.
    checkFailTexts();
    checkExpectedSoFar();
}

namespace detail {

// Until this has run longestText is 0, so watchSerial ignores what is written.
void openSerialWatch() {
    for (const auto* texts : {&options.expectTexts, &options.failTexts}) {
        for (const std::string& text : *texts) longestText = std::max(longestText, text.size());
    }
    expectedSeen.assign(options.expectTexts.size(), false);
    expectedLeft = options.expectTexts.size();
}

// Names every missing text but notes a single failure; concludeRun calls it when the run ends.
void checkExpectedTexts() {
    for (size_t i = 0; i < options.expectTexts.size(); ++i) {
        if (!expectedSeen[i]) std::fprintf(stderr, "zepa: expected text not seen: %s\n", options.expectTexts[i].c_str());
    }
    if (expectedLeft > 0) noteFailure(kExitTextNotSeen);
}

}  // namespace detail
}  // namespace zepa
