// SD and LittleFS in host folders: files, folders and listings work, and no
// path a sketch gives reaches outside the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "process.h"
#include "temp_dir.h"

namespace {

// Runs the card logger sketch as a child process and checks both its printed lines and what ends
// up on the host. SetUp puts card and outside side by side in a temporary folder, with two
// symlinks inside card that lead to outside, one to the folder and one to the secret file.
// runLogger hands card and data to the sketch, and the tests match the returned output through
// expectLine. The folder belongs to the fixture, so runs within one test share it.
class FileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mkdir(home.file("card").c_str(), 0755), 0);
        ASSERT_EQ(mkdir(home.file("outside").c_str(), 0755), 0);
        zt::writeFile(home.file("outside/secret.txt"), "secret");
        ASSERT_EQ(symlink(home.file("outside").c_str(), home.file("card/outside").c_str()), 0);
        ASSERT_EQ(symlink(home.file("outside/secret.txt").c_str(), home.file("card/secret-link").c_str()), 0);
    }
    std::string runLogger() {
        zt::ChildProcess sketch(ZEPA_CARD_LOGGER,
                                {"--headless", "--sd-dir", home.file("card"), "--data-dir", home.file("data")});
        // This wait has to come first: wait(0) kills a sketch that is still running at its first
        // check.
        EXPECT_TRUE(sketch.waitForOutput("done\n", 30000)) << sketch.out() << sketch.err();
        const zt::RunResult result = sketch.wait(0);
        return result.out;
    }

    zt::TempDir home;
};

// The added newline pins the end of the line but the start is free, so line may be a tail or span
// two lines.
void expectLine(const std::string& out, const std::string& line) {
    EXPECT_NE(out.find(line + "\n"), std::string::npos) << "missing: " << line << "\nin:\n" << out;
}

TEST_F(FileSystemTest, FilesFoldersAndListingsLiveInTheCardFolder) {
    const std::string out = runLogger();
    expectLine(out, "card type 3, size 4096 MB");
    expectLine(out, "log size 15 first line [0,20]");
    expectLine(out, "at end 15 available 0");
    expectLine(out, "card:\n  logs/ 0");
    expectLine(out, "config [interval=60] used 11 of 1441792");
    // Three lines of five bytes each give the 15 printed above.
    EXPECT_EQ(zt::readFile(home.file("card/logs/today.csv")), "0,20\n1,21\n2,22\n");
    EXPECT_EQ(zt::readFile(home.file("data/littlefs/config.txt")), "interval=60");
}

TEST_F(FileSystemTest, HostilePathsAreRefusedAndNothingOutsideChanges) {
    const std::string out = runLogger();
    for (const char* path : {"../escape.txt", "/../escape.txt", "/logs/../../escape.txt", "//..//escape.txt",
                             "/outside/new.txt", "/outside/secret.txt", "/secret-link"}) {
        expectLine(out, std::string("write ") + path + ": refused, exists 0");
    }
    expectLine(out, "read link: refused");
    expectLine(out, "rename out: 0, mkdir out: 0, rmdir link: 0");
    EXPECT_EQ(zt::readFile(home.file("outside/secret.txt")), "secret");
    EXPECT_FALSE(zt::fileExists(home.file("outside/new.txt")));
    // These sit beside card, where a path that climbs one level with .. would land.
    for (const char* escaped : {"escape.txt", "stolen.csv", "made"}) EXPECT_FALSE(zt::fileExists(home.file(escaped)));
    EXPECT_TRUE(zt::fileExists(home.file("card/logs/today.csv")));
}

TEST_F(FileSystemTest, AppendingAcrossRunsKeepsEarlierLines) {
    runLogger();
    const std::string out = runLogger();
    // The second run adds 15 bytes to the first 15, and the first line is unchanged.
    expectLine(out, "log size 30 first line [0,20]");
}

}  // namespace
