/*
 * Checks a Condition on its own, with no controller bound, so Check() works from the parameter
 * copy given to the constructor and the targets set on the condition. One test runs a table of
 * text rows: a helper parses each row into a typed parameter and target, and the loop compares the
 * verdict with the expected one. The other looks at what the constructor alone sets up, before any
 * target is assigned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/BController/Condition.h"

namespace {

using game::BehaviourControllerParameter;
using game::Condition;
using game::ConditionEquals;
using game::ParametrType;

// One table row. The type decides how both texts are parsed, so a row can hold any of the four
// kinds without a field for each.
struct Case {
    ParametrType type;
    ConditionEquals how;
    // value, target: the text for String, the number for Int/Float, 0/1 for Bool
    std::string value, target;
    bool expected;
};

// Turns a row into a condition ready to check: the left side goes into the parameter, the right
// side into the targets. {Int, Greater, "4", "3"} gives IntValue 4 and TargetInt 3, and 4 > 3
// holds.
Condition Make(const Case& c) {
    BehaviourControllerParameter p("P", c.type);
    switch (c.type) {
        case ParametrType::String:
            p.SetStringValue(c.value);
            break;
        case ParametrType::Int:
            // std::stoi throws on text that doesn't begin with a number, so Int rows must be
            // numeric, as Float rows must be for std::stof.
            p.SetIntValue(std::stoi(c.value));
            break;
        case ParametrType::Float:
            p.SetFloatValue(std::stof(c.value));
            break;
        case ParametrType::Bool:
            p.SetBoolValue(c.value == "1");
            break;
    }
    Condition cond(p);
    cond.ConditionEquals = c.how;
    // The text target is set for every type, a typed target only for its own. An Int row with
    // target "4" has TargetString "4" and TargetInt 4, while TargetFloat keeps its default.
    cond.TargetString = c.target;
    if (c.type == ParametrType::Int) cond.TargetInt = std::stoi(c.target);
    if (c.type == ParametrType::Float) cond.TargetFloat = std::stof(c.target);
    if (c.type == ParametrType::Bool) cond.TargetBool = c.target == "1";
    return cond;
}

TEST(ConditionTest, ComparesByTheTypeOfItsParameter) {
    using enum ConditionEquals;
    // Equal pairs such as 3 and 3 appear under Greater to pin the strict comparison: allowing
    // equality would turn the row true. The pair 0.5 and 0.50001 would count as equal under a
    // tolerance of 0.001.
    const std::vector<Case> cases = {
        {ParametrType::String, Equals, "Melee", "Melee", true},
        {ParametrType::String, Equals, "Melee", "melee", false},  // ordinal
        {ParametrType::String, NotEquals, "Melee", "Range", true},
        {ParametrType::String, NotEquals, "Melee", "Melee", false},
        {ParametrType::String, Greater, "b", "a", false},  // never for strings
        {ParametrType::String, Less, "a", "b", false},
        {ParametrType::Int, Equals, "3", "3", true},
        {ParametrType::Int, Equals, "3", "4", false},
        {ParametrType::Int, NotEquals, "3", "4", true},
        {ParametrType::Int, Greater, "4", "3", true},
        {ParametrType::Int, Greater, "3", "3", false},
        {ParametrType::Int, Less, "-1", "0", true},
        {ParametrType::Int, Less, "0", "0", false},
        {ParametrType::Float, Equals, "0.5", "0.5", true},
        {ParametrType::Float, Equals, "0.5", "0.50001", false},  // exact
        {ParametrType::Float, NotEquals, "0.5", "0.50001", true},
        {ParametrType::Float, Greater, "2.5", "2.4", true},
        {ParametrType::Float, Greater, "2.5", "2.5", false},
        {ParametrType::Float, Less, "-3", "2.5", true},
        {ParametrType::Float, Less, "3", "2.5", false},
        {ParametrType::Bool, Equals, "1", "1", true},
        {ParametrType::Bool, Equals, "0", "1", false},
        {ParametrType::Bool, NotEquals, "0", "1", true},
        {ParametrType::Bool, Greater, "1", "0", false},  // never for bools
        {ParametrType::Bool, Less, "0", "1", false},
    };
    // EXPECT keeps the loop going after a mismatch, so one run reports every failing row, with its
    // enums printed as numbers.
    for (const Case& c : cases)
        EXPECT_EQ(Make(c).Check(), c.expected) << "type " << int(c.type) << " how " << int(c.how) << " value "
                                               << c.value << " target " << c.target;
}

TEST(ConditionTest, NewConditionTargetsTheDefaultOfItsTypeWithEquals) {
    for (ParametrType type :
         {ParametrType::String, ParametrType::Int, ParametrType::Float, ParametrType::Bool}) {
        const Condition c{BehaviourControllerParameter("P", type)};
        EXPECT_EQ(c.ConditionEquals, ConditionEquals::Equals);
        // Only a String parameter gets the text "String" as its target.
        EXPECT_EQ(c.TargetString, type == ParametrType::String ? "String" : "");
        EXPECT_EQ(c.TargetInt, 0);
        EXPECT_EQ(c.TargetFloat, 0.0f);
        EXPECT_FALSE(c.TargetBool);
        EXPECT_EQ(c.Parameter.Name, "P");
        EXPECT_EQ(c.Parameter.ParametrType, type);
    }
    // So a fresh condition on a fresh String parameter (empty value) doesn't hold.
    EXPECT_FALSE(Condition(BehaviourControllerParameter("S", ParametrType::String)).Check());
    // The fresh Bool holds because its value and its target are both false.
    EXPECT_TRUE(Condition(BehaviourControllerParameter("B", ParametrType::Bool)).Check());
}

}  // namespace
