/*
 * Exercises an insertion-ordered map kept as two parallel lists, one of keys and one of values.
 * Tests fill a small map, apply an operation and often compare the whole content through Entries,
 * so a side effect on another entry shows too. Failures are told apart by type:
 * std::invalid_argument for adding a present key or reading a cursor that is on no element,
 * std::out_of_range for absent keys and bad positions. The last test writes to the two lists
 * directly to check how reads, Add and Mend cope when they disagree.
 */
#include "game/Save/SerializableDictionary.h"

#include "engine/content/Reflection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::SerializableDictionary;
using Pairs = std::vector<std::pair<int, std::string>>;

// Reads through Count() and AtIndex instead of copying the lists, so it returns complete pairs
// only and doesn't show a surplus key or value.
Pairs Entries(const SerializableDictionary<int, std::string>& d) {
    Pairs out;
    for (int i = 0; i < d.Count(); ++i)
        out.push_back(d.AtIndex(i));
    return out;
}

// The message of the std::invalid_argument `fn` throws; a marker when it throws nothing.
template <class Fn>
std::string InvalidArgumentText(Fn fn) {
    // Other exception types are not caught here and leave the function, so a wrong type can't be
    // mistaken for a wrong message.
    try {
        fn();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    // The marker matches none of the expected messages, so a missing throw shows up as an ordinary
    // text mismatch.
    return "<nothing thrown>";
}

// The keys 10, 20 and 30 lie outside the positions 0 to 2, so code that takes a key for a
// position, or the reverse, can't pass by chance.
SerializableDictionary<int, std::string> ThreeEntries() {
    SerializableDictionary<int, std::string> d;
    d.Add(10, "ten");
    d.Add(20, "twenty");
    d.Add(30, "thirty");
    return d;
}

TEST(SerializableDictionaryTest, AddKeepsInsertionOrderInBothLists) {
    SerializableDictionary<int, std::string> d;
    EXPECT_EQ(d.Count(), 0);
    d.Add(3, "c");
    d.Add(1, "a");
    d.Add(2, "b");
    EXPECT_EQ(d.Count(), 3);
    // The order 3, 1, 2 is neither ascending nor descending, so a map that sorted its keys would
    // fail here.
    EXPECT_EQ(d.Keys(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(d.Values(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(d.IndexOf(1), 1);
    EXPECT_EQ(d.IndexOf(4), -1);
    EXPECT_TRUE(d.ContainsKey(2));
    EXPECT_FALSE(d.ContainsKey(4));
    EXPECT_EQ(d.First(), (std::pair<int, std::string>(3, "c")));
    EXPECT_EQ(d[2], "b");
}

TEST(SerializableDictionaryTest, IndexerReplacesAndNeverAdds) {
    SerializableDictionary<int, std::string> d;
    d.Add(7, "v");
    d[7] = "w";
    EXPECT_EQ(d[7], "w");
    d.Set(7, "x");
    EXPECT_EQ(d[7], "x");
    EXPECT_EQ(d.Count(), 1);

    // Unlike std::map, the indexer throws on an absent key before anything is assigned. The checks
    // below confirm that no half-made entry for 8 is left behind.
    EXPECT_THROW(d[8] = "y", std::out_of_range);
    EXPECT_THROW(d.Set(8, "y"), std::out_of_range);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_FALSE(d.ContainsKey(8));
    EXPECT_EQ(Entries(d), (Pairs{{7, "x"}}));
}

TEST(SerializableDictionaryTest, AddOfPresentKeyFailsWithItsMessageAndChangesNothing) {
    SerializableDictionary<int, std::string> d = ThreeEntries();
    d.Add(3, "three");
    // The message is compared in full, spelling included, so rewording it in the map means
    // changing the expected texts here as well.
    EXPECT_EQ(InvalidArgumentText([&] { d.Add(3, "again"); }), "Parameters alredy contains value with key 3");
    EXPECT_EQ(Entries(d), (Pairs{{10, "ten"}, {20, "twenty"}, {30, "thirty"}, {3, "three"}}));

    SerializableDictionary<std::string, int> byName;
    byName.Add("Vibrate", 1);
    EXPECT_EQ(InvalidArgumentText([&] { byName.Add("Vibrate", 2); }),
              "Parameters alredy contains value with key Vibrate");
    EXPECT_EQ(byName["Vibrate"], 1);

    // 2.5 has an exact float representation, so the second Add finds the same key, and the message
    // prints it without trailing zeros.
    SerializableDictionary<float, float> angles;
    angles.Add(2.5f, 30);
    EXPECT_EQ(InvalidArgumentText([&] { angles.Add(2.5f, 45); }),
              "Parameters alredy contains value with key 2.5");
    EXPECT_EQ(angles.Count(), 1);
}

TEST(SerializableDictionaryTest, RemovalClosesTheGapAndKeepsTheOthersInOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*remove)(SerializableDictionary<int, std::string>&);
        Pairs expected;
    };
    const Case cases[] = {
        {"RemoveAt(0)", [](auto& d) { d.RemoveAt(0); }, {{20, "twenty"}, {30, "thirty"}}},
        {"RemoveAt(1)", [](auto& d) { d.RemoveAt(1); }, {{10, "ten"}, {30, "thirty"}}},
        {"RemoveAt(2)", [](auto& d) { d.RemoveAt(2); }, {{10, "ten"}, {20, "twenty"}}},
        {"RemoveAtKey(10)", [](auto& d) { d.RemoveAtKey(10); }, {{20, "twenty"}, {30, "thirty"}}},
        {"RemoveAtKey(20)", [](auto& d) { d.RemoveAtKey(20); }, {{10, "ten"}, {30, "thirty"}}},
        {"Clear", [](auto& d) { d.Clear(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own full map, so one removal can't influence the next.
        auto d = ThreeEntries();
        c.remove(d);
        EXPECT_EQ(Entries(d), c.expected);
        // Entries stops at the shorter list, so a removal that forgot one of the lists could go
        // unseen there. Comparing the sizes catches it.
        EXPECT_EQ(d.Keys().size(), d.Values().size());
    }
    auto d = ThreeEntries();
    d.RemoveAt(0);
    EXPECT_EQ(d.AtIndex(0), (std::pair<int, std::string>(20, "twenty")));
    d.Add(10, "back");  // a removed key can come back, at the end
    EXPECT_EQ(Entries(d), (Pairs{{20, "twenty"}, {30, "thirty"}, {10, "back"}}));
}

// Absent keys, empty maps and positions outside 0..Count-1 fail with std::out_of_range and leave
// the map as it was.
TEST(SerializableDictionaryTest, MissingKeysAndBadPositionsFailWithoutChange) {
    struct Case {
        const char* name;
        void (*op)(SerializableDictionary<int, std::string>&);
    };
    // With three entries the valid positions are 0 to 2, so -1 and 3 are the nearest bad ones on
    // either side. 99 is a key that ThreeEntries doesn't add.
    const Case cases[] = {
        {"get absent", [](auto& d) { (void)d[99]; }},
        {"const get absent", [](auto& d) { (void)std::as_const(d)[99]; }},
        {"set absent", [](auto& d) { d[99] = "x"; }},
        {"RemoveAtKey absent", [](auto& d) { d.RemoveAtKey(99); }},
        {"RemoveAt -1", [](auto& d) { d.RemoveAt(-1); }},
        {"RemoveAt Count", [](auto& d) { d.RemoveAt(3); }},
        {"AtIndex -1", [](auto& d) { (void)d.AtIndex(-1); }},
        {"AtIndex Count", [](auto& d) { (void)d.AtIndex(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = ThreeEntries();
        EXPECT_THROW(c.op(d), std::out_of_range);
        EXPECT_EQ(Entries(d), Entries(ThreeEntries()));
    }
    SerializableDictionary<int, std::string> empty;
    EXPECT_THROW((void)empty.First(), std::out_of_range);
    EXPECT_THROW((void)empty.AtIndex(0), std::out_of_range);
    EXPECT_THROW(empty.RemoveAt(0), std::out_of_range);
}

TEST(SerializableDictionaryTest, EnumeratorWalksTheLiveListsOnce) {
    SerializableDictionary<int, std::string> empty;
    auto none = empty.GetEnumerator();
    EXPECT_FALSE(none.MoveNext());
    EXPECT_THROW(none.Current(), std::invalid_argument);

    SerializableDictionary<int, std::string> d;
    d.Add(5, "five");
    d.Add(6, "six");
    auto e = d.GetEnumerator();
    EXPECT_THROW(e.Current(), std::invalid_argument) << "before the first advance";
    Pairs seen;
    while (e.MoveNext())
        seen.push_back(e.Current());
    EXPECT_EQ(seen, (Pairs{{5, "five"}, {6, "six"}}));
    // A failed advance must leave the cursor where it is. If it moved past the end, the entry
    // added below would be skipped.
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current(), (std::pair<int, std::string>(6, "six"))) << "stays on the last element";

    // Live lists: an entry added after the end is reached by the same cursor.
    d.Add(7, "seven");
    // The cursor is still at position 1, and with three entries the next advance lands on position
    // 2, the new one.
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().first, 7);

    e.Reset();
    EXPECT_THROW(e.Current(), std::invalid_argument);
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().first, 5);

    // Removing under the cursor is not detected, but it never reads past the lists.
    d.Clear();
    // The cursor stood on the first entry and the map is now empty, so there is no pair left to
    // return.
    EXPECT_THROW(e.Current(), std::invalid_argument);
    EXPECT_FALSE(e.MoveNext());
}

TEST(SerializableDictionaryTest, RangeForGivesReferencesIntoTheMap) {
    auto d = ThreeEntries();
    std::vector<int> keys;
    // The binding is by value, yet writes to value reach the map: the iterator yields a pair of
    // references, and copying that pair copies the references, not the strings.
    for (auto [key, value] : d) {
        keys.push_back(key);
        value += "!";
    }
    EXPECT_EQ(keys, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(d.Values(), (std::vector<std::string>{"ten!", "twenty!", "thirty!"}));
}

enum class Kind { Melee = 0, Plasma = 1, Goblin = 2 };

TEST(SerializableDictionaryTest, EnumKeysCompareByValueAndNameInMessages) {
    SerializableDictionary<Kind, int> d;
    d.Add(Kind::Plasma, 1);
    d.Add(Kind::Melee, 2);
    EXPECT_EQ(d[Kind::Melee], 2);
    EXPECT_EQ(d.IndexOf(Kind::Goblin), -1);
    // Without a registered name the number stands in.
    EXPECT_EQ(InvalidArgumentText([&] { d.Add(Kind::Plasma, 3); }),
              "Parameters alredy contains value with key 1");
    // The number check has to come before this registration, because afterwards the same key is
    // printed by its name.
    engine::TypeRegistry::Instance().AddEnum<Kind>("Kind", {{"Melee", 0}, {"Plasma", 1}, {"Goblin", 2}});
    EXPECT_EQ(InvalidArgumentText([&] { d.Add(Kind::Plasma, 3); }),
              "Parameters alredy contains value with key Plasma");
    EXPECT_EQ(d[Kind::Plasma], 1);
}

// Lists that disagree (filled from a damaged file, or edited through Keys()/Values()) never make an
// operation read past the shorter list; the next change mends them.
TEST(SerializableDictionaryTest, ListsOfDifferentLengthsAreReadAsPairsAndMendedOnChange) {
    SerializableDictionary<int, std::string> d;
    d.Keys() = {1, 2, 3, 4};
    d.Values() = {"a", "b"};
    // Count is the length of the shorter list, here two values against four keys, so keys 3 and 4
    // are treated as absent.
    EXPECT_EQ(d.Count(), 2);
    EXPECT_FALSE(d.ContainsKey(3));
    EXPECT_THROW((void)d[3], std::out_of_range);
    EXPECT_THROW((void)d.AtIndex(2), std::out_of_range);
    int steps = 0;
    for (auto e = d.GetEnumerator(); e.MoveNext();)
        ++steps;
    EXPECT_EQ(steps, 2);

    d.Add(3, "c");  // 3 had no value, so it is free; the stray 3 and 4 go
    EXPECT_EQ(d.Keys(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d.Values(), (std::vector<std::string>{"a", "b", "c"}));

    SerializableDictionary<int, std::string> repeated;
    repeated.Keys() = {1, 2, 1};
    repeated.Values() = {"first", "second", "shadowed"};
    EXPECT_EQ(repeated[1], "first");
    // Lookup stops at the first match, so the second entry for key 1 can't be reached by key. Mend
    // drops it and reports a change; the second call finds nothing to do and returns false.
    EXPECT_TRUE(repeated.Mend());
    EXPECT_EQ(Entries(repeated), (Pairs{{1, "first"}, {2, "second"}}));
    EXPECT_FALSE(repeated.Mend());
}

}  // namespace
