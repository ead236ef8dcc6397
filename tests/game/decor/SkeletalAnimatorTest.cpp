// SkeletalAnimator plays a game key's animation on its interface figure (else its world figure),
// PlayRandom picks an entry for the world figure, and RandomizeSkeletalFrame starts a decoration at a
// random moment or removes itself when it has no animator. The decoration templates play out of step.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/skeletal/SkeletalAnimationState.h"
#include "engine/skeletal/SkeletalFigure.h"
#include "engine/skeletal/SkeletalFigureData.h"
#include "engine/skeletal/SkeletalGraphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Decor/RandomizeSkeletalFrame.h"
#include "game/Decor/SkeletalAnimator.h"
#include "game/Frame/MinMaxValue.h"
#include "game/GameTypes.h"
#include "support/Fields.h"

namespace {

using namespace engine;
using game::RandomizeSkeletalFrame;
using game::SkeletalAnimator;
using Table = game::SerializableDictionary<std::string, std::string>;

// One frame at 60 per second. It is also the slack allowed when a track time may already have
// advanced once.
constexpr float kFrame = 1.0f / 60.0f;

using support::SetField;

// A figure with three animations, each 4 s long.
Asset<SkeletalFigureData> Figure() {
    // Each call makes a new data object, so two figures never share one. The 4 s length exceeds
    // the latest time used below, 3 s plus a frame, so a track time read back has not reached the
    // end of its animation.
    auto f = std::make_shared<SkeletalFigureData>();
    f->bones = {{"root", "", {0, 0}, 0, {1, 1}}};
    for (const char* name : {"hand_tap", "hand_swipe", "hand_hold"}) {
        SkeletalAnimationData a;
        a.name = name;
        a.duration = 4;
        f->animations.push_back(a);
    }
    return Asset<SkeletalFigureData>(f, "figures/Hand.json");
}

class SkeletalAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The type registry is a single shared instance, while the random state is seeded again
        // for each test, so one test's picks don't shift the next one's.
        RegisterEngineTypes(TypeRegistry::Instance());
        game::RegisterGameTypes(TypeRegistry::Instance());
        Random::InitState(7);
    }

    // Pointers to the parts of one decoration; nothing here owns them. A part that was not asked
    // for stays null, and destroying the root takes the rest of the tree with it.
    struct Built {
        GameObject* root = nullptr;
        GameObject* figureObject = nullptr;
        SkeletalAnimator* animator = nullptr;
        SkeletalFigure* world = nullptr;
        SkeletalGraphic* ui = nullptr;
        RandomizeSkeletalFrame* randomizer = nullptr;
    };

    /// A decoration: the root (with the randomizer when asked) holds the animator's object, which
    /// carries the world figure; the interface figure sits on its own child.
    Built Make(bool withWorld, bool withUi, bool withRandomizer = false, bool randomizerHasAnimator = true,
               game::MinMaxFloatValue limits = {1, 3}) {
        Built b;
        // Lives until Make returns, so adding the components, linking the objects and writing the
        // fields all fall within a single batch.
        Runtime::AwakeBatch batch;
        b.root = GameObject::Create("Decoration");
        b.figureObject = GameObject::Create("Figure");
        b.figureObject->transform()->SetParent(b.root->transform(), false);
        b.animator = b.figureObject->AddComponent<SkeletalAnimator>();
        // The keys differ from the animation names, so a test that reads back "hand_swipe" after
        // playing "Swipe" proves that the table was consulted.
        Table table;
        table.Add("Tap", "hand_tap");
        table.Add("Swipe", "hand_swipe");
        table.Add("Hold", "hand_hold");
        SetField(b.animator, "_keyNamePeirs", table);
        if (withWorld) {
            b.world = b.figureObject->AddComponent<SkeletalFigure>();
            b.world->SetFigure(Figure());
            SetField(b.animator, "_worldFigure", Ref<SkeletalFigure>(b.world));
        }
        if (withUi) {
            // The interface figure needs its own object with a RectTransform, below the animator's
            // object, so hiding that object hides the pointer too.
            GameObject* pointer = GameObject::Create("Pointer");
            pointer->transform()->SetParent(b.figureObject->transform(), false);
            pointer->AddComponent<RectTransform>();
            b.ui = pointer->AddComponent<SkeletalGraphic>();
            b.ui->SetFigure(Figure());
            SetField(b.animator, "_uiFigure", Ref<SkeletalGraphic>(b.ui));
        }
        if (withRandomizer) {
            b.randomizer = b.root->AddComponent<RandomizeSkeletalFrame>();
            // Leaving this reference empty sets up the case in which the randomizer removes
            // itself.
            if (randomizerHasAnimator)
                SetField(b.randomizer, "_skeletalAnimator", Ref<SkeletalAnimator>(b.animator));
            SetField(b.randomizer, "_limits", limits);
            SetField(b.randomizer, "_key", std::string("Swipe"));
            SetField(b.randomizer, "_loop", true);
        }
        return b;
    }

    // One runtime per test, constructed before SetUp and kept until the fixture is destroyed.
    // Tests advance it by hand with Tick.
    Runtime runtime;
};

TEST_F(SkeletalAnimatorTest, HiddenUntilPlayedThenShownOnTheInterfaceFigureFirst) {
    const struct {
        bool world, ui;
        const char* what;
    } cases[] = {
        {true, true, "both figures"}, {true, false, "world figure only"}, {false, true, "interface only"}};
    for (const auto& c : cases) {
        // The three cases cover both figures and each one alone; the case with neither has its own
        // test.
        Built b = Make(c.world, c.ui);
        EXPECT_FALSE(b.figureObject->ActiveSelf()) << c.what << ": hidden when created";
        EXPECT_FALSE(b.animator->IsPlaying());
        // No looping and a start at 2.5 s are values that a fresh state would hardly show by
        // chance, so the checks below prove that both arguments reach the animation.
        b.animator->Play("Swipe", false, 2.5f);
        EXPECT_TRUE(b.figureObject->ActiveSelf()) << c.what;
        EXPECT_TRUE(b.animator->IsPlaying());
        // The interface figure is expected to play whenever there is one, and the world figure
        // only in its absence.
        SkeletalAnimationState& played = c.ui ? b.ui->AnimationState() : b.world->AnimationState();
        EXPECT_EQ(played.AnimationName(), "hand_swipe") << c.what;
        EXPECT_FALSE(played.Loop()) << c.what;
        EXPECT_EQ(played.TrackTime(), 2.5f) << c.what;
        if (c.ui && c.world) {
            EXPECT_FALSE(b.world->AnimationState().HasAnimation()) << "the world figure is left alone";
        }
        // Removes the tree at once, so the next case starts without the previous decoration.
        GameObject::DestroyImmediate(b.root);
    }
}

TEST_F(SkeletalAnimatorTest, MissingKeyLogsItsErrorAndPlaysNothing) {
    Built b = Make(true, true);
    LogCapture log;
    b.animator->Play("Jump", true, 1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // The text is compared letter by letter, so its spelling here has to match the logged message
    // exactly.
    EXPECT_EQ(log.Entries()[0].message, "Key doesn't contins 'Jump'");
    EXPECT_FALSE(b.figureObject->ActiveSelf()) << "stays hidden";
    EXPECT_FALSE(b.ui->AnimationState().HasAnimation());
    EXPECT_FALSE(b.world->AnimationState().HasAnimation());
}

// An animator with no figure at all logs instead of failing on the empty references.
TEST_F(SkeletalAnimatorTest, NoFigureIsLoggedNotThrown) {
    Built b = Make(false, false);
    LogCapture log;
    EXPECT_NO_THROW(b.animator->Play("Tap", true, 0));
    EXPECT_NO_THROW(b.animator->PlayRandom(true));
    // One error from Play and one from PlayRandom. A call that logged twice or stayed silent would
    // break the count.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// PlayRandom clears the world figure and sets the animation of an entry picked uniformly by position:
// over many picks every entry comes up, in roughly equal shares, and nothing else does.
TEST_F(SkeletalAnimatorTest, PlayRandomPicksEveryEntryOnTheWorldFigure) {
    Built b = Make(true, true);
    std::map<std::string, int> picks;
    for (int i = 0; i < 600; ++i) {
        // Puts the state where PlayRandom must change it: not looping and 3 s in. Even when the
        // pick is "hand_hold" again, a track time of 0 and a set loop flag show that the animation
        // was really restarted.
        b.world->AnimationState().SetAnimation("hand_hold", false);
        b.world->AnimationState().SetTrackTime(3);
        b.animator->PlayRandom(true);
        const SkeletalAnimationState& s = b.world->AnimationState();
        EXPECT_EQ(s.TrackTime(), 0.0f) << "cleared, then started from the beginning";
        EXPECT_TRUE(s.Loop());
        ++picks[s.AnimationName()];
    }
    EXPECT_TRUE(b.figureObject->ActiveSelf());
    EXPECT_FALSE(b.ui->AnimationState().HasAnimation()) << "the random pick is the world figure's";
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [name, count] : picks) {
        EXPECT_TRUE(name == "hand_tap" || name == "hand_swipe" || name == "hand_hold") << name;
        // 600 picks over three entries give about 200 each with a standard deviation near 11.5, so
        // 140 lies roughly five deviations below. An even pick passes comfortably, while a clearly
        // lopsided one fails.
        EXPECT_GT(count, 140) << name;
    }
}

TEST_F(SkeletalAnimatorTest, RandomizerWithoutAnAnimatorRemovesItself) {
    Built b = Make(true, false, true, false);
    // The first tick lets the randomizer run and the second leaves time for its removal to take
    // effect before the component is looked up.
    runtime.Tick(kFrame);
    runtime.Tick(kFrame);
    EXPECT_EQ(b.root->GetComponent<RandomizeSkeletalFrame>(), nullptr);
    EXPECT_FALSE(b.figureObject->ActiveSelf()) << "nothing was played";
}

// Copies of one decoration start at random times inside the limits (ends included), so they don't
// move in step; a range of one value starts them all there.
TEST_F(SkeletalAnimatorTest, RandomizerStartsWithinItsLimits) {
    // The second range has equal ends, which checks that a range without width still yields its
    // one value.
    const game::MinMaxFloatValue ranges[] = {{1, 3}, {0.5f, 0.5f}};
    for (const auto& limits : ranges) {
        std::vector<Built> copies;
        // All 40 copies exist before the single tick, so they start in the same frame and
        // differences in track time come from the random start, not from age.
        for (int i = 0; i < 40; ++i)
            copies.push_back(Make(true, false, true, true, limits));
        runtime.Tick(kFrame);
        std::set<float> starts;
        for (const Built& b : copies) {
            ASSERT_TRUE(b.figureObject->ActiveSelf());
            const SkeletalAnimationState& s = b.world->AnimationState();
            EXPECT_EQ(s.AnimationName(), "hand_swipe");
            EXPECT_TRUE(s.Loop());
            // Started this frame; the figure may already have advanced by up to one frame.
            EXPECT_GE(s.TrackTime(), limits.Min);
            // For limits 1 to 3 the upper bound is 3 plus 1/60, about 3.0167, with a small margin
            // for rounding.
            EXPECT_LE(s.TrackTime(), limits.Max + kFrame + 1e-4f);
            starts.insert(s.TrackTime());
        }
        // With both limits at 0.5 the only times expected are 0.5 and 0.5 plus a frame, hence two
        // at most. The wide range must give more than 20 different times among 40 copies.
        if (limits.Min == limits.Max)
            EXPECT_LE(starts.size(), 2u) << "one start time (plus at most one frame)";
        else
            EXPECT_GT(starts.size(), 20u) << "copies start at different moments";
        // Clears this range's copies so that the next tick advances only the new ones.
        for (const Built& b : copies)
            GameObject::DestroyImmediate(b.root);
    }
}

// The decoration templates: every game key names an animation of the figure, and placed copies show
// themselves and play their key, from a random moment when their limits give a range.
TEST_F(SkeletalAnimatorTest, DecorationTemplatesPlayTheirKeys) {
    ContentLibrary library{std::filesystem::path(RAGLINE_SOURCE_DIR) / "content"};
    ContentLibrary::SetCurrent(&library);
    runtime.CreateScene("Decor test", 1, "regular");
    // Finds the state of whichever figure the template carries, trying the world figure first, and
    // returns null when there is neither. The search has to include inactive objects, because
    // figures are hidden until something plays.
    auto stateOf = [](SkeletalAnimator* a) -> SkeletalAnimationState* {
        if (auto* w = a->GetComponentInChildren<SkeletalFigure>(true)) return &w->AnimationState();
        if (auto* u = a->GetComponentInChildren<SkeletalGraphic>(true)) return &u->AnimationState();
        return nullptr;
    };
    // Reads a field by name through reflection. typeid on the dereferenced pointer gives the
    // component's actual class, not Component. The result is an untyped pointer into the
    // component, so the caller must cast to the field's exact type, and the name must be a
    // registered field because the lookup is not checked.
    auto field = [](Component* c, const char* name) {
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(*c));
        return info->FindField(name)->access(info->fromComponent(c));
    };
    const std::filesystem::path dir = std::filesystem::path(RAGLINE_SOURCE_DIR) / "content/templates/decor";
    int templates = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string path = "templates/decor/" + entry.path().filename().string();
        Prefab prefab = library.LoadPrefab(path);
        ASSERT_TRUE(prefab) << path;
        ++templates;
        std::vector<GameObject*> copies;
        // Six copies are placed before the tick so that they start together and their track times
        // can be compared.
        for (int i = 0; i < 6; ++i)
            copies.push_back(
                Instantiate(prefab, Vector3(static_cast<float>(i), 0, 0), Quaternion(1, 0, 0, 0)));
        // The table, figure and limits are read from the first copy only, since all six come from
        // the same prefab.
        auto* animator = copies[0]->GetComponentInChildren<SkeletalAnimator>(true);
        ASSERT_NE(animator, nullptr) << path;
        SkeletalAnimationState* state = stateOf(animator);
        ASSERT_NE(state, nullptr) << path;
        ASSERT_NE(state->Figure(), nullptr) << path;
        const auto* table = static_cast<const Table*>(field(animator, "_keyNamePeirs"));
        ASSERT_GE(table->Count(), 2) << path << ": a couple of animations";
        // Checks each entry, not just the key the randomizer uses, so an unused key with a
        // misspelt animation is found as well.
        for (const auto& [key, animation] : *table)
            EXPECT_NE(state->Figure()->FindAnimation(animation), nullptr) << path << ": " << key;
        auto* randomizer = copies[0]->GetComponentInChildren<RandomizeSkeletalFrame>(true);
        ASSERT_NE(randomizer, nullptr) << path;
        const auto limits = *static_cast<const game::MinMaxFloatValue*>(field(randomizer, "_limits"));

        // Capturing starts after the copies are placed, so the count covers errors logged during
        // the tick.
        LogCapture log;
        runtime.Tick(kFrame);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << path;
        std::set<float> starts;
        for (GameObject* copy : copies) {
            auto* a = copy->GetComponentInChildren<SkeletalAnimator>(true);
            EXPECT_TRUE(a->IsPlaying()) << path;
            EXPECT_TRUE(a->gameObject()->ActiveSelf()) << path;
            EXPECT_TRUE(stateOf(a)->HasAnimation()) << path;
            starts.insert(stateOf(a)->TrackTime());
        }
        // A template with equal limits is meant to start at one moment, so the spread is required
        // only of a real range: more than three different times among six copies.
        if (limits.Max > limits.Min) {
            EXPECT_GT(starts.size(), 3u) << path << ": copies move out of step";
        }
        // Copies of this template must be gone before the next one is ticked, or their errors
        // could be counted against the wrong path.
        for (GameObject* copy : copies)
            GameObject::DestroyImmediate(copy);
    }
    EXPECT_GE(templates, 2);
    ContentLibrary::SetCurrent(nullptr);
}

}  // namespace
