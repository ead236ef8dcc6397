/*
 * Checks that a reflected record survives the trip to JSON text and back, and that input it can't
 * accept is refused with a readable reason. The tests share one record type, whose Reflect lists
 * the fields the codec sees. Text is decoded into an existing object, so what that object held
 * beforehand matters: keys absent from the text leave it alone.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "engine/content/JsonCodec.h"
#include "engine/content/Reflection.h"

using namespace contenttest;

namespace {

struct Record {
    int coins = 0;
    float volume = 0.1f;
    std::string name = "player";
    Kind kind = Kind::Range;
    engine::Vector2 spot{0.5f, -2};
    engine::Color tint{1, 0.5f, 0.25f, 1};
    std::vector<Stats> history;
    static void Reflect(engine::TypeBuilder<Record>& t) {
        t.Field("coins", &Record::coins)
            .Field("volume", &Record::volume)
            .Field("name", &Record::name)
            .Field("kind", &Record::kind)
            .Field("spot", &Record::spot)
            .Field("tint", &Record::tint)
            .Field("history", &Record::history);
    }
};

}  // namespace

TEST(JsonCodec, RoundTripGivesTheSameValuesAndFieldsInDeclaredOrder) {
    RegisterTestTypes();
    Record r;
    r.coins = 120;
    // One entry with set values and one left at its defaults, so nested objects and the inner
    // marks array are both written.
    r.history = {Stats{5, 0.3f, {1, 2}}, Stats{}};
    const std::string text = engine::ToJsonText(r);
    EXPECT_LT(text.find("\"coins\""), text.find("\"volume\""));
    EXPECT_LT(text.find("\"volume\""), text.find("\"history\""));
    // 0.1f widened to double is 0.10000000149..., which also contains "0.1", so the next check is
    // needed to rule out the long form.
    EXPECT_NE(text.find("0.1"), std::string::npos);
    EXPECT_EQ(text.find("0.10000000"), std::string::npos) << "floats are written in their shortest form";

    Record back;
    // Differs from the default 0.1f, so the later check passes only if the text's value was really
    // read.
    back.volume = 9;
    back.history.clear();
    ASSERT_TRUE(engine::FromJsonText(text, back));
    EXPECT_EQ(back.coins, 120);
    EXPECT_EQ(back.volume, 0.1f);
    EXPECT_EQ(back.kind, Kind::Range);
    EXPECT_EQ(back.spot, r.spot);
    EXPECT_EQ(back.tint, r.tint);
    ASSERT_EQ(back.history.size(), 2u);
    EXPECT_EQ(back.history[0].speed, 0.3f);
    EXPECT_EQ(back.history[0].marks, (std::vector<int>{1, 2}));
    // Encoding again also covers what isn't compared above, such as name and the second history
    // entry.
    EXPECT_EQ(engine::ToJsonText(back), text);
}

TEST(JsonCodec, MissingKeysKeepValuesAndUnknownKeysAreIgnoredUnlessStrict) {
    RegisterTestTypes();
    Record r;
    r.coins = 7;
    ASSERT_TRUE(engine::FromJsonText(R"({"name": "other", "future_field": 1})", r));
    // 7 is not the default, so a decode that reset the record first would show up as 0.
    EXPECT_EQ(r.coins, 7);
    EXPECT_EQ(r.name, "other");
    std::vector<engine::ContentError> errors;
    // The first option turns on strict mode; the second names the source and becomes the prefix of
    // the error text.
    EXPECT_FALSE(engine::FromJsonText(R"({"future_field": 1})", r, {true, "save.json"}, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "save.json: future_field: unknown field of Record");
}

TEST(JsonCodec, BadTextIsAFailureWithAReasonNotACrash) {
    RegisterTestTypes();
    // The message need only appear somewhere in the first error. 1e20 fits a double but not the
    // int field, while 1e400 already fails as a number.
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "bad JSON"},
        {"{\"coins\": 3", "bad JSON"},
        {"[1, 2]", "expected an object"},
        {R"({"coins": "many"})", "coins: expected a whole number"},
        {R"({"coins": 1e20})", "out of range"},
        {R"({"coins": 1e400})", "bad JSON: number overflow"},  // too large even for a double
        {R"({"history": {"hp": 1}})", "history: expected an array"},
        {R"({"tint": "#12345"})", "expected a colour"},
    };
    for (const Case& c : cases) {
        Record r;
        std::vector<engine::ContentError> errors;
        EXPECT_FALSE(engine::FromJsonText(c.text, r, {false, "save.json"}, &errors)) << c.text;
        // Must stop the test here, since errors[0] on an empty vector is undefined.
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_NE(errors[0].ToString().find(c.message), std::string::npos) << errors[0].ToString();
    }
}
