/*
 * Gives content tests a temporary folder to write JSON files in, a runtime to load them into and a
 * few reflected types for the JSON to name. SetUp registers the types and empties the folder,
 * Write and WriteScene fill it, and LoadFirstScene builds a library over it, hands the library's
 * loader to the runtime and opens scene 0. The files a scene uses have to be written before that
 * call. Probe records what its fields held when Awake ran, so tests can check the order of filling
 * and waking.
 */
#pragma once
// A throw-away content folder with a few registered test types.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace contenttest {

// The numbers must agree with the name table in RegisterTestTypes, since JSON may give either the
// name or the number.
enum class Kind { Melee = 0, Range = 1 };

struct Stats {
    int hp = 1;
    // Tests leave this out of the JSON and expect the 2 to survive, so the default matters.
    float speed = 2;
    std::vector<int> marks;
    static void Reflect(engine::TypeBuilder<Stats>& t) {
        t.Field("hp", &Stats::hp).Field("speed", &Stats::speed).Field("marks", &Stats::marks);
    }
};

struct Tuning {
    int level = 0;
    std::string title;
    Stats stats;
    static void Reflect(engine::TypeBuilder<Tuning>& t) {
        t.Field("level", &Tuning::level)
            .Field("title", &Tuning::title)
            .Field("stats", &Tuning::stats)
            .Validate([](const Tuning& v, std::vector<std::string>& faults) {
                // Looks at the finished value, not at one JSON field, so the fault is reported at
                // "fields" and not at "fields.level".
                if (v.level < 0) faults.push_back("level must not be negative");
            });
    }
};

class Probe : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Field("_maxHealh", &Probe::_maxHealh)
            .Field("_speed", &Probe::_speed)
            .Field("_label", &Probe::_label)
            .Field("_kind", &Probe::_kind)
            .Field("_offset", &Probe::_offset)
            .Field("_turn", &Probe::_turn)
            .Field("_tint", &Probe::_tint)
            .Field("_stats", &Probe::_stats)
            .Field("_target", &Probe::_target)
            .Field("_buddy", &Probe::_buddy)
            .Field("_team", &Probe::_team)
            .Field("_spawn", &Probe::_spawn)
            .Field("_tuning", &Probe::_tuning);
    }
    int _maxHealh = 3;
    float _speed = 1;
    std::string _label;
    Kind _kind = Kind::Melee;
    engine::Vector3 _offset{0};
    engine::Quaternion _turn{1, 0, 0, 0};
    engine::Color _tint;
    Stats _stats;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<Probe> _buddy;
    std::vector<engine::Ref<Probe>> _team;
    engine::Prefab _spawn;
    engine::Asset<Tuning> _tuning;

    // What the fields were when Awake ran (instantiation must fill fields first).
    int healthAtAwake = -1;
    bool buddyAtAwake = false;
    // A count and not a flag, so that waking twice shows up as well as not waking.
    int awakeCount = 0;

protected:
    void Awake() override {
        ++awakeCount;
        healthAtAwake = _maxHealh;
        buddyAtAwake = _buddy.Get() != nullptr;
    }
};

class Other : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Other>& t) { t.Field("value", &Other::value); }
    int value = 0;
};

/// An object `levels` deep: each level the only child of the one above, "Leaf" at the bottom.
inline std::string NestedObjects(int levels) {
    // Both halves grow together: levels = 3 opens two "Level" objects, puts "Leaf" inside and
    // closes with "]}]}". With levels = 1 the loop is skipped and the leaf stands alone.
    std::string open, close;
    for (int i = 1; i < levels; ++i) {
        open += R"({"name": "Level", "children": [)";
        close += "]}";
    }
    return open + R"({"name": "Leaf"})" + close;
}
/// The JSON path of the object at `level` (1 = `base` itself) of NestedObjects.
inline std::string NestedPath(std::string base, int level) {
    // For base "objects[0]" and level 3 this gives "objects[0].children[0].children[0]".
    for (int i = 1; i < level; ++i)
        base += ".children[0]";
    return base;
}

inline void RegisterTestTypes() {
    // The registry is one per process while SetUp runs for each test, so the same names are
    // registered again and again.
    auto& r = engine::TypeRegistry::Instance();
    r.AddComponent<Probe>("Probe");
    r.AddComponent<Other>("Other");
    r.AddStruct<Tuning>("Tuning");
    r.AddEnum<Kind>("Kind", {{"Melee", 0}, {"Range", 1}});
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep parallel runs apart. Parameterized names contain slashes,
        // so the root can lie several folders deep, which create_directories copes with.
        _root = std::filesystem::temp_directory_path() /
                (std::string("ragline_content_") + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    void Write(const std::string& rel, const std::string& text) {
        auto p = _root / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk on
        // return; an existing file is replaced.
        std::ofstream(p) << text;
    }
    /// A build with one scene file holding `objects`.
    void WriteScene(const std::string& objects, const std::string& kind = "regular") {
        Write("build.json", R"({"scenes": ["scenes/Test.json"]})");
        Write("scenes/Test.json",
              R"({"scene": "Test", "kind": ")" + kind + R"(", "objects": )" + objects + "}");
    }
    /// Loads the build and its first scene now.
    bool LoadFirstScene() {
        _library = std::make_unique<engine::ContentLibrary>(_root);
        // A build that fails to load leaves the runtime untouched.
        if (!_library->LoadBuild()) return false;
        _runtime.SetSceneLoader(_library->Loader());
        return _runtime.LoadSceneNow(0);
    }
    static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }

    std::filesystem::path _root;
    engine::Runtime _runtime;
    // Null until LoadFirstScene; tests of the checker make their own library over _root instead.
    std::unique_ptr<engine::ContentLibrary> _library;
};

}  // namespace contenttest
