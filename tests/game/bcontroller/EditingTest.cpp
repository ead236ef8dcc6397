/*
 * Exercises edits to a behaviour graph and what they do to the links inside it: comparing,
 * removing and binding connections, and adding, renaming and removing parameters. The tests open
 * the named nodes first, then declare parameters and, where needed, connections, and call Start,
 * which binds nodes, connections and conditions to the controller. Edits before Start work on
 * saved names, while edits after it must keep the bound conditions in step with the controller's
 * parameter set. Where behaviour matters, a Frame follows the edit and the active node shows
 * whether the condition held.
 */
#include <string>
#include <vector>

#include "GraphFixture.h"

namespace graphtest {
namespace {

using game::BehaviourConnection;
using game::BehaviourControllerParameter;
using game::ParametrType;

// Equality has two stages. When both sides carry an id, the ids alone decide; otherwise the
// number, flags, target, source, condition count and the conditions' parameters are compared.
// Target values don't take part, so two connections that differ only in TargetBool are equal.
TEST_F(GraphTest, ConnectionEqualityFollowsTheIdThenTheStructure) {
    Open({"A", "B", "C"});
    Start();
    const BehaviourControllerParameter near("Near", ParametrType::Bool);
    const BehaviourControllerParameter far("Far", ParametrType::Bool);
    // Builds a fresh A to B connection on each call, so a change made for one row can't leak into
    // the next. The condition is needed: without one, two separate connections never compare
    // equal.
    auto base = [&] {
        BehaviourConnection c(S("B"), S("A"), 1);
        c.Add(near);
        return c;
    };
    // The change is applied to the right-hand copy only, and equal is the verdict expected
    // afterwards.
    struct Case {
        const char* what;
        std::function<void(BehaviourConnection&)> change;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same structure", [](auto&) {}, true},
        {"other Num", [](auto& c) { c.Num = 2; }, false},
        {"other StopCheck", [](auto& c) { c.StopCheck = false; }, false},
        {"other DeactivateOnExit", [](auto& c) { c.DeactivateOnExit = false; }, false},
        {"other ActivateNext", [](auto& c) { c.ActivateNext = false; }, false},
        {"other skip flag", [](auto& c) { c.MoveIfBehaviourEqualsActivation = false; }, false},
        {"other target", [&](auto& c) { c.InputBehaviour = S("C"); }, false},
        {"other source name", [&](auto& c) { c.OutputBehaviour = S("C"); }, false},
        {"more conditions", [&](auto& c) { c.Add(far); }, false},
        {"first condition on another parameter", [&](auto& c) { c.Conditions[0].Parameter.Name = "Far"; },
         false},
        {"other target value only", [](auto& c) { c.Conditions[0].TargetBool = true; }, true},
        {"other id on the other side only", [](auto& c) { c.InstanceID = "x"; }, true},
    };
    // Both sides start out equal, so a false verdict can only come from the change of that row.
    for (const Case& k : cases) {
        BehaviourConnection a = base();
        BehaviourConnection b = base();
        k.change(b);
        EXPECT_EQ(a == b, k.equal) << k.what;
    }

    BehaviourConnection a = base();
    BehaviourConnection b = base();
    a.InstanceID = "id-1";
    b.InstanceID = "id-1";
    b.Num = 9;
    EXPECT_TRUE(a == b) << "with an id only the id counts";
    b.InstanceID = "id-2";
    // Num returns to 1, which makes the structures equal again, so only the differing ids can make
    // the result false.
    b.Num = 1;
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.Equals(nullptr));

    // These two have neither id nor condition, so the identity of the object is all that can make
    // them equal. Removal of such a connection through itself depends on this.
    BehaviourConnection bare(S("B"), S("A"));
    BehaviourConnection bareCopy(S("B"), S("A"));
    EXPECT_FALSE(bare == bareCopy) << "without conditions two connections are never the same";
    EXPECT_TRUE(bare == bare) << "but a connection is always itself";
}

// Removal searches by equality and takes out one entry, the first match, and the later entries
// move up without changing order.
TEST_F(GraphTest, RemovingConnectionsTakesTheFirstEqualOne) {
    Open({"A", "B", "C"});
    Param("Near", ParametrType::Bool);
    Start();
    State* a = S("A");
    // The list becomes B, C, B, with equal connections at positions 0 and 2. Removing by a copy of
    // toB takes position 0 and leaves C, B, which tells the first match from the last.
    BehaviourConnection toB(S("B"), a, 1);
    toB.Add(controller->Parameters["Near"]);
    BehaviourConnection toC(S("C"), a, 1);
    toC.Add(controller->Parameters["Near"]);
    a->AddConnection(toB);
    a->AddConnection(toC);
    a->AddConnection(toB);
    ASSERT_EQ(a->Connections.Count(), 3);

    a->RemoveConnection(toB);  // a copy: equal by structure
    // ASSERT stops the test here on a wrong count, since the next lines index into the list.
    ASSERT_EQ(a->Connections.Count(), 2);
    EXPECT_EQ(a->Connections.Connections[0].InputBehaviour.Get(), S("C"));
    EXPECT_EQ(a->Connections.Connections[1].InputBehaviour.Get(), S("B"));

    a->Connections.Connections[0].Remove();  // through its source
    ASSERT_EQ(a->Connections.Count(), 1);
    EXPECT_EQ(a->Connections.Connections[0].InputBehaviour.Get(), S("B"));

    // A connection without conditions or id can still be removed through itself.
    a->AddConnection(BehaviourConnection(S("C"), a));
    ASSERT_EQ(a->Connections.Count(), 2);
    // Position 1 is the bare connection to C. No other object equals it, so it is found by
    // identity, and the conditional connection to B stays.
    a->Connections.Connections[1].Remove();
    EXPECT_EQ(a->Connections.Count(), 1);

    // Leaves the node with an empty list, dropping the connection to B that was still there.
    a->CreateConnections();
    EXPECT_EQ(a->Connections.Count(), 0);
}

// Start hands the controller down from node to connection to condition. A bound condition then
// resolves its parameter in the controller's set instead of using the copy saved with it.
TEST_F(GraphTest, NodesBindTheirConnectionsAndConditionsToTheController) {
    Open({"A", "B"});
    Param("Near", ParametrType::Bool);
    Connect(S("A"), S("B"), "Near");
    Start();
    const BehaviourConnection& c = S("A")->Connections.Connections[0];
    EXPECT_EQ(S("A")->Controller(), controller);
    EXPECT_EQ(c.Controller(), controller);
    EXPECT_EQ(c.Conditions[0].Controller(), controller);
    // Addresses are compared because an equal copy would not do: later writes to the controller's
    // entry must be visible to the condition.
    EXPECT_EQ(c.Conditions[0].CurrentParameter(), &controller->Parameters["Near"]);

    // A condition added to a bound connection reads the controller's parameter too.
    S("A")->Connections.Connections[0].Add(BehaviourControllerParameter("Near", ParametrType::Bool));
    EXPECT_EQ(S("A")->Connections.Connections[0].Conditions[1].CurrentParameter(),
              &controller->Parameters["Near"]);

    // Adding a connection whose condition names no parameter of the graph is refused whole.
    BehaviourConnection ghost(S("B"), S("A"));
    ghost.Add(BehaviourControllerParameter("Ghost", ParametrType::Bool));
    // The connection is rejected before it joins the list, so the count stays at the one made by
    // Connect.
    EXPECT_THROW(S("A")->AddConnection(ghost), std::runtime_error);
    EXPECT_EQ(S("A")->Connections.Count(), 1);
}

// The first parameter of a type takes the bare type name, and later ones add a space and the
// lowest free number from 0. Three Bools become "Bool", "Bool 0" and "Bool 1", and the other types
// count separately.
TEST_F(GraphTest, AddNamesNewParametersAfterTheirTypeWithTheFirstFreeNumber) {
    Open({});
    Start();
    auto& p = controller->Parameters;
    std::vector<std::string> names;
    for (ParametrType t : {ParametrType::Bool, ParametrType::Bool, ParametrType::Int, ParametrType::Bool,
                           ParametrType::String, ParametrType::Float, ParametrType::Float})
        names.push_back(p.Add(t).Name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Bool", "Bool 0", "Int", "Bool 1", "String", "Float", "Float 0"}));
    EXPECT_EQ(p["Bool 1"].ParametrType, ParametrType::Bool);
    EXPECT_EQ(p.Count(), 7);

    // A gap is filled: with "Bool 0" gone the next one is "Bool 0" again.
    p.RemoveParameter(p["Bool 0"]);
    EXPECT_EQ(p.Add(ParametrType::Bool).Name, "Bool 0");

    // Iteration follows insertion order, not name order. The re-added "Bool 0" therefore comes
    // last, although its old place was second.
    std::vector<std::string> order;
    for (const auto& [name, parameter] : p)
        order.push_back(name);
    EXPECT_EQ(order,
              (std::vector<std::string>{"Bool", "Int", "Bool 1", "String", "Float", "Float 0", "Bool 0"}));
    // Called without a name, this gives the first parameter in the set's order.
    EXPECT_EQ(p.GetParameter().Name, "Bool");
    // Lookup by name returns the address of the stored entry, or null when there is none, and it
    // is case-sensitive.
    EXPECT_EQ(p.GetParametr("Int"), &p["Int"]);
    EXPECT_EQ(p.GetParametr("int"), nullptr);
    EXPECT_TRUE(p.Contains("Float 0"));
    EXPECT_FALSE(p.Contains("Float 1"));
}

// A parameter needs the set passed in to rename itself, because the name is also the key it is
// stored under. On a clash the call returns false and both key and Name stay as they were.
TEST_F(GraphTest, SetNameRefusesANameInUseWithAWarning) {
    Open({});
    Param("Near", ParametrType::Bool);
    Param("Far", ParametrType::Bool);
    Start();
    engine::LogCapture log;
    auto& near = controller->Parameters["Near"];
    EXPECT_FALSE(near.SetName("Far", controller->Parameters));
    EXPECT_TRUE(log.Contains("BehaviourControllerParameters alredy contains parameter with name Far",
                             engine::LogLevel::Warning));
    EXPECT_TRUE(controller->Parameters.Contains("Near"));
    EXPECT_EQ(controller->Parameters["Near"].Name, "Near");

    EXPECT_TRUE(controller->Parameters["Near"].SetName("Close", controller->Parameters));
    EXPECT_FALSE(controller->Parameters.Contains("Near"));
    EXPECT_EQ(controller->Parameters["Close"].Name, "Close");

    // Renaming through the set refuses a name in use too (two entries under one name would be lost).
    log.Clear();
    EXPECT_FALSE(controller->Parameters.RenameParameter("Close", "Far"));
    EXPECT_TRUE(log.Contains("alredy contains parameter with name Far", engine::LogLevel::Warning));
    EXPECT_EQ(controller->Parameters.Count(), 2);
    // A missing old name is an exception, unlike a taken new name, which gives false and a
    // warning.
    EXPECT_THROW(controller->Parameters.RenameParameter("Ghost", "Other"), std::out_of_range);
}

TEST_F(GraphTest, RenamedParameterKeepsDrivingTheConditionsOnIt) {
    Open({"A", "B"});
    Param("Near", ParametrType::Bool);
    Connect(enter, S("A"));
    Connect(S("A"), S("B"), "Near");
    // Before the graph starts (as the editor does): the saved condition follows the rename, so the
    // start can bind it.
    controller->Parameters.RenameParameter("Near", "PlayerNear");
    EXPECT_EQ(S("A")->Connections.Connections[0].Conditions[0].Parameter.Name, "PlayerNear");
    Start();
    // PlayerNear is still false, so the evaluation at the end of this frame leaves A active.
    Frame();

    // And at run time.
    controller->Parameters["PlayerNear"].SetName("CloseToHit", controller->Parameters);
    // The old name is gone from the set, while the condition moved along to the new one, so
    // setting CloseToHit takes A to B.
    EXPECT_THROW(controller->SetBool("PlayerNear", true), std::runtime_error);
    controller->SetBool("CloseToHit", true);
    Frame();
    EXPECT_TRUE(S("B")->IsActive());
}

// The same move is played twice with the parameter present and once after its removal. NotEquals
// matters: a fallback to a saved false value would still satisfy it, so staying in A shows that no
// such fallback happens.
TEST_F(GraphTest, ConditionOnARemovedParameterNeverHolds) {
    Open({"A", "B"});
    Param("Near", ParametrType::Bool);
    Param("Other", ParametrType::Int);
    Connect(enter, S("A"));
    game::BehaviourConnection& c = Connect(S("A"), S("B"), "Near");
    c.Conditions[0].ConditionEquals = game::ConditionEquals::NotEquals;  // holds while Near is false
    Start();
    Frame();
    ASSERT_TRUE(S("B")->IsActive());
    // Puts the graph back by hand. Activating A schedules its own evaluation, so the next Frame
    // tries A to B again without any parameter being set.
    S("B")->Deactivate();
    S("A")->Activate();
    Frame();
    ASSERT_TRUE(S("B")->IsActive());

    S("B")->Deactivate();
    controller->Parameters.RemoveParameter(controller->Parameters["Near"]);
    S("A")->Activate();
    Frame();
    EXPECT_FALSE(S("B")->IsActive());
    EXPECT_EQ(S("A")->Connections.Connections[0].Conditions[0].CurrentParameter(), nullptr);
}

}  // namespace
}  // namespace graphtest
