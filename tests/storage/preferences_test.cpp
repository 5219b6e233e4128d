// Preferences kept in the sketch's settings file across restarts, kills during
// writes and damaged files.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "process.h"
#include "temp_dir.h"

namespace {

// Runs the boot counter sketch in a temporary data folder and checks its output, its error text
// and its settings file. withData points XDG_DATA_HOME at the fixture's folder, and bootOnce makes
// one headless run that ends by its own exit option. Runs within a test share the folder, so what
// one run stores is there for the next.
class PreferencesTest : public testing::Test {
protected:
    zt::RunOptions withData() {
        zt::RunOptions options;
        options.env = {"XDG_DATA_HOME=" + data.path()};
        return options;
    }
    zt::RunResult bootOnce() {
        return zt::runProgram(ZEPA_BOOT_COUNTER, {"--headless", "--exit-after", "0"}, withData());
    }
    std::string settingsFile() const { return data.path() + "/zepa/zepa-boot-counter/preferences.txt"; }

    zt::TempDir data;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    const zt::RunResult first = bootOnce();
    EXPECT_NE(first.out.find("boots 1\n"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("name none\nratio -1.00\n"), std::string::npos) << first.out;
    const zt::RunResult second = bootOnce();
    EXPECT_NE(second.out.find("boots 2\n"), std::string::npos) << second.out;
    // The first run printed none and -1.00, so these values show that its writes were read back.
    EXPECT_NE(second.out.find("name kitchen\nratio 0.75\nnote []\n"), std::string::npos) << second.out;
}

TEST_F(PreferencesTest, ReadOnlyOpeningRefusesWrites) {
    const zt::RunResult run = bootOnce();
    EXPECT_NE(run.out.find("read-only put 0, isKey 1\n"), std::string::npos) << run.out;
}

TEST_F(PreferencesTest, DataDirOptionChoosesTheFolder) {
    zt::RunOptions options = withData();
    zt::runProgram(ZEPA_BOOT_COUNTER, {"--headless", "--exit-after", "0", "--data-dir", data.file("mine")}, options);
    EXPECT_TRUE(zt::fileExists(data.file("mine/preferences.txt")));
    // XDG_DATA_HOME is still set here, so the missing default file shows that the option wins over
    // the environment.
    EXPECT_FALSE(zt::fileExists(settingsFile()));
}

TEST_F(PreferencesTest, AKillDuringWritesLeavesTheLastCompleteSettings) {
    // Each round counts as one boot, so three killed runs and the final one make boots 4.
    for (int round = 0; round < 3; ++round) {
        zt::ChildProcess child(ZEPA_BOOT_COUNTER, {"--headless"}, withData());
        ASSERT_TRUE(child.waitForOutput("wrote 100\n", 30000)) << child.err();
        // SIGKILL cannot be caught, so the sketch gets no chance to finish a write in progress.
        kill(child.pid(), SIGKILL);
        child.wait();
    }
    const zt::RunResult after = bootOnce();
    EXPECT_NE(after.out.find("boots 4\n"), std::string::npos) << after.out << after.err;
    EXPECT_EQ(after.err.find("damaged"), std::string::npos) << after.err;
    EXPECT_EQ(after.out.find("writes 0\n"), std::string::npos) << after.out;
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheSketchStartsAfresh) {
    bootOnce();
    // zz cannot be read as a u32, which makes the entry malformed.
    zt::writeFile(settingsFile(), "ZEPA preferences 1\napp\tboots\tu32\tzz\n");
    const zt::RunResult run = bootOnce();
    EXPECT_EQ(run.status, 0);
    // A counter carried over from the earlier run would print 2; 1 shows that the damaged contents
    // were not used.
    EXPECT_NE(run.out.find("boots 1\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("is damaged; set aside as " + settingsFile() + ".damaged"), std::string::npos) << run.err;
    EXPECT_TRUE(zt::fileExists(settingsFile() + ".damaged"));
}

}  // namespace
