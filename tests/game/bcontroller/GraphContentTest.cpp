// A unit's graph written as content: the field names, enum names and references the editor saves.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GraphFixture.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "game/Interface/ActionList.h"

namespace graphtest {
namespace {

/// A state node of the content type "TestState".
class TestState : public game::BaseBehaviour {
public:
    // Only the base's fields are described here; `pings` is left out. A live copy is expected to
    // count from 0: the original Chase stands at 1 when it is copied, and the copied Chase must
    // read 1, not 2, after its own first wired call.
    static void Reflect(engine::TypeBuilder<TestState>& t) { t.Base<game::BaseBehaviour>(); }
    void Ping() { ++pings; }
    int pings = 0;
};

// InputBehaviour is the node a connection leads to, OutputBehaviour the node that owns it. Enter
// (3) leads to Idle (6) without a condition, Idle to Chase (7) when PlayerNear is true, and any
// state to Exit (5) when Health is below 1. Health starts at 3, so that last way stays shut until
// a test lowers it. Each "ref" is the id of a component in this scene.
const char* kUnit = R"({"scene": "Graph", "kind": "regular", "objects": [
  {"id": 1, "name": "Enemy", "components": [
    {"type": "BehaviourController", "id": 2,
     "Parameters": {"_parameters": {"_keys": ["PlayerNear", "Health"],
                                    "_values": [{"Name": "PlayerNear", "ParametrType": "Bool"},
                                                {"Name": "Health", "ParametrType": "Int", "IntValue": 3}]}},
     "Behaviours": [{"ref": 3}, {"ref": 4}, {"ref": 5}, {"ref": 6}, {"ref": 7}]},
    {"type": "EnterBehaviour", "id": 3,
     "Connections": {"Connections": [{"InputBehaviour": {"ref": 6}, "OutputBehaviour": {"ref": 3}}]}},
    {"type": "AnyStateBehaviour", "id": 4,
     "Connections": {"Connections": [{"InputBehaviour": {"ref": 5}, "OutputBehaviour": {"ref": 4},
        "DeactivateOnExit": false, "InstanceID": "any-dead",
        "Conditions": [{"Parameter": {"Name": "Health", "ParametrType": "Int"}, "TargetInt": 1,
                        "ConditionEquals": "Less"}]}]}},
    {"type": "ExitBehaviour", "id": 5},
    {"type": "TestState", "id": 6, "BehaviorName": "Idle",
     "Connections": {"Connections": [{"InputBehaviour": {"ref": 7}, "OutputBehaviour": {"ref": 6}, "Num": 1,
        "OutEvent": {"calls": [{"target": {"ref": 7}, "method": "Ping"}, {"target": {"ref": 6}, "method": "Ping"}]},
        "Conditions": [{"Parameter": {"Name": "PlayerNear", "ParametrType": "Bool"}, "TargetBool": true}]}]}},
    {"type": "TestState", "id": 7, "BehaviorName": "Chase"}
  ]}]})";

class GraphContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        engine::TypeRegistry::Instance().AddComponent<TestState>("TestState");
        // SetUp runs for each test, but the action table is static and outlives the fixture, so
        // the static initializer registers Ping once per process.
        static const bool registered = [] {
            game::ActionMethods::Register<TestState>("Ping", &TestState::Ping);
            return true;
        }();
        (void)registered;
        // The test's name and the process id go into the folder name, so that tests running in
        // parallel processes do not overwrite each other's scene.
        _root =
            std::filesystem::temp_directory_path() /
            ("ragline_graph_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "scenes");
        // This list makes Graph.json the scene that LoadSceneNow(0) opens. Each temporary stream
        // closes at the end of its statement, so both files are fully written before the library
        // is made.
        std::ofstream(_root / "build.json") << R"({"scenes": ["scenes/Graph.json"]})";
        std::ofstream(_root / "scenes/Graph.json") << kUnit;
        _library = std::make_unique<engine::ContentLibrary>(_root);
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    // Finds a state by its saved BehaviorName, since both states share one type. Returns null when
    // no node has the name, so callers check the result or compare it with a known node.
    static TestState* Named(engine::GameObject* go, const std::string& name) {
        for (TestState* s : go->GetComponents<TestState>())
            if (s->BehaviorName == name) return s;
        return nullptr;
    }

    std::filesystem::path _root;
    engine::Runtime _rt;
    std::unique_ptr<engine::ContentLibrary> _library;
};

TEST_F(GraphContentTest, SavedGraphChecksCleanLoadsAndRuns) {
    // ADD_FAILURE does not stop the test, so every fault in the scene is printed, not just the
    // first.
    for (const auto& e : _library->CheckAll())
        ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(_library->LoadBuild());
    _rt.SetSceneLoader(_library->Loader());
    ASSERT_TRUE(_rt.LoadSceneNow(0));
    engine::GameObject* enemy = engine::GameObject::Find("Enemy");
    ASSERT_NE(enemy, nullptr);
    auto* controller = enemy->GetComponent<game::BehaviourController>();
    TestState* idle = Named(enemy, "Idle");
    TestState* chase = Named(enemy, "Chase");
    ASSERT_TRUE(idle && chase);
    EXPECT_EQ(controller->GetInt("Health"), 3);
    // No frame has run yet: the entry's unconditional connection is taken during the load itself.
    EXPECT_TRUE(idle->IsActive()) << "the entry handed over at start";

    std::vector<std::string> order;
    // The handler is added to the loaded connection, beside the two Ping calls from content. It
    // writes both counters at the moment it runs: "11" means Chase 1 and Idle 1, so both wired
    // calls came before it; "00" would mean it ran first.
    idle->Connections.Connections[0].OutEvent.AddListener([&] {
        order.push_back("handler after " + std::to_string(chase->pings) + std::to_string(idle->pings));
    });
    controller->SetBool("PlayerNear", true);
    _rt.Tick(1.0f / 60);
    EXPECT_FALSE(idle->IsActive());
    EXPECT_TRUE(chase->IsActive());
    EXPECT_EQ(chase->pings, 1) << "the connection's wired calls run when it is taken";
    EXPECT_EQ(idle->pings, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"handler after 11"})) << "wired calls first, then handlers";

    // A live copy has its own graph: its connections lead to its own nodes.
    engine::GameObject* copy = engine::Instantiate(enemy);
    auto* copyController = copy->GetComponent<game::BehaviourController>();
    TestState* copyIdle = Named(copy, "Idle");
    ASSERT_NE(copyIdle, idle);
    // The copied reference must lead to the copy's Chase. If it still held the original's node,
    // the copy would drive the wrong unit's graph.
    EXPECT_EQ(copyIdle->Connections.Connections[0].InputBehaviour.Get(), Named(copy, "Chase"));
    EXPECT_EQ(copyIdle->Connections.Connections[0].Conditions[0].Controller(), copyController);
    EXPECT_TRUE(copyIdle->IsActive()) << "the copy's graph started: its entry handed over to Idle";
    _rt.Tick(1.0f / 60);
    // Nobody set PlayerNear on the copy, so one frame moves it from Idle to Chase only if the
    // parameter's current value came along, not the saved default.
    EXPECT_TRUE(Named(copy, "Chase")->IsActive()) << "PlayerNear was copied as true";
    EXPECT_EQ(Named(copy, "Chase")->pings, 1) << "the copy's wired calls reach the copy's nodes";
    EXPECT_EQ(chase->pings, 1);

    // Health 0 is less than the target 1, which opens the any-state connection to the exit node,
    // whichever state the copy is in.
    copyController->SetInt("Health", 0);
    _rt.Tick(1.0f / 60);
    EXPECT_FALSE(copy->GetComponent<game::ExitBehaviour>()->IsActive()) << "the exit node ends at once";
    EXPECT_TRUE(chase->IsActive()) << "the original is untouched";
    EXPECT_EQ(controller->GetInt("Health"), 3);
}

TEST_F(GraphContentTest, WiredCallsTheCheckerRefuses) {
    struct Case {
        const char* name;
        const char* calls;
        const char* fault;
    };
    // Ref 7 is a TestState, for which only Ping is registered, and ref 2 is the controller, which
    // has no Ping. The last call names no target at all.
    const Case cases[] = {
        {"unknown method", R"([{"target": {"ref": 7}, "method": "Pong"}])",
         "OutEvent.calls[0]: TestState has no action \"Pong\""},
        {"method of another type", R"([{"target": {"ref": 2}, "method": "Ping"}])",
         "OutEvent.calls[0]: BehaviourController has no action \"Ping\""},
        {"no target", R"([{"method": "Ping"}])", "OutEvent.calls[0]: the target is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string scene = kUnit;
        // Must match the text in kUnit character for character. When it does not, find returns
        // npos and replace throws, so an edit to kUnit cannot go unnoticed here.
        const std::string from = R"("OutEvent": {"calls": [{"target": {"ref": 7}, "method": "Ping"}, {"target": {"ref": 6}, "method": "Ping"}]})";
        scene.replace(scene.find(from), from.size(), std::string(R"("OutEvent": {"calls": )") + c.calls + "}");
        std::ofstream(_root / "scenes/Graph.json") << scene;
        // The library is opened after the scene is rewritten, one for each case, so that it reads
        // this case's file.
        engine::ContentLibrary library(_root);
        const auto faults = library.CheckAll();
        // Each case holds a single bad call in an otherwise valid scene, so a second fault would
        // mean that the checker reported the same mistake twice or tripped over something else.
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].ToString().find("scenes/Graph.json"), std::string::npos) << faults[0].ToString();
        EXPECT_NE(faults[0].ToString().find("OutEvent"), std::string::npos) << faults[0].ToString();
        EXPECT_NE(faults[0].ToString().find(c.fault), std::string::npos) << faults[0].ToString();
    }
}

}  // namespace
}  // namespace graphtest
