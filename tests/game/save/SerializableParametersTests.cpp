/*
 * Exercises a map from names to controller parameters, together with the entries it hands out. An
 * entry from First or from an enumerator holds a handle, not a copy: writes through it reach the
 * live parameter, it keeps reaching the parameter of its name while the lists grow or shift, and
 * it turns null once that name is removed. Refused operations must leave the map unchanged, which
 * is checked through Count, Names and lookups. The remaining tests cover uneven lists, the pair
 * type alone and the parameter's own setters and equality.
 */
#include "game/BController/SerializableParameters.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::BehaviourControllerParameter;
using game::ParametrType;
using game::SerializableParameters;

// Each key equals its parameter's Name, which Names relies on. The three types differ, so a lookup
// that returns the wrong parameter shows in its type.
SerializableParameters ThreeParameters() {
    SerializableParameters p;
    p.Add("IsDead", {"IsDead", ParametrType::Bool});
    p.Add("Distance", {"Distance", ParametrType::Float});
    p.Add("State", {"State", ParametrType::Int});
    return p;
}

std::vector<std::string> Names(const SerializableParameters& p) {
    std::vector<std::string> out;
    for (const auto& [key, parameter] : p) {
        // EXPECT is used because the ASSERT macros return without a value and so don't compile in
        // a function that returns a vector. A rename that changed the key but not the Name, or the
        // reverse, is caught here.
        EXPECT_EQ(key, parameter.Name);
        out.push_back(key);
    }
    return out;
}

TEST(SerializableParametersTest, AddLooksUpAndReplacesByName) {
    SerializableParameters p = ThreeParameters();
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(p.Keys(), (std::vector<std::string>{"IsDead", "Distance", "State"}));
    EXPECT_TRUE(p.ContainsKey("Distance"));
    EXPECT_FALSE(p.ContainsKey("distance")) << "names are compared exactly";
    EXPECT_EQ(p["State"].ParametrType, ParametrType::Int);

    // The indexer gives the live parameter: a write through it is seen by the next lookup.
    p["IsDead"].SetBoolValue(true);
    EXPECT_TRUE(p["IsDead"].BoolValue);
    p.Set("State", {"State", ParametrType::String});
    EXPECT_EQ(p["State"].ParametrType, ParametrType::String);
    EXPECT_EQ(p.Count(), 3);

    auto first = p.First();
    EXPECT_EQ(first.Key(), "IsDead");
    // Comparing addresses proves that the handle points into the value list and not at a copy.
    EXPECT_EQ(first.Value().Get(), &p.Values()[0]);
}

TEST(SerializableParametersTest, HeldEntriesFollowTheirNameThroughAdditionsAndRemovals) {
    SerializableParameters p = ThreeParameters();
    auto first = p.First();
    auto e = p.GetEnumerator();
    // Two advances put the cursor on "Distance". This is an ASSERT because Current throws when the
    // cursor is on no element.
    ASSERT_TRUE(e.MoveNext() && e.MoveNext());
    auto second = e.Current();
    // Enough additions to move the parameter list in memory several times over.
    for (int i = 0; i < 64; ++i)
        p.Add("Extra" + std::to_string(i), {"Extra" + std::to_string(i), ParametrType::Int});
    first.Value()->SetBoolValue(true);
    EXPECT_TRUE(p["IsDead"].BoolValue) << "the held entry still reaches the live parameter";
    EXPECT_EQ(second.Value()->Name, "Distance");

    // Removing the first parameter shifts the others down; the held entry must not now reach them.
    p.RemoveAtKey("IsDead");
    // "Distance" now sits at position 0, where "IsDead" was. A handle that remembered only a
    // position or an address would return it here instead of null.
    EXPECT_EQ(first.Value().Get(), nullptr);
    EXPECT_FALSE(first.Value());
    // Get and the bool test report a lost parameter quietly, while the arrow operator throws
    // instead of giving access through a null pointer.
    EXPECT_THROW((void)first.Value()->Name, std::out_of_range);
    EXPECT_EQ(second.Value()->Name, "Distance");
    EXPECT_EQ(second.Value().Get(), &p["Distance"]);

    const SerializableParameters& constant = p;
    auto constFirst = constant.First();
    EXPECT_EQ(constFirst.Value()->Name, "Distance");
}

TEST(SerializableParametersTest, PresentNameIsRefusedWithTheMessageGluedToTheName) {
    SerializableParameters p = ThreeParameters();
    try {
        p.Add("Distance", {"Distance", ParametrType::Int});
        // Without this line an Add that threw nothing would skip the catch block, and the message
        // would go unchecked.
        ADD_FAILURE() << "expected a failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Parameters alredy contains value with keyDistance");
    }
    EXPECT_EQ(p.Count(), 3);
    // The refused Add carried type Int, so Float shows that the stored parameter was not
    // overwritten.
    EXPECT_EQ(p["Distance"].ParametrType, ParametrType::Float);
}

TEST(SerializableParametersTest, MissingNamesFailWithoutChange) {
    struct Case {
        const char* name;
        void (*op)(SerializableParameters&);
    };
    const Case cases[] = {
        {"get", [](SerializableParameters& p) { (void)p["Nope"]; }},
        {"set",
         [](SerializableParameters& p) {
             p.Set("Nope", {"Nope", ParametrType::Bool});
         }},
        {"RemoveAtKey", [](SerializableParameters& p) { p.RemoveAtKey("Nope"); }},
        {"RenameKey", [](SerializableParameters& p) { p.RenameKey("Nope", "Other"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerializableParameters p = ThreeParameters();
        // Each name is absent from a freshly built map, so the exception has to come from the
        // operation itself, and Names then confirms that order and content are unchanged.
        EXPECT_THROW(c.op(p), std::out_of_range);
        EXPECT_EQ(Names(p), (std::vector<std::string>{"IsDead", "Distance", "State"}));
    }
    SerializableParameters empty;
    EXPECT_THROW((void)empty.First(), std::out_of_range);
}

TEST(SerializableParametersTest, RemoveKeepsOrderAndRenameChangesKeyAndName) {
    SerializableParameters p = ThreeParameters();
    p.RemoveAtKey("IsDead");
    EXPECT_EQ(Names(p), (std::vector<std::string>{"Distance", "State"}));
    EXPECT_EQ(p.First().Key(), "Distance");

    p.RenameKey("Distance", "Range");
    EXPECT_EQ(Names(p), (std::vector<std::string>{"Range", "State"}));  // same place, both renamed
    // The type is still Float, so the rename kept the parameter and did not put a new one in its
    // place.
    EXPECT_EQ(p["Range"].ParametrType, ParametrType::Float);
    EXPECT_FALSE(p.ContainsKey("Distance"));
}

TEST(SerializableParametersTest, EnumeratorYieldsPairsThatReachTheLiveParameters) {
    SerializableParameters empty;
    auto none = empty.GetEnumerator();
    EXPECT_FALSE(none.MoveNext());

    SerializableParameters p;
    p.Add("A", {"A", ParametrType::Int});
    p.Add("B", {"B", ParametrType::Int});
    auto e = p.GetEnumerator();
    EXPECT_THROW(e.Current(), std::invalid_argument);
    std::vector<std::string> seen;
    while (e.MoveNext()) {
        auto pair = e.Current();
        seen.push_back(pair.Key());
        // The size is read after the push, so A gets 1 * 10 = 10 and B gets 2 * 10 = 20. The
        // lookups below find these values only if the pair reaches the live parameters.
        pair.Value()->SetIntValue(static_cast<int>(seen.size()) * 10);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current().Key(), "B") << "stays on the last element";
    EXPECT_EQ(p["A"].IntValue, 10);
    EXPECT_EQ(p["B"].IntValue, 20);
    e.Reset();
    EXPECT_THROW(e.Current(), std::invalid_argument);
}

TEST(SerializableParametersTest, KeyValyePairIsWritable) {
    // Here the value is a plain int held in the pair, so SetValue changes the pair alone and no
    // map is involved.
    game::KeyValyePair<std::string, int> pair("a", 1);
    pair.SetKey("b");
    pair.SetValue(2);
    EXPECT_EQ(pair.Key(), "b");
    EXPECT_EQ(pair.Value(), 2);
}

TEST(SerializableParametersTest, UnevenListsAreReadAsPairsAndMended) {
    SerializableParameters p;
    p.Keys() = {"A", "B", "A"};
    p.Values() = {{"A", ParametrType::Int},
                  {"B", ParametrType::Bool},
                  {"A", ParametrType::Float},
                  {"Stray", ParametrType::Int}};
    EXPECT_EQ(p.Count(), 3);
    EXPECT_EQ(p["A"].ParametrType, ParametrType::Int) << "the first of a repeated name wins";
    // Three keys against four values leave "Stray" without a key, and the second "A" repeats a
    // name. Mend drops both, so two pairs remain.
    EXPECT_TRUE(p.Mend());
    EXPECT_EQ(Names(p), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(p.Values().size(), 2u);
}

TEST(BehaviourControllerParameterTest, ValueSettersAndEqualityByName) {
    BehaviourControllerParameter p("Speed", ParametrType::Float);
    EXPECT_EQ(p.Name, "Speed");
    EXPECT_EQ(p.StringValue, "");
    EXPECT_EQ(p.IntValue, 0);
    EXPECT_EQ(p.FloatValue, 0.0f);
    EXPECT_FALSE(p.BoolValue);
    // The parameter is declared Float, yet all four setters are accepted. Each writes its own
    // field, so the values stand side by side.
    p.SetFloatValue(2.5f);
    p.SetIntValue(4);
    p.SetStringValue("s");
    p.SetBoolValue(true);
    EXPECT_EQ(p.FloatValue, 2.5f);
    EXPECT_EQ(p.IntValue, 4);
    EXPECT_EQ(p.StringValue, "s");
    EXPECT_TRUE(p.BoolValue);

    // The two differ in type and in stored values and are still equal, because only the name
    // counts. Equality therefore can't show that a parameter's values were copied.
    EXPECT_EQ(p, BehaviourControllerParameter("Speed", ParametrType::Bool));
    EXPECT_FALSE(p == BehaviourControllerParameter("speed", ParametrType::Float));
}

}  // namespace
