// Figures are content: faults in a figure are reported by name, and the checker finds them in files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/skeletal/SkeletalFigureData.h"

using namespace engine;

namespace {

// The smallest figure that exercises bones, a slot and a timeline without any fault. Cases break
// one thing in it, so it has to stay faultless, with the parent listed before its child.
SkeletalFigureData Sound() {
    SkeletalFigureData f;
    f.bones = {{"root", "", {0, 0}, 0, {1, 1}}, {"arm", "root", {1, 0}, 0, {1, 1}}};
    SkeletalSlotData s;
    s.name = "hand";
    s.bone = "arm";
    s.shape.kind = SkeletalShapeKind::Circle;
    f.slots = {s};
    SkeletalAnimationData a;
    a.name = "Wave";
    SkeletalBoneTimeline t;
    t.bone = "arm";
    t.rotate = {{0, 0, SkeletalCurve::Linear}, {1, 10, SkeletalCurve::Linear}};
    a.bones = {t};
    f.animations = {a};
    return f;
}

}  // namespace

TEST(SkeletalFigureFaults, EachFaultIsNamed) {
    // Checked first, so that a fault found below comes from the case's change and not from the
    // base figure.
    EXPECT_TRUE(Sound().Faults().empty());
    const struct {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*breakIt)(SkeletalFigureData&);
        const char* message;
    } cases[] = {
        {"unknown parent", [](SkeletalFigureData& f) { f.bones[1].parent = "hip"; }, "unknown parent 'hip'"},
        {"child before parent", [](SkeletalFigureData& f) { std::swap(f.bones[0], f.bones[1]); },
         "listed before its parent"},
        {"repeated bone", [](SkeletalFigureData& f) { f.bones[1].name = "root"; },
         "bone 'root' is listed twice"},
        {"slot on no bone", [](SkeletalFigureData& f) { f.slots[0].bone = "leg"; }, "unknown bone 'leg'"},
        {"flat circle", [](SkeletalFigureData& f) { f.slots[0].shape.radius = 0; }, "radius must be greater"},
        {"two-point polygon",
         [](SkeletalFigureData& f) {
             f.slots[0].shape.kind = SkeletalShapeKind::Polygon;
             f.slots[0].shape.points = {{0, 0}, {1, 0}};
         },
         "at least 3 points"},
        {"keys out of order", [](SkeletalFigureData& f) { f.animations[0].bones[0].rotate[0].time = 2; },
         "comes before the key ahead of it"},
        {"timeline on no bone", [](SkeletalFigureData& f) { f.animations[0].bones[0].bone = "tail"; },
         "bone 'tail': no such bone"},
        {"repeated animation", [](SkeletalFigureData& f) { f.animations.push_back(f.animations[0]); },
         "animation 'Wave' is listed twice"},
    };
    for (const auto& c : cases) {
        // Each case breaks its own copy, so changes do not pile up.
        SkeletalFigureData f = Sound();
        c.breakIt(f);
        const auto faults = f.Faults();
        bool found = false;
        // One matching fault is enough, because a change may cause several: renaming the arm to
        // 'root' also leaves the slot and the timeline naming a bone that is gone.
        for (const auto& fault : faults)
            found = found || fault.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": no fault containing \"" << c.message << "\"";
    }
}

// A figure file with a bad bone fails the content check, naming the file and the fault.
TEST(SkeletalFigureFaults, CheckContentReportsABrokenFigureFile) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("ragline_skeletal_" + std::to_string(::getpid()));
    fs::create_directories(dir / "figures");
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the checker starts.
        std::ofstream(dir / "build.json") << R"({"scenes": []})";
        std::ofstream(dir / "figures" / "Broken.json") << R"({"asset": "SkeletalFigureData", "fields": {
            "bones": [{"name": "root"}, {"name": "arm", "parent": "shoulder"}],
            "slots": [{"name": "hand", "bone": "arm", "shape": {"kind": "Circle", "radius": 0.2}}]}})";
    }
    const std::string out = (dir / "out.txt").string();
    // The quotes keep paths with spaces whole. The error stream is redirected after the output, so
    // both end up in out.txt.
    const std::string cmd = std::string("\"") + RAGLINE_BINARY + "\" check-content \"" + dir.string() +
                            "\" > \"" + out + "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed once the output is in memory and before the checks, so a failing expectation leaves
    // no files behind.
    fs::remove_all(dir);
    // A command that could not start would also give a non-zero code, so the two text checks are
    // needed to show that the checker ran and found this fault.
    EXPECT_NE(rc, 0) << text;
    EXPECT_NE(text.find("Broken.json"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown parent 'shoulder'"), std::string::npos) << text;
}
