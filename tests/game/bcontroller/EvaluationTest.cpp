/*
 * Checks when a behaviour graph evaluates its connections and what happens to the nodes at both
 * ends when one is taken. A test lays out nodes with Open, adds parameters and connections, calls
 * Start and then moves time on with Frame, while Take hands over the hooks recorded so far and
 * empties the record. Evaluation comes from two main sources: a newly active node evaluates itself
 * once at the end of a frame, and setting a parameter asks for one pass by the controller. Writing
 * a parameter's field directly asks for nothing, which several tests use to prepare a condition
 * unnoticed.
 */
#include <stdexcept>

#include "GraphFixture.h"

namespace graphtest {
namespace {

using game::ParametrType;

// Enter -> A at once; A has two connections, to B and to C, both on "Go".
class TwoWayTest : public GraphTest {
protected:
    // Leaves A active with its own evaluation spent and the record empty, so what a test reads
    // next comes from its own change. The arguments set StopCheck and DeactivateOnExit of A -> B
    // only; A -> C keeps the defaults.
    void Build(bool firstStopCheck, bool firstDeactivates = true) {
        Open({"A", "B", "C"});
        Param("Go", ParametrType::Bool);
        Connect(enter, S("A"));
        Connect(S("A"), S("B"), "Go").StopCheck = firstStopCheck;
        S("A")->Connections.Connections[0].DeactivateOnExit = firstDeactivates;
        Connect(S("A"), S("C"), "Go");
        Start();
        Frame();  // A's own end-of-frame evaluation: "Go" is false, nothing moves
        Take();
    }
};

// Both connections hold once Go is true, but A -> B comes first in A's list and its StopCheck ends
// the walk before C is tried.
TEST_F(TwoWayTest, FirstConnectionWhoseConditionsHoldIsTheOnlyOneTaken) {
    Build(true);
    ASSERT_EQ(Active({"A", "B", "C"}), "A");
    controller->SetBool("Go", true);
    Frame();
    EXPECT_EQ(Active({"A", "B", "C"}), "B");
    // The target is entered before the source is left, so for a moment both nodes are active.
    EXPECT_EQ(Take(), "A.Eval B.OnEnter B.OnActivate A.OnExit A.OnDeactivate")
        << "B has no connections: the pass skips it; its own evaluation comes at the next frame's end";
    Frame();
    EXPECT_EQ(Take(), "B.Eval");
}

TEST_F(TwoWayTest, ClearedStopCheckLetsTheNextConnectionFireInTheSameEvaluation) {
    Build(false);
    controller->SetBool("Go", true);
    Frame();
    EXPECT_EQ(Active({"A", "B", "C"}), "B C")
        << "both targets activated, the source deactivated by the first";
    // A's exit hooks appear twice: each taken connection deactivates its source, even when an
    // earlier one has already done so.
    EXPECT_EQ(Take(),
              "A.Eval B.OnEnter B.OnActivate A.OnExit A.OnDeactivate C.OnEnter C.OnActivate A.OnExit "
              "A.OnDeactivate");
}

TEST_F(TwoWayTest, ClearedDeactivateOnExitKeepsTheSourceRunningBesideItsTarget) {
    Build(true, false);
    controller->SetBool("Go", true);
    Frame();
    // C stays off because A -> B still has StopCheck set; only the deactivation of A was cleared.
    EXPECT_EQ(Active({"A", "B", "C"}), "A B");
}

TEST_F(GraphTest, ConnectionSkippedWhileItsTargetAlreadyHasTheStateItWouldSet) {
    Open({"A", "B", "C"});
    Param("Go", ParametrType::Bool);
    Connect(enter, S("A"));
    // With this flag cleared, a connection is passed over when its target is already in the state
    // it would set. A skip does not end the walk, so A -> C is still tried in the same evaluation.
    Connect(S("A"), S("B"), "Go").MoveIfBehaviourEqualsActivation = false;
    Connect(S("A"), S("C"), "Go");
    Start();
    // B is switched on by hand. The frame and the Take that follow use up its own evaluation and
    // drop its hooks from the record.
    S("B")->Activate();
    Frame();
    Take();

    controller->SetBool("Go", true);
    Frame();
    EXPECT_EQ(Active({"A", "B", "C"}), "B C");
    EXPECT_EQ(Take(), "A.Eval C.OnEnter C.OnActivate A.OnExit A.OnDeactivate")
        << "A -> B skipped (B is active) without entering B again; A -> C taken";
}

TEST_F(GraphTest, DeactivatingConnectionSwitchesItsTargetOffAndSkipsWhenItIsAlreadyOff) {
    Open({"A", "B"});
    Param("Stop", ParametrType::Bool);
    Connect(enter, S("A"));
    auto& off = Connect(any, S("B"), "Stop");
    // The connection now switches its target off when taken, so the state compared for the skip is
    // "inactive".
    off.ActivateNext = false;
    off.MoveIfBehaviourEqualsActivation = false;
    off.DeactivateOnExit = false;
    Start();
    Frame();
    Take();

    controller->SetBool("Stop", true);
    Frame();
    EXPECT_EQ(Take(), "") << "B is already off: the connection is skipped, no hooks run";

    S("B")->Activate();
    Take();
    // Stop is already true. Setting it again, even to the same value, is what asks for another
    // pass.
    controller->SetBool("Stop", true);
    Frame();
    EXPECT_FALSE(S("B")->IsActive());
    EXPECT_EQ(Take(), "B.Eval B.OnExit B.OnDeactivate")
        << "B's own evaluation, then the any-state switches it off";
}

TEST_F(GraphTest, ActivatingAnActiveNodeRunsItsHooksAgainWithoutASecondEvaluation) {
    Open({"A"});
    Start();
    State* a = S("A");
    // Two activations in a row run the hooks twice but leave one evaluation waiting. The first
    // frame below spends it, and the second shows that nothing was left over.
    a->Activate();
    a->Activate();
    EXPECT_EQ(Take(), "A.OnEnter A.OnActivate A.OnEnter A.OnActivate");
    Frame();
    Frame();
    EXPECT_EQ(a->evaluations, 1);
}

TEST_F(GraphTest, ParametersSetInOneFrameCostOneEvaluationAtItsEndWithTheLastValue) {
    // Watch stays active with a connection that never holds, so it shows every pass.
    Open({"Watch", "A", "B"});
    Param("Near", ParametrType::Bool);
    Param("Never", ParametrType::Bool);
    // Without the cleared StopCheck the entry would stop after A and Watch would never become
    // active.
    Connect(enter, S("A")).StopCheck = false;
    Connect(enter, S("Watch"));
    Connect(S("Watch"), exit, "Never");
    Connect(S("A"), S("B"), "Near");
    Start();
    Frame();
    State* watch = S("Watch");
    const int before = watch->evaluations;
    std::vector<bool> seen;
    // Records what Near holds at the moment of each evaluation, which shows both how many passes
    // ran and which value they saw.
    watch->onEval = [&] { seen.push_back(controller->GetBool("Near")); };

    controller->SetBool("Near", true);
    controller->SetBool("Near", false);
    controller->SetBool("Near", true);
    EXPECT_EQ(watch->evaluations, before) << "setting a parameter evaluates nothing at once";
    Frame();
    EXPECT_EQ(watch->evaluations, before + 1);
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(S("B")->IsActive());

    // A is put back on and B off by hand, so that A -> B can be tried again.
    seen.clear();
    S("A")->Activate();
    S("B")->Deactivate();
    // No parameter is set in this frame, so Watch is not evaluated and the list stays empty; the
    // single false expected below depends on that.
    Frame();  // A's own evaluation: Near is still true, A -> B again
    ASSERT_TRUE(S("B")->IsActive());
    // This time A's own evaluation and a controller pass fall due in the same frame. Near went
    // true and back to false before it ended, so neither may take A -> B.
    S("A")->Activate();
    S("B")->Deactivate();
    controller->SetBool("Near", true);
    controller->SetBool("Near", false);
    Frame();
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_TRUE(S("A")->IsActive())
        << "A's own evaluation and the controller's pass both saw the final false";
}

TEST_F(GraphTest, NothingIsEvaluatedWithoutAParameterChangeOrANewlyActiveNode) {
    Open({"A", "B"});
    Param("Near", ParametrType::Bool);
    Connect(enter, S("A"));
    Connect(S("A"), S("B"), "Near");
    Start();
    Frame();
    const int before = S("A")->evaluations;
    controller->Parameters["Near"].BoolValue = true;  // a direct write schedules nothing
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(S("A")->evaluations, before);
    EXPECT_TRUE(S("A")->IsActive());

    // The next evaluation, whatever caused it, sees the direct write.
    Param("Other", ParametrType::Int);
    // Other has nothing to do with A -> B. Setting it still brings a pass over the active nodes,
    // and that pass finds Near true.
    controller->SetInt("Other", 3);
    Frame();
    EXPECT_TRUE(S("B")->IsActive());
}

TEST_F(GraphTest, ControllerStartActivatesAnyStateAndEntryAndEvaluatesEntryBeforeBinding) {
    Open({"A", "B"});
    Param("Ready", ParametrType::Bool);
    // The condition's saved copy says true, the controller's parameter false: the entry's first
    // evaluation runs before binding and reads the copy.
    game::BehaviourConnection toA(S("A"), enter);
    game::BehaviourControllerParameter saved("Ready", ParametrType::Bool);
    saved.BoolValue = true;
    // The condition wants true and the saved copy holds true, so it passes for as long as it reads
    // the copy.
    toA.Add(saved).TargetBool = true;
    enter->Connections.Add(toA);
    Start();
    EXPECT_TRUE(any->IsActive());
    EXPECT_FALSE(enter->IsActive());
    EXPECT_TRUE(S("A")->IsActive());
    // A has been entered but not evaluated, since no frame has ended yet.
    EXPECT_EQ(Take(), "A.OnEnter A.OnActivate");

    // After binding the same condition reads the controller's parameter.
    const game::Condition& cond = enter->Connections.Connections[0].Conditions[0];
    EXPECT_EQ(cond.Controller(), controller);
    // The saved copy still says true, so a false result proves that the condition now reads the
    // controller's parameter.
    EXPECT_FALSE(cond.Check());
    controller->Parameters["Ready"].BoolValue = true;
    EXPECT_TRUE(cond.Check());
}

TEST_F(GraphTest, EntryWithUnmetConditionsWaitsForTheFirstParameterChange) {
    Open({"A"});
    Param("Ready", ParametrType::Bool);
    Connect(enter, S("A"), "Ready");
    Start();
    // The entry's condition fails here, and the entry must stay active to be tried again when
    // Ready is set.
    Frame();
    EXPECT_TRUE(enter->IsActive());
    controller->SetBool("Ready", true);
    Frame();
    EXPECT_FALSE(enter->IsActive());
    EXPECT_TRUE(S("A")->IsActive());
}

TEST_F(GraphTest, AnyStateStaysActiveWhenItsTakenConnectionDeactivatesItsSource) {
    Open({"A", "Dead"});
    Param("IsDead", ParametrType::Bool);
    Connect(enter, S("A"));
    Connect(any, S("Dead"), "IsDead");  // default flags: deactivates its source
    Start();
    Frame();
    controller->SetBool("IsDead", true);
    Frame();
    // The taken connection turns Dead on and would turn its source off, but the any-state node
    // remains active. A is not the source and is left alone, so A and Dead end up running
    // together.
    EXPECT_TRUE(S("Dead")->IsActive());
    EXPECT_TRUE(any->IsActive());
    EXPECT_TRUE(S("A")->IsActive()) << "any-state connections don't leave the current state";
}

TEST_F(GraphTest, ActivatingTheExitNodeEndsItAtOnce) {
    Open({"A"});
    Param("Done", ParametrType::Bool);
    Connect(enter, S("A"));
    Connect(S("A"), exit, "Done");
    Start();
    Frame();
    controller->SetBool("Done", true);
    Frame();
    // The exit node was activated and ended within the same frame, so neither it nor A is active
    // afterwards.
    EXPECT_FALSE(exit->IsActive());
    EXPECT_FALSE(S("A")->IsActive());
}

TEST_F(GraphTest, LaterNodeActivatedInAPassIsEvaluatedInItEarlierOneWaitsForItsOwnEvaluation) {
    // Behaviours order: Enter Any Exit Early A Late. A activates both Early and Late; both move on
    // unconditionally to Next.
    Open({"Early", "A", "Late", "Next1", "Next2"});
    Param("Go", ParametrType::Bool);
    Connect(enter, S("A"));
    // Late is connected first, with StopCheck cleared, so A's one evaluation goes on to activate
    // Early as well.
    Connect(S("A"), S("Late"), "Go").StopCheck = false;
    Connect(S("A"), S("Early"), "Go");
    Connect(S("Early"), S("Next1"));
    Connect(S("Late"), S("Next2"));
    Start();
    Frame();
    controller->SetBool("Go", true);
    Frame();
    // The pass goes down the node list once. At A it switches on Late and Early; Late is still
    // ahead, so it is evaluated and moves to Next2, while Early is already behind and stays
    // active.
    EXPECT_EQ(Active({"Early", "A", "Late", "Next1", "Next2"}), "Early Next2");
    Frame();
    EXPECT_EQ(Active({"Early", "A", "Late", "Next1", "Next2"}), "Next1 Next2")
        << "Early moved on at the end of the next frame, by its own evaluation";
}

TEST_F(GraphTest, ConnectionAddedToAnActiveNodeIsEvaluatedAtOnce) {
    Open({"A", "B", "C"});
    Param("Go", ParametrType::Bool);
    Connect(enter, S("A"));
    Start();
    Frame();
    // Written directly, so no pass is waiting and the change to B can only come from
    // AddConnection.
    controller->Parameters["Go"].BoolValue = true;
    game::BehaviourConnection c(S("B"), S("A"));
    c.Add(game::BehaviourControllerParameter("Go", ParametrType::Bool)).TargetBool = true;
    S("A")->AddConnection(c);
    EXPECT_TRUE(S("B")->IsActive()) << "the new condition reads the controller's live parameter";

    // On an inactive node nothing is evaluated.
    S("C")->AddConnection(game::BehaviourConnection(S("A"), S("C")));
    // The connection from C to A has no conditions, so evaluating it would have switched A on. A
    // went off when A -> B was taken and must stay off.
    EXPECT_FALSE(S("C")->IsActive());
    EXPECT_FALSE(S("A")->IsActive());
}

TEST_F(GraphTest, OutEventRunsWhenTakenAndMaySetParametersAndEditTheGraph) {
    // Watch stays active with a connection that never holds, so it is evaluated by every pass.
    Open({"Watch", "A", "B", "C"});
    Param("Go", ParametrType::Bool);
    Param("Next", ParametrType::Bool);
    Param("Never", ParametrType::Bool);
    Connect(enter, S("A")).StopCheck = false;
    Connect(enter, S("Watch"));
    Connect(S("Watch"), exit, "Never");
    auto& ab = Connect(S("A"), S("B"), "Go");
    // The walk has to go on after A -> B, or the connections added by the listener would not be
    // reached.
    ab.StopCheck = false;
    int raised = 0;
    // The listener runs in the middle of the controller's pass, while A's connections are being
    // walked. It sets a parameter and adds forty unconditional connections to C.
    ab.OutEvent.AddListener([&] {
        ++raised;
        controller->SetBool("Next", true);
        // Growing the list being walked must not disturb the walk.
        for (int i = 0; i < 40; ++i)
            S("A")->Connections.Add(game::BehaviourConnection(S("C"), S("A"), 100 + i));
    });
    Start();
    Frame();
    const int watched = S("Watch")->evaluations;
    controller->SetBool("Go", true);
    Frame();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(S("C")->IsActive()) << "a connection added while walking was reached by the re-read count";
    // Setting Next inside the pass does not start a second pass within it; the new request waits
    // for the end of the next frame.
    EXPECT_EQ(S("Watch")->evaluations, watched + 1);
    Frame();
    EXPECT_EQ(S("Watch")->evaluations, watched + 2)
        << "Next, set inside the pass, asked for one more evaluation";
    Frame();
    EXPECT_EQ(S("Watch")->evaluations, watched + 2);
    // The extra pass finds A inactive, so A -> B is not taken again and its event stays at one
    // call.
    EXPECT_EQ(raised, 1);
}

// Uses a node that counts its calls. Before activation neither counter may move; afterwards frame
// work runs once per frame and step work runs at the fixed rate.
TEST_F(GraphTest, ActiveNodesGetFrameAndStepWorkInactiveOnesDoNot) {
    struct Worker : game::BaseBehaviour {
        int frames = 0, steps = 0;
        void ControllerUpdate() override { ++frames; }
        void ControllerFixedUpdate() override { ++steps; }
    };
    Open({});
    Worker* w = unit->AddComponent<Worker>();
    Start();
    _rt.GetTime().fixedDeltaTime = 1.0f / 60.0f;
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(w->frames + w->steps, 0);
    w->Activate();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(w->frames, 3);
    // The frame count is exact but the step count is not, because how many fixed steps fit into a
    // frame depends on the time carried over.
    EXPECT_GT(w->steps, 0);
}

TEST_F(GraphTest, EmptyNodeNameBecomesItsTypeName) {
    Open({});
    // Cleared before Start, which is when the missing name is filled in.
    enter->BehaviorName.clear();
    Start();
    EXPECT_EQ(enter->BehaviorName, "EnterBehaviour");
    EXPECT_EQ(any->BehaviorName, "Any") << "a given name is kept";
}

// One wrong call on the controller, a label for the failure text and the exact message it must
// throw.
struct Misuse {
    const char* what;
    std::function<void(game::BehaviourController&)> call;
    const char* message;
};

TEST_F(GraphTest, MisusedParametersThrowFixedMessagesAndScheduleNothing) {
    Open({"A", "B"});
    Param("Flag", ParametrType::Bool);
    Param("Count", ParametrType::Int);
    Param("Range", ParametrType::Float);
    Param("Mode", ParametrType::String);
    Connect(enter, S("A"));
    Connect(S("A"), S("B"));
    // A -> B is taken once Count equals 5. It serves as a tripwire: as soon as Count is 5, any
    // evaluation moves the graph from A to B.
    S("A")->Connections.Connections[0].Add(controller->Parameters["Count"]).TargetInt = 5;
    Start();
    Frame();
    ASSERT_TRUE(S("A")->IsActive());
    // A -> B holds from now on, but a direct write asks for no evaluation: only a set operation would.
    controller->Parameters["Count"].IntValue = 5;
    const std::vector<Misuse> cases = {
        {"SetBool missing", [](auto& c) { c.SetBool("Ghost", true); }, "Parameter Ghost not found."},
        {"GetInt missing", [](auto& c) { c.GetInt("Ghost"); }, "Parameter Ghost not found."},
        {"SetBool on int", [](auto& c) { c.SetBool("Count", true); }, "Parameter Count is not bool."},
        {"GetBool on float", [](auto& c) { c.GetBool("Range"); }, "Parameter Range is not bool."},
        {"SetInt on bool", [](auto& c) { c.SetInt("Flag", 1); }, "Parameter Flag is not int."},
        {"GetInt on string", [](auto& c) { c.GetInt("Mode"); }, "Parameter Mode is not int."},
        {"SetFloat on int", [](auto& c) { c.SetFloat("Count", 1); }, "Parameter Count is not float."},
        {"GetFloat on bool", [](auto& c) { c.GetFloat("Flag"); }, "Parameter Flag is not float."},
        {"SetString on float", [](auto& c) { c.SetString("Range", "x"); }, "Parameter Range is not string."},
        {"GetString on int", [](auto& c) { c.GetString("Count"); }, "Parameter Count is not string."},
    };
    for (const Misuse& m : cases) {
        try {
            m.call(*controller);
            // Reached only when the call did not throw.
            ADD_FAILURE() << m.what << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), m.message) << m.what;
        }
        // If the failed call had asked for an evaluation, it would run at the end of this frame
        // and A would be left for B.
        Frame();
        EXPECT_TRUE(S("A")->IsActive()) << m.what << ": an evaluation followed the failed call";
    }
    // The wrongly typed SetBool and SetFloat calls on Count must have left its value alone.
    EXPECT_EQ(controller->GetInt("Count"), 5);
    EXPECT_EQ(controller->GetString("Mode"), "");
    // Count already holds 5, so the value does not change; the successful call alone brings the
    // evaluation that takes A -> B.
    controller->SetInt("Count", 5);
    Frame();
    EXPECT_TRUE(S("B")->IsActive()) << "a good call does evaluate";
}

TEST_F(GraphTest, SetAndGetRoundTripEveryType) {
    Open({});
    Param("Flag", ParametrType::Bool);
    Param("Count", ParametrType::Int);
    Param("Range", ParametrType::Float);
    Param("Mode", ParametrType::String);
    Start();
    controller->SetBool("Flag", true);
    controller->SetInt("Count", -7);
    controller->SetFloat("Range", 2.5f);
    controller->SetString("Mode", "Melee");
    // Read back with no frame in between: a set writes its value at once, and only the evaluation
    // waits.
    EXPECT_TRUE(controller->GetBool("Flag"));
    EXPECT_EQ(controller->GetInt("Count"), -7);
    EXPECT_EQ(controller->GetFloat("Range"), 2.5f);
    EXPECT_EQ(controller->GetString("Mode"), "Melee");
    EXPECT_EQ(controller->Parameters["Count"].BoolValue, false) << "only the field of the type is written";
}

TEST_F(GraphTest, ConditionOnAMissingParameterFailsTheControllerStart) {
    engine::LogCapture log;
    Open({"A"});
    Param("Real", ParametrType::Bool);
    game::BehaviourConnection c(exit, S("A"));
    c.Add(game::BehaviourControllerParameter("Ghost", ParametrType::Bool));
    S("A")->Connections.Add(c);
    Start();
    // The test calls Start without catching anything, so the failure has to arrive as a logged
    // error that names the parameter.
    EXPECT_TRUE(log.Contains("Parameter Ghost not found.", engine::LogLevel::Error));
}

TEST_F(GraphTest, ControllerWithoutItsEntryNodesSaysSoAndStillBindsTheGraph) {
    engine::LogCapture log;
    game::BehaviourController* c = nullptr;
    State* a = nullptr;
    {
        // The graph is built by hand because it must lack the entry nodes. The batch covers the
        // whole setup, so that the controller does not wake before its node list is filled in.
        engine::Runtime::AwakeBatch batch;
        auto* go = engine::GameObject::Create("Bare");
        c = go->AddComponent<game::BehaviourController>();
        a = go->AddComponent<State>();
        c->Behaviours = {a};
    }
    EXPECT_TRUE(log.Contains("needs an EnterBehaviour and an AnyStateBehaviour", engine::LogLevel::Error));
    // The error does not stop the setup: the node still learns which controller it belongs to.
    EXPECT_EQ(a->Controller(), c);
}

}  // namespace
}  // namespace graphtest
