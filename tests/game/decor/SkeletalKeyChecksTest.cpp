// The content check follows a decoration's animation names through its references: the animator's
// table must name animations its figures have, and the randomizer's key must be in that table. Faults
// name the file and the key, after the scene's overrides, and are logged when such content is loaded.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/GameTypes.h"

namespace {

namespace fs = std::filesystem;

// The order of the animations matters: a fault message lists them as "Sway, Flap", and a case
// below compares that text.
const char* kFigure = R"({"asset": "SkeletalFigureData", "fields": {
  "bones": [{"name": "root"}],
  "animations": [{"name": "Sway", "duration": 2}, {"name": "Flap", "duration": 1}]}})";

// A decoration as the decor templates are written: the animator is listed before the figure it
// plays on, so the figure's asset is read after the animator's own fields.
std::string Decoration(const std::string& table, const std::string& key, const std::string& figures) {
    // Pastes the three arguments into the JSON as they are, without escaping. The ids tie the
    // parts together: the randomizer (2) refers to the animator (4), which refers to a figure (5)
    // supplied by the last argument.
    return R"({"template": "Deco", "root": {"id": 1, "name": "Deco",
      "components": [{"type": "RandomizeSkeletalFrame", "id": 2, "_skeletalAnimator": {"ref": 4},
                      "_limits": {"Min": 0, "Max": 1}, "_key": ")" +
           key + R"(", "_loop": true}],
      "children": [{"id": 3, "name": "Figure", "components": [
        {"type": "SkeletalAnimator", "id": 4, "_keyNamePeirs": )" +
           table + ", " + figures + "]}]}}";
}

// Fills the animator's last two fields, closes its object and adds the figure as the next
// component. Decoration supplies the brackets that close the list, so this fragment must end right
// after the figure's object.
const std::string kWorld = R"("_worldFigure": {"ref": 5}, "_uiFigure": null},
        {"type": "SkeletalFigure", "id": 5, "_figure": {"asset": "figures/Deco.json"}})";
// Keys and values are paired by position: "Idle" plays "Sway" and "Fly" plays "Flap".
const std::string kGoodTable = R"({"_keys": ["Idle", "Fly"], "_values": ["Sway", "Flap"]})";

class SkeletalKeyChecks : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time out of each other's
        // folder. Whatever an earlier run left under the same name is removed before writing.
        _root = fs::temp_directory_path() /
                (std::string("ragline_keys_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(_root);
        Write("build.json", R"({"scenes": ["scenes/S.json"]})");
        Write("figures/Deco.json", kFigure);
    }
    void TearDown() override { fs::remove_all(_root); }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((_root / rel).parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and can be read straight away. An existing file is replaced, which lets a test rewrite
        // its template case by case.
        std::ofstream(_root / rel) << text;
    }
    void WriteScene(const std::string& objects) {
        Write("scenes/S.json", R"({"scene": "S", "kind": "showcase", "objects": )" + objects + "}");
    }
    std::vector<engine::ContentError> CheckAll() {
        // A new library for each check, so nothing read for an earlier case can stand in for the
        // files just rewritten.
        engine::ContentLibrary library(_root);
        return library.CheckAll();
    }
    static std::string All(const std::vector<engine::ContentError>& faults) {
        std::string out;
        for (const auto& f : faults)
            out += "\n  " + f.ToString();
        return out;
    }

    fs::path _root;
};

TEST_F(SkeletalKeyChecks, NamesNotInTheFigureOrTheTableAreFaultsOfTheirFile) {
    // The counterpart of kWorld with the interface reference set and the world one null, so the
    // fault must name _uiFigure.
    const std::string kUi = R"("_worldFigure": null, "_uiFigure": {"ref": 5}},
        {"type": "SkeletalGraphic", "id": 5, "_figure": {"asset": "figures/Deco.json"}})";
    struct Case {
        const char* what;
        std::string table, key, figures;
        const char* path;   // empty: no fault
        const char* fault;  // part of the message
    } cases[] = {
        {"sound", kGoodTable, "Fly", kWorld, "", ""},
        {"table names a missing animation", R"({"_keys": ["Idle", "Fly"], "_values": ["Sway", "Flop"]})",
         "Idle", kWorld, "root.children[0].components[0]",
         "key 'Fly' plays 'Flop', which is not an animation of _worldFigure (figures/Deco.json: Sway, Flap)"},
        {"on the interface figure", R"({"_keys": ["Tap"], "_values": ["tap"]})", "Tap", kUi,
         "root.children[0].components[0]", "key 'Tap' plays 'tap', which is not an animation of _uiFigure"},
        {"randomizer key not in the table", kGoodTable, "Run", kWorld, "root.components[0]",
         "_key 'Run' is not a key of _skeletalAnimator (Idle, Fly)"},
        {"randomizer key empty", kGoodTable, "", kWorld, "root.components[0]", "_key '' is not a key"},
    };
    for (const Case& c : cases) {
        Write("templates/Deco.json", Decoration(c.table, c.key, c.figures));
        // The scene places no objects, so any fault has to come from the template file itself.
        WriteScene("[]");
        const auto faults = CheckAll();
        if (std::string(c.path).empty()) {
            EXPECT_TRUE(faults.empty()) << c.what << All(faults);
            continue;
        }
        // Each faulty case breaks one thing only. Where "Fly" plays the missing "Flop", for
        // example, the randomizer's key is "Idle", which is in the table and plays the existing
        // "Sway"; a second fault would therefore be a false one.
        ASSERT_EQ(faults.size(), 1u) << c.what << All(faults);
        EXPECT_EQ(faults[0].file, "templates/Deco.json") << c.what;
        // The path tells which side is at fault: the first component of the child is the animator,
        // the first component of the root is the randomizer.
        EXPECT_EQ(faults[0].path, c.path) << c.what;
        EXPECT_NE(faults[0].message.find(c.fault), std::string::npos) << c.what << All(faults);
    }
}

TEST_F(SkeletalKeyChecks, ASceneOverrideIsCheckedAndAFaultIsLoggedAtLoad) {
    Write("templates/Deco.json", Decoration(kGoodTable, "Idle", kWorld));
    // The override is keyed by the component's id inside the template, and 2 is the randomizer.
    // The second object uses the same template unchanged and must yield no fault.
    WriteScene(R"([{"id": 1, "template": "templates/Deco.json", "overrides": {"2": {"_key": "Swim"}}},
                   {"id": 2, "template": "templates/Deco.json"}])");
    const auto faults = CheckAll();
    ASSERT_EQ(faults.size(), 1u) << All(faults);
    EXPECT_EQ(faults[0].file, "scenes/S.json") << "the override brought the fault in";
    EXPECT_EQ(faults[0].path, "objects[0].overrides.2");
    EXPECT_NE(faults[0].message.find("_key 'Swim' is not a key"), std::string::npos) << All(faults);

    // The capture begins before the library is created, so messages from loading both the build
    // and the scene are recorded.
    engine::LogCapture log;
    engine::ContentLibrary library(_root);
    ASSERT_TRUE(library.LoadBuild());
    engine::Runtime runtime;
    runtime.SetSceneLoader(library.Loader());
    // Index 0 is the only scene listed in the build file that SetUp wrote.
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    int found = 0;
    // An entry counts only if it is an error and names both the scene file and the bad key, so
    // unrelated messages don't affect the total.
    for (const auto& e : log.Entries())
        found += e.level == engine::LogLevel::Error && e.message.find("scenes/S.json") != std::string::npos &&
                 e.message.find("_key 'Swim'") != std::string::npos;
    EXPECT_EQ(found, 1) << "one instance is faulty, the other is not";
}

}  // namespace
