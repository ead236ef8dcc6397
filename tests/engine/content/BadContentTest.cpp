// Content that would copy itself without end or nest without bound: refused with an error line,
// while content that merely looks alike keeps working.
#include "ContentFixture.h"
#include "engine/core/Log.h"

using namespace contenttest;
using engine::GameObject;

namespace {

/// Makes a copy of its template at the moment `_when` names.
class Spawner : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Spawner>& t) {
        t.Field("_spawn", &Spawner::_spawn).Field("_when", &Spawner::_when);
    }
    engine::Prefab _spawn;
    std::string _when = "Awake";
    static inline int s_updateBudget = 0;  // copies Update may still make, over all spawners

protected:
    void Awake() override { SpawnAt("Awake"); }
    void OnEnable() override { SpawnAt("OnEnable"); }
    void Start() override { SpawnAt("Start"); }
    void Update() override {
        if (_when == "Update" && s_updateBudget > 0) {
            --s_updateBudget;
            engine::Instantiate(_spawn);
        }
    }

private:
    void SpawnAt(const char* moment) {
        if (_when == moment && _spawn) engine::Instantiate(_spawn);
    }
};

std::string SpawnerTemplate(const std::string& spawn, const std::string& when) {
    return R"({"template": "T", "root": {"components": [{"type": "Spawner", "_when": ")" + when +
           R"(", "_spawn": {"template": ")" + spawn + R"("}}]}})";
}

struct SpawnCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string sceneObjects;  // the scene's "objects"
    std::string instantiate;   // a template the test copies once the scene is up ("" for none)
    int spawners;              // Spawner components alive after a few frames
    std::string refused;       // the template whose copy is refused ("" when none is)
};

class SpawnCases : public ContentTest, public ::testing::WithParamInterface<SpawnCase> {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::TypeRegistry::Instance().AddComponent<Spawner>("Spawner");
    }
};

TEST_P(SpawnCases, ACopyStillBeingBuiltIsNeverCopiedAgain) {
    const SpawnCase& c = GetParam();
    for (const auto& [rel, text] : c.files)
        Write(rel, text);
    WriteScene(c.sceneObjects);
    Spawner::s_updateBudget = 2;
    engine::LogCapture log;
    ASSERT_TRUE(LoadFirstScene());
    if (!c.instantiate.empty()) {
        engine::Prefab p = _library->LoadPrefab(c.instantiate);
        ASSERT_TRUE(p);
        EXPECT_NE(engine::Instantiate(p), nullptr) << "the first copy is made";
    }
    for (int i = 0; i < 5; ++i)
        _runtime.Tick(1 / 60.f);

    EXPECT_EQ(static_cast<int>(_runtime.FindObjectsOfType<Spawner>(true).size()), c.spawners);
    std::string lines;
    for (const auto& e : log.Entries())
        lines += "\n  " + e.message;
    if (c.refused.empty()) {
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << lines;
    } else {
        EXPECT_TRUE(log.Contains("refused a copy of \"" + c.refused + "\"", engine::LogLevel::Error))
            << lines;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "one refusal ends the chain" << lines;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, SpawnCases,
    ::testing::Values(
        SpawnCase{"AwakeOfAPlacedCopy",
                  {{"templates/T.json", SpawnerTemplate("templates/T.json", "Awake")}},
                  R"([{"template": "templates/T.json"}])",
                  "",
                  1,
                  "templates/T.json"},
        SpawnCase{"OnEnableOfAPlacedCopy",
                  {{"templates/T.json", SpawnerTemplate("templates/T.json", "OnEnable")}},
                  R"([{"template": "templates/T.json"}])",
                  "",
                  1,
                  "templates/T.json"},
        SpawnCase{"StartOfAPlacedCopy",
                  {{"templates/T.json", SpawnerTemplate("templates/T.json", "Start")}},
                  R"([{"template": "templates/T.json"}])",
                  "",
                  1,
                  "templates/T.json"},
        SpawnCase{"AwakeOfACopyMadeByCode",
                  {{"templates/T.json", SpawnerTemplate("templates/T.json", "Awake")}},
                  "[]",
                  "templates/T.json",
                  1,
                  "templates/T.json"},
        SpawnCase{"StartOfAPartInAnotherFile",
                  {{"templates/Bar.json", R"({"template": "Bar", "root": {"children": [
                     {"template": "templates/Cell.json"}]}})"},
                   {"templates/Cell.json", SpawnerTemplate("templates/Bar.json", "Start")}},
                  R"([{"template": "templates/Bar.json"}])",
                  "",
                  1,
                  "templates/Bar.json"},
        SpawnCase{"AwakeOfAPartCopiedByCode",
                  {{"templates/Bar.json", R"({"template": "Bar", "root": {"children": [
                     {"template": "templates/Cell.json"}]}})"},
                   {"templates/Cell.json", SpawnerTemplate("templates/Bar.json", "Awake")}},
                  "[]",
                  "templates/Bar.json",
                  1,
                  "templates/Bar.json"},
        // Not cycles: another template, or its own kind once the copy is up and playing.
        SpawnCase{"AnotherTemplateAtAwake",
                  {{"templates/T.json", SpawnerTemplate("templates/U.json", "Awake")},
                   {"templates/U.json", SpawnerTemplate("templates/U.json", "Update")}},
                  R"([{"template": "templates/T.json"}])",
                  "",
                  2 + 2,  // T, U, and the two copies U's Update may make
                  ""},
        SpawnCase{
            "APlainObjectCopiesATemplateTwice",
            {{"templates/U.json", R"({"template": "U", "root": {"name": "U"}})"}},
            R"([{"components": [{"type": "Spawner", "_when": "Awake", "_spawn": {"template": "templates/U.json"}}]},
                      {"components": [{"type": "Spawner", "_when": "Start", "_spawn": {"template": "templates/U.json"}}]}])",
            "",
            2,
            ""}),
    [](const ::testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

TEST_F(ContentTest, NestingUpToTheLimitBuildsAndOneLevelMoreIsAFaultOfItsFile) {
    const int limit = engine::ContentLibrary::kMaxNesting;
    // One level too many: the scene is refused before anything is torn down, naming the place.
    WriteScene("[" + NestedObjects(limit + 1) + "]");
    engine::LogCapture log;
    EXPECT_FALSE(LoadFirstScene());
    EXPECT_TRUE(
        log.Contains("scenes/Test.json: " + NestedPath("objects[0]", limit + 1) + ": nested too deeply"))
        << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_EQ(Find("Level"), nullptr);

    WriteScene("[" + NestedObjects(limit) + "]");
    EXPECT_TRUE(engine::ContentLibrary(_root).CheckAll().empty());
    ASSERT_TRUE(LoadFirstScene());
    EXPECT_NE(Find("Leaf"), nullptr);

    // A template copied at run time is built down to the limit, and the error line says where.
    Write("templates/Deep.json", R"({"template": "Deep", "root": )" + NestedObjects(limit + 1) + "}");
    log.Clear();
    GameObject* copy = engine::Instantiate(_library->LoadPrefab("templates/Deep.json"));
    ASSERT_NE(copy, nullptr);
    int levels = 0;
    for (GameObject* at = copy; at; at = at->ChildCount() ? at->ChildObject(0) : nullptr)
        ++levels;
    EXPECT_EQ(levels, limit);
    EXPECT_TRUE(
        log.Contains("templates/Deep.json: " + NestedPath("root", limit + 1) + ": nested too deeply"));
}

TEST_F(ContentTest, TemplateFieldsThatNeverComeBackAreClean) {
    engine::TypeRegistry::Instance().AddComponent<Spawner>("Spawner");
    Write("templates/T.json", SpawnerTemplate("templates/U.json", "Awake"));
    Write("templates/U.json", R"({"template": "U", "root": {"children": [
      {"components": [{"type": "Probe", "_spawn": {"template": "templates/Leaf.json"}}]}]}})");
    Write("templates/Leaf.json", R"({"template": "Leaf", "root": {"name": "Leaf"}})");
    // A placed instance naming its own template is one more copy, not a chain: the copy takes the
    // template's own value.
    WriteScene(R"([{"template": "templates/T.json"},
                   {"template": "templates/Leaf.json", "components": [
                     {"type": "Probe", "_spawn": {"template": "templates/Leaf.json"}}]}])");
    std::string all;
    for (const auto& f : engine::ContentLibrary(_root).CheckAll())
        all += "\n  " + f.ToString();
    EXPECT_TRUE(all.empty()) << all;
}

}  // namespace
