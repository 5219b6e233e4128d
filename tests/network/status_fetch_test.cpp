// A dashboard sketch against servers on the loopback interface: plain HTTP
// with redirects, chunks, timeouts and a POST; TLS with a pinned and a wrong
// CA and without checks; and the offline path.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "loopback_server.h"
#include "process.h"
#include "temp_dir.h"
#include "tls_server.h"

namespace {

constexpr int kRunTimeoutMs = 30000;

// Two lowercase digits per byte, so "a\n" becomes "610a". A value can then hold tabs or newlines,
// as a PEM certificate does, without breaking the tab-separated, line-based settings file. The
// unsigned loop variable keeps bytes above 127 from being sign-extended into more than two digits.
std::string hex(const std::string& text) {
    std::string out;
    char digits[3];
    for (unsigned char c : text) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        out += digits;
    }
    return out;
}

class StatusFetchTest : public testing::Test {
protected:
    // Writes the sketch's settings file in the store's format and runs the sketch.
    // The sketch's output once it has finished its requests (it then idles until stopped).
    std::string run(const std::string& tlsUrl, const std::string& ca, std::vector<std::string> extra = {},
                    const std::string& lastLine = "done") {
        zt::writeFile(data.file("settings/preferences.txt"),
                      "ZEPA preferences 1\n"
                      "config\tbase\tstr\t" + hex(server.url()) + "\n" +
                      "config\tca\tstr\t" + hex(ca) + "\n" +
                      "config\ttls\tstr\t" + hex(tlsUrl) + "\n");
        std::vector<std::string> args = {"--headless", "--data-dir", data.file("settings")};
        args.insert(args.end(), extra.begin(), extra.end());
        zt::ChildProcess sketch(ZEPA_STATUS_FETCH, args);
        // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and this
        // function has to return a string. After a timeout the caller's own checks still run on
        // whatever was printed.
        EXPECT_TRUE(sketch.waitForOutput(lastLine + "\n", kRunTimeoutMs)) << sketch.out() << sketch.err();
        const zt::RunResult result = sketch.wait(0);
        return result.out + result.err;
    }
    // The folder has to exist before run() writes the settings file into it. A fatal failure here
    // makes gtest skip the test body.
    void SetUp() override { ASSERT_EQ(mkdirFolder(data.file("settings")), 0); }
    static int mkdirFolder(const std::string& path) { return zt::runProgram("/bin/mkdir", {"-p", path}).status; }

    zt::TempDir data;
    nt::LoopbackServer server;
};

// The added newline ties the match to the end of a line, so extra text after the expected words
// fails. The start is not tied: a prefix on the same line would still pass.
void expectLine(const std::string& out, const std::string& line) {
    EXPECT_NE(out.find(line + "\n"), std::string::npos) << "missing: " << line << "\nin:\n" << out;
}

TEST_F(StatusFetchTest, PlainHttpRequestsAsTheLibraryMakesThem) {
    const std::string out = run("", "");
    expectLine(out, "GET /status: 200 size 9 sensor [42] body [temp=21.5]");
    expectLine(out, "GET /moved: 302 size 0 sensor [] body []");
    expectLine(out, "GET /moved: 200 size 9 sensor [42] body [temp=21.5]");
    expectLine(out, "GET /chunked: 200 size -1 sensor [] body [hello world]");
    expectLine(out, "GET /slow failed: read Timeout");
    expectLine(out, "POST: 200 body [got temp=21.5&unit=C]");
    // The exact order matters. The first /moved is reported as a bare 302; the second is followed,
    // which is why /status comes right after it. /slow is listed although the client gave up on
    // it, since the server records the request itself.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"GET /status", "GET /moved", "GET /moved", "GET /status",
                                                           "GET /chunked", "GET /slow", "POST /echo"}));
}

TEST_F(StatusFetchTest, OfflineNeverConnectsAndTakesTheOfflinePath) {
    // This run waits for the offline message instead of the default "done".
    const std::string out = run("", "", {"--offline"}, "showing cached readings");
    expectLine(out, "offline (status 1): showing cached readings");
    EXPECT_EQ(out.find("GET"), std::string::npos) << out;
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(StatusFetchTest, TlsHonoursThePinnedCaAndSetInsecure) {
    nt::TlsServer tls;
    ASSERT_TRUE(tls.ready()) << "the openssl test server did not start";
    const std::string pinned = run(tls.url(), tls.certificate());
    expectLine(pinned, "TLS pinned: 200 served");
    expectLine(pinned, "TLS insecure: 200 served");

    // The same server again, with only the pinned CA changed: the pinned request now fails while
    // the unchecked one still gets its page. Together with the first run this shows that the CA
    // decides the outcome.
    const std::string stranger = run(tls.url(), tls.strangerCertificate());
    expectLine(stranger, "TLS pinned: -1 -");
    expectLine(stranger, "TLS insecure: 200 served");
    EXPECT_NE(stranger.find("zepa: TLS connection to localhost failed"), std::string::npos) << stranger;
}

}  // namespace
