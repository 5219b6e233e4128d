// The run's verdict: the exit status from the failures noted during the run and
// the checks made at its end (expected texts and the expected screenshot).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "zepa_state.h"

namespace zepa::detail {
namespace {

int worstFailure = kExitSuccess;  // the lowest failure status noted; 0 while none
bool concluded = false;
int conclusion = kExitSuccess;

}  // namespace

void noteFailure(int status) {
    if (status == kExitSuccess) return;
    worstFailure = worstFailure == kExitSuccess ? status : std::min(worstFailure, status);
}

int concludeRun(int status) {
    if (concluded) return conclusion;
    concluded = true;
    shutdown();
    checkExpectedTexts();
    checkExpectedScreenshot();
    conclusion = worstFailure != kExitSuccess ? worstFailure : status;
    return conclusion;
}

void finish(int status) { std::exit(concludeRun(status)); }

}  // namespace zepa::detail
