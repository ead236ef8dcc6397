// The screenshot tool's numbering: the first free number, gaps filled, the cap refused with its
// message, and never a file overwritten.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Screenshot.h"
#include "engine/storage/DataFolder.h"
#include "game/SDKIntegration/ScreenshotTakerSettings.h"

namespace {

// Checks how a free screenshot number is found on disk and how a small picture is enlarged. The
// fixture gives a test its own temporary data folder, Put plants files under chosen numbers, and
// GetScreenPath must answer with the path that Shot builds for the expected number. No picture is
// captured: these tests compare paths and log lines. The upscale test at the end works on bytes in
// memory and needs no fixture.
class ScreenshotTakerTest : public ::testing::Test {
protected:
    ScreenshotTakerTest() {
        // mkdtemp writes the real name over the X's in this buffer, so the path is taken from it
        // only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "ragline-shots-XXXXXX").string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::DataFolder::Set(_root);
        std::filesystem::create_directories(Folder());
    }
    ~ScreenshotTakerTest() override {
        engine::DataFolder::UseDefault();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    std::filesystem::path Folder() const { return _root / "_Workspace" / "Screenshots"; }
    std::filesystem::path Shot(int n) const {
        return Folder() / ("Screenshot_" + std::to_string(n) + ".png");
    }
    void Put(int n) const { std::ofstream(Shot(n)) << "png"; }

    std::filesystem::path _root;
    engine::LogCapture log;
};

TEST_F(ScreenshotTakerTest, TheNextCaptureTakesTheFirstFreeNumber) {
    struct Case {
        std::set<int> onDisk;
        int expected;
    };
    const Case cases[] = {
        {{}, 0},
        {{0, 1}, 2},
        {{1}, 0},        // capture 0 deleted: 0 is next again
        {{0, 2, 3}, 1},  // a gap is filled before the end
    };
    game::ScreenshotTakerSettings settings;
    for (const Case& c : cases) {
        // The folder is emptied between cases, or files 0 and 1 of the second case would make the
        // third answer 2 instead of 0.
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        for (int n : c.onDisk)
            Put(n);
        EXPECT_EQ(settings.GetScreenPath(), Shot(c.expected).string()) << "case expecting " << c.expected;
    }
}

TEST_F(ScreenshotTakerTest, AtTheCapTheCaptureIsRefusedAndNoFileIsReused) {
    game::ScreenshotTakerSettings settings;
    settings.MaxScreensCount = 4;
    for (int n = 0; n < 4; ++n)
        Put(n);
    EXPECT_EQ(settings.GetScreenPath(), "");
    EXPECT_TRUE(log.Contains("Screens count more then 4. You must to delete them or copy to other folder.",
                             engine::LogLevel::Error));
    // The same settings object must answer again, so a refusal may not be remembered.
    std::filesystem::remove(Shot(3));
    EXPECT_EQ(settings.GetScreenPath(), Shot(3).string()) << "one free again below the cap";
}

TEST(ScreenshotUpscale, TwiceTheSizeKeepsEveryPixelsColourAtItsPlace) {
    // Two pixels, black and white: the big picture is 4 x 2, dark on the left, light on the right.
    const std::vector<uint8_t> rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    const auto big = engine::Screenshot::Upscale(rgba, 2, 1, 2);
    ASSERT_EQ(big.size(), 4u * 2u * 4u);
    for (int row = 0; row < 2; ++row) {
        // A row is 4 pixels of 4 bytes, so line[0], line[4], line[8] and line[12] are the reds of
        // its pixels from left to right, and line[3] is the first one's alpha.
        const uint8_t* line = big.data() + row * 4 * 4;
        EXPECT_EQ(line[0], 0) << "the left edge keeps the left pixel";
        EXPECT_EQ(line[12], 255) << "the right edge keeps the right pixel";
        EXPECT_LT(line[4], line[8]) << "and between them it grows lighter";
        EXPECT_EQ(line[3], 255);
    }
}

}  // namespace
