/*
 * Pins down how the saved maps travel through JSON: a map becomes an object with two parallel
 * arrays, _keys and _values, and reading pairs them again by position. The records list their
 * fields in Reflect, and ToJsonText and FromJsonText work from that list, so nested maps, structs
 * and enums need no conversion code here. The tests cover the exact shape, round trips that keep
 * insertion order, arrays that disagree, and fields that are missing or have the wrong shape.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/content/JsonCodec.h"
#include "engine/content/Reflection.h"
#include "game/BController/SerializableParameters.h"
#include "game/Save/SerializableDictionary.h"

namespace {

using game::BehaviourControllerParameter;
using game::ParametrType;
using game::SerializableDictionary;
using game::SerializableParameters;
using nlohmann::json;

// Enum keys are written as numbers, so these values are what the file holds: DefaultHero becomes 0
// and Skin1 becomes 1.
enum class Skin { DefaultHero = 0, Skin1 = 1, Skin2 = 2 };

struct Pending {
    int Count = 0;
    std::string Note;
    static void Reflect(engine::TypeBuilder<Pending>& t) {
        t.Field("Count", &Pending::Count).Field("Note", &Pending::Note);
    }
    // Needed to compare whole vectors of Pending after the round trip.
    bool operator==(const Pending&) const = default;
};

// A save record holding maps of the kinds the game saves.
struct Record {
    SerializableDictionary<Skin, int> SkinsInfo;
    SerializableDictionary<int, std::string> LevelsInfo;
    SerializableDictionary<int, Pending> NotAddedInfo;
    SerializableDictionary<float, float> Angles;
    // Reflected last, to show that a plain field behind the maps is still written and read.
    int After = 0;
    static void Reflect(engine::TypeBuilder<Record>& t) {
        t.Field("SkinsInfo", &Record::SkinsInfo)
            .Field("LevelsInfo", &Record::LevelsInfo)
            .Field("NotAddedInfo", &Record::NotAddedInfo)
            .Field("Angles", &Record::Angles)
            .Field("After", &Record::After);
    }
};

// Holds the parameters as a named field, so that a fault in them is reported under the path
// "_parameters".
struct Graph {
    SerializableParameters _parameters;
    static void Reflect(engine::TypeBuilder<Graph>& t) { t.Field("_parameters", &Graph::_parameters); }
};

TEST(ContainerJsonTest, DictionaryIsAnObjectWithExactlyTheTwoArrays) {
    SerializableDictionary<Skin, int> d;
    d.Add(Skin::DefaultHero, 10);
    d.Add(Skin::Skin1, 0);
    const json written = json::parse(engine::ToJsonText(d));
    EXPECT_EQ(written, json::parse(R"({"_keys": [0, 1], "_values": [10, 0]})"));
    EXPECT_EQ(written.begin().key(), "_keys") << "keys first";

    const json empty = json::parse(engine::ToJsonText(SerializableDictionary<std::string, std::string>()));
    EXPECT_EQ(empty, json::parse(R"({"_keys": [], "_values": []})"));
}

TEST(ContainerJsonTest, RecordRoundTripKeepsPairsAndOrder) {
    Record r;
    // Added against numeric order on purpose: the keys must come back as Skin2, DefaultHero, which
    // a sorting reader would turn round.
    r.SkinsInfo.Add(Skin::Skin2, 3);
    r.SkinsInfo.Add(Skin::DefaultHero, 10);
    r.LevelsInfo.Add(12, "1,4");
    r.LevelsInfo.Add(3, "");
    r.NotAddedInfo.Add(1, {250, "money"});
    r.NotAddedInfo.Add(0, {2, "keys"});
    // These floats are exact in binary, so the checks below can compare them with plain equality.
    r.Angles.Add(7.5f, 30.25f);
    r.Angles.Add(-1.0f, 80.0f);
    r.After = 9;
    // Removing 12 and adding it again moves it to the end: the keys go from 12, 3 to 3, 12, and
    // the value becomes "2".
    r.LevelsInfo.RemoveAtKey(12);
    r.LevelsInfo.Add(12, "2");

    const std::string text = engine::ToJsonText(r);
    Record back;
    std::vector<engine::ContentError> errors;
    ASSERT_TRUE(engine::FromJsonText(text, back, {}, &errors))
        << (errors.empty() ? "" : errors[0].ToString());

    EXPECT_EQ(back.SkinsInfo.Keys(), (std::vector<Skin>{Skin::Skin2, Skin::DefaultHero}));
    EXPECT_EQ(back.SkinsInfo.Values(), (std::vector<int>{3, 10}));
    EXPECT_EQ(back.LevelsInfo.Keys(), (std::vector<int>{3, 12}));
    EXPECT_EQ(back.LevelsInfo.Values(), (std::vector<std::string>{"", "2"}));
    EXPECT_EQ(back.NotAddedInfo.Values(), (std::vector<Pending>{{250, "money"}, {2, "keys"}}));
    EXPECT_EQ(back.Angles.Keys(), (std::vector<float>{7.5f, -1.0f}));
    EXPECT_EQ(back.Angles.Values(), (std::vector<float>{30.25f, 80.0f}));
    EXPECT_EQ(back.After, 9);
    // Writing the loaded record again must give the same text, which also covers what the checks
    // above leave out, such as the keys of NotAddedInfo.
    EXPECT_EQ(engine::ToJsonText(back), text);
}

TEST(ContainerJsonTest, ParametersRoundTripWithTheirFields) {
    Graph g;
    BehaviourControllerParameter dead("IsDead", ParametrType::Bool);
    dead.SetBoolValue(true);
    BehaviourControllerParameter name("Target", ParametrType::String);
    name.SetStringValue("Hero");
    BehaviourControllerParameter range("Range", ParametrType::Float);
    range.SetFloatValue(4.5f);
    g._parameters.Add("IsDead", dead);
    g._parameters.Add("Target", name);
    g._parameters.Add("Range", range);

    const json written = json::parse(engine::ToJsonText(g));
    ASSERT_TRUE(written.contains("_parameters"));
    EXPECT_EQ(written["_parameters"]["_keys"], json::parse(R"(["IsDead", "Target", "Range"])"));
    // Values stand in the order of the keys, so entry 0 belongs to "IsDead".
    const json& first = written["_parameters"]["_values"][0];
    EXPECT_EQ(first["Name"], "IsDead");
    // The type is written as its number, and Bool is 3.
    EXPECT_EQ(first["ParametrType"], 3);
    EXPECT_EQ(first["BoolValue"], true);

    Graph back;
    ASSERT_TRUE(engine::FromJsonText(engine::ToJsonText(g), back));
    EXPECT_EQ(back._parameters.Keys(), g._parameters.Keys());
    EXPECT_TRUE(back._parameters["IsDead"].BoolValue);
    EXPECT_EQ(back._parameters["Target"].StringValue, "Hero");
    EXPECT_EQ(back._parameters["Target"].ParametrType, ParametrType::String);
    EXPECT_EQ(back._parameters["Range"].FloatValue, 4.5f);
}

// A file whose arrays disagree is reported as damaged (naming the map), and whatever was read stays
// safe to use: only paired entries count.
TEST(ContainerJsonTest, UnevenOrRepeatedArraysAreReportedAndReadSafely) {
    struct Case {
        const char* text;
        const char* fault;
        // What is left once Mend has dropped unpaired entries and repeated keys: keys 1, 2, 3 with
        // two values leave 1, 2, and keys 4, 4 leave a single 4.
        std::vector<int> keysAfterMend;
    };
    const Case cases[] = {
        {R"({"LevelsInfo": {"_keys": [1, 2, 3], "_values": ["a", "b"]}})",
         "_keys has 3 entries but _values has 2",
         {1, 2}},
        {R"({"LevelsInfo": {"_keys": [1], "_values": ["a", "b", "c"]}})",
         "_keys has 1 entries but _values has 3",
         {1}},
        {R"({"LevelsInfo": {"_keys": [5, 6]}})", "_keys has 2 entries but _values has 0", {}},
        {R"({"LevelsInfo": {"_keys": [4, 4], "_values": ["x", "y"]}})", "_keys holds 4 more than once", {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Record r;
        std::vector<engine::ContentError> errors;
        engine::JsonReadOptions options;
        // Only labels the errors; the text itself is passed in directly and no such file is
        // opened.
        options.file = "Progress.json";
        EXPECT_FALSE(engine::FromJsonText(c.text, r, options, &errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "Progress.json");
        EXPECT_EQ(errors[0].path, "LevelsInfo");
        EXPECT_EQ(errors[0].message, c.fault);

        // Must hold before Mend: three keys with two values count as at most two entries.
        EXPECT_LE(r.LevelsInfo.Count(), 2);
        // Walks the map while its arrays still differ in length. Going by the longer one would
        // read past the end of the shorter.
        for (auto e = r.LevelsInfo.GetEnumerator(); e.MoveNext();)
            (void)e.Current();
        r.LevelsInfo.Mend();
        EXPECT_EQ(r.LevelsInfo.Keys(), c.keysAfterMend);
        EXPECT_EQ(r.LevelsInfo.Keys().size(), r.LevelsInfo.Values().size());
    }

    Graph g;
    std::vector<engine::ContentError> errors;
    // Two keys but one value: "A" is paired and counts, while "B" has no partner and must not be
    // found.
    EXPECT_FALSE(engine::FromJsonText(R"({"_parameters": {"_keys": ["A", "B"], "_values": [{"Name": "A"}]}})",
                                      g, {}, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "_parameters");
    EXPECT_EQ(g._parameters.Count(), 1);
    EXPECT_FALSE(g._parameters.ContainsKey("B"));
}

TEST(ContainerJsonTest, MissingMapKeepsItsConstructedStateAndWrongShapesAreFaults) {
    Record r;
    r.LevelsInfo.Add(1, "kept");
    // The text has no LevelsInfo, so the entry added above has to survive, and a key without a
    // matching field is no error.
    ASSERT_TRUE(engine::FromJsonText(R"({"After": 2, "Unknown": 1})", r));
    EXPECT_EQ(r.LevelsInfo[1], "kept");
    EXPECT_EQ(r.After, 2);

    for (const char* text :
         {R"({"LevelsInfo": [1, 2]})", R"({"LevelsInfo": {"_keys": ["one"], "_values": ["a"]}})"}) {
        SCOPED_TRACE(text);
        // Starts from a fresh record each time: first an array stands where the map's object
        // belongs, then a text key where an int is needed.
        Record bad;
        EXPECT_FALSE(engine::FromJsonText(text, bad));
    }
}

}  // namespace
