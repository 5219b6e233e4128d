// The starfield demo in-process against a headless runtime: its pictures frame by
// frame against a model built from the board's random sequence, its label and its
// speed across restarts.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo_check.h"
#include "sketch_harness.h"
#include "starfield.h"
#include "tresk_board.h"

namespace {

constexpr uint32_t kSeed = 1977;
constexpr int kStarCount = 220;
constexpr int32_t kCruise = 6;
constexpr int32_t kWarp = 28;
// The speed changes by one a frame, so going from 6 to 28 or back takes 22 frames.
constexpr int kRampFrames = kWarp - kCruise;
constexpr uint16_t kLabelColour = 0x07FF;
constexpr int kLabelWidth = 120;
constexpr int kLabelHeight = 10;
constexpr int16_t kTouchX = 300;
constexpr int16_t kTouchY = 40;

struct Board {
    int16_t width;
    int16_t height;
    int16_t centreX;  // vanishing point after setup and after a release
    int16_t centreY;
    // The point opposite the touch through the panel's centre: 320 - 300 = 20 and 240 - 40 = 200
    // on the small board, 180 and 280 on the large one.
    int16_t aimX;  // vanishing-point target while touching (kTouchX, kTouchY)
    int16_t aimY;
};

constexpr Board kBoards[] = {
    {320, 240, 160, 120, 20, 200},
    {480, 320, 240, 160, 180, 280},
};

// The width alone tells the boards apart. An unknown one throws, so that no test compares against
// the wrong geometry.
const Board& thisBoard() {
    for (const Board& board : kBoards) {
        if (board.width == tresk::display.width()) {
            return board;
        }
    }
    throw std::logic_error("no board of width " + std::to_string(tresk::display.width()));
}

// Position and depth of a star, followed by what it last drew, which the next frame needs to erase
// it.
struct ModelStar {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    bool shown = false;
    int16_t sx = 0;
    int16_t sy = 0;
    int16_t size = 0;
    bool streak = false;
    // Start of the last streak; meaningful only while streak is set.
    int16_t fromX = 0;
    int16_t fromY = 0;
};

// What the panel should show, frame by frame, given only the board's random sequence
// from seed 1977 and the rules of the flight.
class StarfieldModel {
public:
    // Takes x, y and z from the random sequence for one star after another. Changing that order
    // would change the whole field. The canvas starts black with only the label on it; stars
    // appear with the first frame.
    StarfieldModel(const Board& board, int32_t speed)
        : board_(board), speed_(speed), focusX_(board.centreX), focusY_(board.centreY) {
        for (ModelStar& star : stars_) {
            place(star);
            star.z = static_cast<int32_t>(random_.between(1, 1024));
        }
        canvas_.assign(static_cast<size_t>(board.width) * board.height, 0);
        drawLabel();
    }

    // One step of the flight: speed, label and vanishing point first, then the stars, which use
    // the new values.
    void frame(bool touched) {
        const int32_t target = touched ? kWarp : kCruise;
        const bool warpBefore = warp();
        // One step towards the target, and none once it is reached.
        speed_ += speed_ < target ? 1 : speed_ > target ? -1 : 0;
        if (warpBefore != warp()) {
            drawLabel();
        }
        // The division drops the fraction: from 160 towards 20 the first step is -140 / 8 = -17,
        // giving 143. Once fewer than 8 pixels remain the point stands still, a little short of
        // its target.
        focusX_ += ((touched ? board_.aimX : board_.centreX) - focusX_) / 8;
        focusY_ += ((touched ? board_.aimY : board_.centreY) - focusY_) / 8;
        zt::drawOnCanvas(canvas_, [this] {
            // The order matters twice: erasing one star can cut into another drawn before it, and
            // respawning stars take their random numbers in turn.
            for (ModelStar& star : stars_) {
                move(star);
            }
        });
    }

    const std::vector<uint16_t>& canvas() const { return canvas_; }
    zt::ReferenceRandom& random() { return random_; }

private:
    // From cruise at 6 this turns true after 7 frames; from 28 it turns false after 16, when the
    // speed is 12.
    bool warp() const { return speed_ >= 13; }

    void place(ModelStar& star) {
        star.x = static_cast<int32_t>(random_.between(-4000, 4000)) * 64;
        star.y = static_cast<int32_t>(random_.between(-3000, 3000)) * 64;
    }

    void drawLabel() {
        zt::drawOnCanvas(canvas_, [this] {
            tresk::display.fillRect(0, 0, kLabelWidth, kLabelHeight, 0);
            tresk::display.setCursor(2, 2);
            tresk::display.setTextSize(1);
            tresk::display.setTextColor(kLabelColour);
            tresk::display.print(warp() ? "WARP" : "CRUISE");
        });
    }

    void move(ModelStar& star) {
        // Erases the last picture before the star moves, while its old position, size and streak
        // are still known.
        if (star.shown) {
            if (star.streak) {
                tresk::display.drawLine(star.fromX, star.fromY, star.sx, star.sy, 0);
            }
            tresk::display.fillRect(star.sx, star.sy, star.size, star.size, 0);
        }
        star.z -= speed_;
        const bool ahead = star.z > 1;
        // A depth of 1 or less skips the division and gives -1, which counts as out of view below.
        // Otherwise x = 64000 at depth 512 gives 125, and with the vanishing point at 160 the
        // column is 285.
        const int16_t sx = ahead ? static_cast<int16_t>(static_cast<int16_t>(star.x / star.z) + focusX_) : -1;
        const int16_t sy = ahead ? static_cast<int16_t>(static_cast<int16_t>(star.y / star.z) + focusY_) : -1;
        // Stars stay below row 12, so they never touch the label, which fills rows 0 to 9 and is
        // redrawn only when its word changes.
        if (sx < 0 || sx >= board_.width || sy < 12 || sy >= board_.height) {
            place(star);
            // Back to full depth with the drawing state cleared: the star is not drawn in this
            // frame, and the next one has nothing to erase and no streak to start.
            star = ModelStar{star.x, star.y, 1024};
            return;
        }
        const uint16_t colour = starfield::starColour(star.z);
        // Must be read before shown is set below: a star that was not on the panel has no earlier
        // point to draw from.
        star.streak = warp() && star.shown;
        if (star.streak) {
            star.fromX = star.sx;
            star.fromY = star.sy;
            tresk::display.drawLine(star.sx, star.sy, sx, sy, colour);
        }
        star.size = star.z < 256 ? 2 : 1;
        tresk::display.fillRect(sx, sy, star.size, star.size, colour);
        star.shown = true;
        star.sx = sx;
        star.sy = sy;
    }

    const Board& board_;
    zt::ReferenceRandom random_{kSeed};
    int32_t speed_;
    int16_t focusX_;
    int16_t focusY_;
    std::array<ModelStar, kStarCount> stars_;
    std::vector<uint16_t> canvas_;
};

// Tells the two words apart by their number of lit pixels; any other count is put into the text
// for the failure message.
std::string label() {
    const int cyan = zt::countColour(kLabelColour, 0, 0, kLabelWidth, kLabelHeight);
    if (cyan == zt::glyphPixelCount("WARP")) return "WARP";
    if (cyan == zt::glyphPixelCount("CRUISE")) return "CRUISE";
    return "unreadable (" + std::to_string(cyan) + " label pixels)";
}

void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        demo_starfield_loop();
    }
}

class StarfieldTest : public ::testing::Test {
protected:
    // The speed outlives a restart, so every test first flies at cruise for a full
    // ramp and restarts from there.
    void SetUp() override {
        // With the touch released, a full ramp brings any speed from cruise to warp back to 6. The
        // second setup then restarts the field at that speed.
        zt::release();
        demo_starfield_setup();
        runFrames(kRampFrames);
        demo_starfield_setup();
    }
    void TearDown() override { zt::release(); }

    // Frames run on the demo and the model alike; the panels must agree after each one.
    void flyAlongside(StarfieldModel& model, int frames, bool touched) {
        // A mismatch ends only this helper, since a fatal assertion returns from the function it
        // stands in; later frames would just repeat the difference.
        for (int i = 1; i <= frames; ++i) {
            demo_starfield_loop();
            model.frame(touched);
            ASSERT_TRUE(zt::panelEquals(model.canvas()))
                << (touched ? "touched" : "untouched") << " frame " << i;
        }
    }

    const Board& board_ = thisBoard();
};

TEST(StarColour, FollowsDepthFromWhiteToDimBlueGrey) {
    struct Case {
        int32_t z;
        uint16_t colour;
    };
    const Case cases[] = {{2, 0xFFFF}, {100, 0xEF5F}, {512, 0x9497}, {1023, 0x2129}};
    for (const Case& c : cases) {
        EXPECT_EQ(starfield::starColour(c.z), c.colour) << "depth " << c.z;
    }
}

TEST_F(StarfieldTest, SetupPrintsBannerShowsCruiseLabelAndDrawsThreeNumbersPerStar) {
    zt::CaptureStdout out;
    demo_starfield_setup();
    EXPECT_EQ(out.text(), "ZEPA starfield: hold to warp and steer\n");
    EXPECT_EQ(label(), "CRUISE");
    EXPECT_EQ(zt::countColour(0), board_.width * board_.height - zt::glyphPixelCount("CRUISE"));
    zt::ReferenceRandom reference(kSeed);
    // Setup has used 3 x 220 = 660 numbers, so the next one drawn on the board must equal the
    // reference's 661st.
    reference.skip(3 * kStarCount);
    EXPECT_EQ(random(zt::kProbeBound), reference.below(zt::kProbeBound));
}

TEST_F(StarfieldTest, FirstFrameProjectsTheSeededFieldAndRespawnsStarsOutOfView) {
    StarfieldModel model(board_, kCruise);
    ASSERT_TRUE(zt::panelEquals(model.canvas()));
    // Stars seeded at depth 7 or less fall to 1 or below in this frame and respawn, as do those
    // projected outside the panel.
    flyAlongside(model, 1, false);
    // Two numbers for every respawned star, none for the others.
    EXPECT_EQ(random(zt::kProbeBound), model.random().below(zt::kProbeBound));
}

TEST_F(StarfieldTest, TouchWarpsAndSteersToTheOppositePointThenDriftsBack) {
    StarfieldModel model(board_, kCruise);
    flyAlongside(model, 10, false);
    zt::pressAt(kTouchX, kTouchY);
    // Twice the ramp: the speed settles after 22 frames, and the rest checks steady flight while
    // the vanishing point closes in.
    flyAlongside(model, 2 * kRampFrames, true);
    zt::release();
    flyAlongside(model, 2 * kRampFrames, false);
    EXPECT_EQ(random(zt::kProbeBound), model.random().below(zt::kProbeBound));
}

TEST_F(StarfieldTest, LabelTurnsWarpSevenFramesIntoRampUpAndCruiseSixteenIntoRampDown) {
    struct Ramp {
        bool touched;
        int switchFrame;
        const char* before;
        const char* after;
    };
    // The second ramp starts at the warp speed the first one leaves behind, so the order of the
    // rows matters.
    const Ramp ramps[] = {{true, 7, "CRUISE", "WARP"}, {false, 16, "WARP", "CRUISE"}};
    for (const Ramp& ramp : ramps) {
        if (ramp.touched) {
            zt::pressAt(kTouchX, kTouchY);
        } else {
            zt::release();
        }
        // Four frames beyond the ramp check that the label stays put once the speed has settled.
        for (int frame = 1; frame <= kRampFrames + 4; ++frame) {
            demo_starfield_loop();
            EXPECT_EQ(label(), frame < ramp.switchFrame ? ramp.before : ramp.after) << "frame " << frame;
        }
    }
}

TEST_F(StarfieldTest, RestartKeepsWarpSpeedAndReplaysTheSameField) {
    zt::pressAt(kTouchX, kTouchY);
    runFrames(kRampFrames);
    zt::release();
    // The touch is already released, but setup leaves the speed at 28, so the label must say WARP
    // from the start.
    demo_starfield_setup();
    EXPECT_EQ(label(), "WARP");
    StarfieldModel model(board_, kWarp);
    ASSERT_TRUE(zt::panelEquals(model.canvas()));
    // Still in warp, but no star was on the panel before: no streaks yet, then streaks.
    flyAlongside(model, 3, false);
    demo_starfield_setup();
    // Three untouched frames have slowed the flight to 25, still warp, and the restart must clear
    // the stars and streaks from the panel.
    StarfieldModel again(board_, kWarp - 3);
    EXPECT_TRUE(zt::panelEquals(again.canvas()));
    EXPECT_EQ(label(), "WARP");
}

}  // namespace
