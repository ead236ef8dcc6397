// Unit dressing: a dead unit greys (materials without a lit colour keep theirs), the initializers arm
// and paint their unit, the hero's speech bubble talks at its rhythm from its skin card's lines and
// follows the head until the hero dies, and a blow on the hero vibrates only when vibration is on.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/Frame/GameSettingsBeahviour.h"
#include "game/Skins/CardManager.h"
#include "game/Units/PlayerInitializer.h"
#include "game/Units/SimpleUnitInitializer.h"
#include "game/Weapons/ColorPainter.h"
#include "game/Weapons/RandomPhrases.h"

#include "game/weapons/WeaponsFixture.h"

namespace unittest {
namespace {

// Checks what happens to a unit's looks and feedback as it is armed, hurt and killed. Dressing
// supplies renderers with known materials, and Bubble adds a hero whose initializer is given a
// speech bubble and a painter. The painting tests compare material colours before and after death
// with the grey computed here, a weighted sum of the channels with alpha 1: (1, 0.8, 0.6) gives
// 0.299 + 0.4696 + 0.0684 = 0.837. In the Bubble tests MakeCards runs before MakeDressedHero, and
// time advances through Step, Wait or Lines. Tests that loop over cases destroy the units between
// passes, since the runtime is shared by the whole test.
engine::Color Grey(const engine::Color& c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, 1};
}

// The small tolerance absorbs float rounding in the weighted sum. A failure is reported at these
// lines and not at the caller's, so a loop needs a trace to tell which renderer was wrong.
void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class Dressing : public WeaponsTest {
protected:
    /// A renderer with `material` on a new child of `parent`.
    engine::MeshRenderer* MakeRenderer(engine::GameObject* parent, const engine::Material& material) {
        auto* go = engine::GameObject::Create("Mesh");
        // Being a child of the unit's part, the mesh is destroyed together with the unit.
        go->transform()->SetParent(parent->transform(), false);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->SetMaterial(material);
        return r;
    }
    // Sets colour and emission and leaves the other material settings at their defaults; a caller
    // that wants an unlit or additive material sets the flag on the result.
    static engine::Material Lit(const engine::Color& color, const engine::Color& emission) {
        engine::Material m;
        m.color = color;
        m.emission = emission;
        return m;
    }
};

TEST_F(Dressing, ADeadUnitTurnsGreyAndMaterialsWithoutALitColourKeepTheirs) {
    Built b = MakeEnemy({0, 5, 0});
    engine::Material unlit = Lit({1, 0.8f, 0, 1}, {0.5f, 0.5f, 0, 1});
    unlit.unlit = true;
    engine::Material additive = Lit({0.2f, 0.6f, 1, 1}, {0.3f, 0.3f, 0.3f, 1});
    additive.additive = true;
    struct Case {
        engine::Material material;
        bool painted;  // in the painter's list
        bool greys;
    };
    // The last row repeats the material of the first but stays out of the painter's list, so the
    // list, and not the material, is what spares it.
    const Case cases[] = {
        {Lit({0.9f, 0.3f, 0.2f, 1}, {0.4f, 0.1f, 0, 1}), true, true},
        {Lit({0.1f, 0.7f, 0.4f, 1}, {0, 0, 0, 1}), true, true},
        {unlit, true, false},
        {additive, true, false},
        {Lit({0.9f, 0.3f, 0.2f, 1}, {0.4f, 0.1f, 0, 1}), false, false},
    };
    // The first vector runs parallel to the cases, so index i means the same row in both; the
    // second holds just the renderers handed to the painter.
    std::vector<engine::MeshRenderer*> renderers, painted;
    for (const Case& c : cases) {
        renderers.push_back(MakeRenderer(b.Named("Spine").object, c.material));
        if (c.painted) painted.push_back(renderers.back());
    }
    auto* painter = b.root->AddComponent<game::ColorPainter>();
    painter->SetMeshRenderers(painted);
    // The painter gets its list first and is then tied to the enemy whose death it waits for.
    painter->Init(enemy);
    // The default enemy has 3 health, so this blow leaves 2: being hurt must not change a colour.
    enemy->Hit(BlowOn(b.Named("Spine"), MakeStriker("Fist", {0.5f, 5, 0}, game::UnitLayers::HeroBones)));
    for (size_t i = 0; i < renderers.size(); ++i)
        ExpectColor(renderers[i]->GetMaterial().color, cases[i].material.color);

    // No step follows, so the painting has to happen within the call to Kill.
    enemy->Kill();
    for (size_t i = 0; i < renderers.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::Material& m = renderers[i]->GetMaterial();
        // The first row, (0.9, 0.3, 0.2), becomes 0.2691 + 0.1761 + 0.0228 = 0.468 in all three
        // channels.
        ExpectColor(m.color, cases[i].greys ? Grey(cases[i].material.color) : cases[i].material.color);
        // A greyed material also stops glowing: its emission goes to black with alpha 1, even
        // where it was not black before.
        ExpectColor(m.emission, cases[i].greys ? engine::Color(0, 0, 0, 1) : cases[i].material.emission);
    }
}

TEST_F(Dressing, TheEnemysInitializerArmsItAndPaintsItGreyAtDeath) {
    Built b;
    std::vector<game::WeaponStaff*> weapons;
    engine::MeshRenderer* skin = nullptr;
    {
        // One batch spans the enemy, its weapons and the initializer, so nothing wakes before the
        // references between them are set.
        engine::Runtime::AwakeBatch batch;
        b = MakeEnemy({0, 5, 0});
        engine::GameObject* spine = b.Named("Spine").object;
        weapons = {MakeWeapon(spine, "Bat"), MakeWeapon(spine, "Knife")};
        auto* initializer = b.root->AddComponent<game::SimpleUnitInitializer>();
        auto* painter = b.root->AddComponent<game::ColorPainter>();
        skin = MakeRenderer(spine, Lit({0.9f, 0.5f, 0.3f, 1}, {0.2f, 0, 0, 1}));
        painter->SetMeshRenderers({skin});
        SetField(static_cast<engine::Component*>(initializer), "_staffControllers",
                 std::vector<engine::Ref<game::StaffController>>{MakeController(b.root, weapons)});
        SetField(static_cast<engine::Component*>(initializer), "_enemyColorPainter",
                 engine::Ref<game::ColorPainter>(painter));
    }
    Step();
    const std::vector<bool> shown = Shown(weapons);
    // Which weapon is chosen is left open, so the test asks just that the two differ. It is an
    // ASSERT because the lines below take the other weapon to be the hidden one.
    ASSERT_NE(shown[0], shown[1]) << "one weapon of the controller in the hand";
    game::WeaponStaff* held = shown[0] ? weapons[0] : weapons[1];
    game::WeaponStaff* other = shown[0] ? weapons[1] : weapons[0];
    // The test never calls Init on the painter or the controller itself, so the drop and the grey
    // both prove that the initializer did.
    enemy->Kill();
    EXPECT_TRUE(held->Dropped());
    EXPECT_FALSE(other->Dropped());
    ExpectColor(skin->GetMaterial().color, Grey({0.9f, 0.5f, 0.3f, 1}));
}

/// A hero dressed by its initializer: a speech bubble (text and show/hide animator on a child), a
/// painter on its spine, and a card manager holding the skins' lines.
class Bubble : public Dressing {
protected:
    void MakeCards(bool withManager = true) {
        // Without a manager nothing is created, and the hero then has to cope with there being no
        // card manager at all.
        if (!withManager) return;
        auto card = [](game::SkinType skin, std::vector<std::string> phrases) {
            auto c = std::make_shared<game::SkinCard>();
            c->SkinType = skin;
            c->Phrases = std::move(phrases);
            return engine::Asset<game::SkinCard>(c);
        };
        auto* go = engine::GameObject::Create("Cards");
        // The cards have to be in the field before the manager wakes, so the component is added
        // and filled within the batch.
        engine::Runtime::AwakeBatch batch;
        auto* cards = go->AddComponent<game::CardManager>();
        // DefaultHero has lines, Skin1 has a card without lines and any other skin has no card;
        // the quiet cases depend on these differences.
        SetField(static_cast<engine::Component*>(cards), "_androidSkinCards",
                 std::vector<engine::Asset<game::SkinCard>>{
                     card(game::SkinType::DefaultHero, {"Hi!", "Wheee!"}), card(game::SkinType::Skin1, {})});
    }

    void MakeDressedHero(game::SkinType skin, float minDelay, float maxDelay, float hideDelay) {
        // The batch stays open to the end of the method, around the one inside MakeHero, because
        // the initializer needs references to objects that are made after the hero.
        engine::Runtime::AwakeBatch batch;
        b = MakeHero({0, 5, 0});
        SetField(static_cast<engine::Component*>(hero), "_head",
                 engine::Ref<engine::Transform>(b.Named("Head").object->transform()));
        SetField(static_cast<engine::Component*>(hero), "_skinType", skin);
        bubbleObject = engine::GameObject::Create("SpeechBubble");
        // The bubble hangs under the hero's root and not under the head, so staying at the head is
        // the work of its component and not of the hierarchy.
        bubbleObject->transform()->SetParent(b.root->transform(), false);
        auto* view = engine::GameObject::Create("View");
        view->transform()->SetParent(bubbleObject->transform(), false);
        text = view->AddComponent<engine::Text>();
        bubbleAnimator = view->AddComponent<engine::Animator>();
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("Hide", engine::AnimatorParameterType::Trigger);
        c->AddLayer("Base Layer").AddState("Show");
        bubbleAnimator->SetController(c);
        // Starts disabled so that a test can see that talking switched it on.
        bubbleAnimator->SetEnabled(false);
        bubble = bubbleObject->AddComponent<game::RandomPhrases>();
        auto* f = static_cast<engine::Component*>(bubble);
        SetField(f, "_minDelay", minDelay);
        SetField(f, "_maxDelay", maxDelay);
        SetField(f, "_hideDelay", hideDelay);
        SetField(f, "_text", engine::Ref<engine::Text>(text));
        SetField(f, "_animator", engine::Ref<engine::Animator>(bubbleAnimator));
        auto* painter = b.root->AddComponent<game::ColorPainter>();
        heroSkin = MakeRenderer(b.Named("Spine").object, Lit({1, 0.8f, 0.6f, 1}, {0.1f, 0.1f, 0.1f, 1}));
        painter->SetMeshRenderers({heroSkin});
        auto* initializer = b.root->AddComponent<game::PlayerInitializer>();
        SetField(static_cast<engine::Component*>(initializer), "_randomPhrases",
                 engine::Ref<game::RandomPhrases>(bubble));
        SetField(static_cast<engine::Component*>(initializer), "_colorPainter",
                 engine::Ref<game::ColorPainter>(painter));
    }

    /// Game times at which a line appeared during `seconds` (the text is cleared after each).
    std::vector<float> Lines(float seconds) {
        std::vector<float> at;
        // Adding 0.5 rounds to the nearest step; plain truncation could lose one when the division
        // comes out just under a whole number.
        const int steps = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < steps; ++i) {
            Step();
            // The text is looked at after every step, so a time can be late by up to one step,
            // 0.02 s.
            if (!text->GetText().empty()) {
                at.push_back(engine::Time::GameTime());
                EXPECT_TRUE(text->GetText() == "Hi!" || text->GetText() == "Wheee!") << text->GetText();
                // Clearing makes the next line visible as a change even when the same phrase is
                // picked twice running.
                text->SetText("");
            }
        }
        return at;
    }

    Built b;
    engine::GameObject* bubbleObject = nullptr;
    game::RandomPhrases* bubble = nullptr;
    engine::Text* text = nullptr;
    engine::Animator* bubbleAnimator = nullptr;
    engine::MeshRenderer* heroSkin = nullptr;
};

TEST_F(Bubble, EqualDelaysGiveAFixedRhythmOfThePausePlusTheShowingTime) {
    MakeCards();
    // With equal limits the random pause can only be 1 s. Together with 0.5 s of showing, the
    // period is 1.5 s, so lines are due at 1, 2.5, 4, 5.5 and 7 s.
    MakeDressedHero(game::SkinType::DefaultHero, 1, 1, 0.5f);
    const float start = engine::Time::GameTime();
    const std::vector<float> at = Lines(8);
    // Five lines fit into the 8 s; asking for four leaves room for steps lost to rounding.
    ASSERT_GE(at.size(), 4u);
    EXPECT_NEAR(at[0] - start, 1, 2 * kStep) << "the first line after one pause";
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_NEAR(at[i] - at[i - 1], 1.5f, 1.5f * kStep) << "line " << i;
    EXPECT_TRUE(bubbleAnimator->Enabled());
}

TEST_F(Bubble, FollowsTheHeadAndGoesWhenTheHeroDies) {
    // The test depends on the fall, so it sets gravity itself.
    world->SetGravity({0, -9.81f, 0});
    MakeCards();
    MakeDressedHero(game::SkinType::DefaultHero, 1, 2, 0.5f);
    // Shorter than the smallest pause of 1 s, so the bubble has to follow before it has said
    // anything. Free fall over 0.5 s is about 1.2 units, well below the 5.8 limit for a head that
    // began at 5.85.
    Wait(0.5f);
    const engine::Vector3 head = b.Named("Head").object->transform()->Position();
    EXPECT_LT(head.y, 5.8f) << "the hero fell, so following means moving";
    EXPECT_NEAR(glm::length(bubbleObject->transform()->Position() - head), 0, 1e-4f);
    engine::Ref<engine::GameObject> alive(bubbleObject);
    hero->Kill();
    // The destruction is looked for after a step, not straight after the kill.
    Step();
    EXPECT_FALSE(alive) << "the bubble is destroyed with the hero's death";
    // The renderer sits on the hero's spine and is read after that step, so the dead hero itself
    // has to stay in the scene.
    ExpectColor(heroSkin->GetMaterial().color, Grey({1, 0.8f, 0.6f, 1}));
}

TEST_F(Bubble, StaysQuietWithoutACardManagerOrLines) {
    // A null error means that the case makes no claim about the log.
    struct Case {
        const char* what;
        bool manager;
        game::SkinType skin;
        const char* error;
    };
    const Case cases[] = {
        {"no card manager", false, game::SkinType::DefaultHero, nullptr},
        {"a card without lines", true, game::SkinType::Skin1, nullptr},
        {"a skin without a card", true, game::SkinType::Skin2, "Card Skin2 doesn't contains in CardManager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so an error logged in one cannot satisfy another.
        engine::LogCapture log;
        MakeCards(c.manager);
        // A pause of 0.2 s and 0.1 s of showing would give several lines within the second, so
        // silence here is not a matter of waiting too briefly.
        MakeDressedHero(c.skin, 0.2f, 0.2f, 0.1f);
        EXPECT_TRUE(Lines(1).empty());
        EXPECT_FALSE(bubble->Talking());
        if (c.error) {
            EXPECT_TRUE(log.Contains(c.error, engine::LogLevel::Error));
        }
        hero->Kill();
        // The painter works whether or not the bubble has anything to say.
        ExpectColor(heroSkin->GetMaterial().color, Grey({1, 0.8f, 0.6f, 1}));
        EXPECT_TRUE(bubbleObject->ActiveSelf()) << "a quiet bubble does not listen to the death";
        Step();
        // The case without a manager has no instance to destroy. In the others it must go before
        // the next pass makes its own.
        if (game::CardManager* cards = game::CardManager::Instance())
            engine::Object::Destroy(cards->gameObject());
        engine::Object::Destroy(b.root);
        Step();
    }
}

TEST_F(Dressing, ABlowOnTheHeroVibratesOnlyWhenVibrationIsOn) {
    struct Case {
        const char* what;
        bool holder;
        bool vibrate;
        int haptics;
    };
    const Case cases[] = {
        {"vibration on", true, true, 2},
        {"vibration off", true, false, 0},
        {"no settings holder", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Event counts add up over the whole test, so each case starts from zero.
        events.Clear();
        engine::GameObject* holder = nullptr;
        if (c.holder) {
            auto settings = std::make_shared<game::GameSettings>();
            settings->Vibrate = c.vibrate;
            holder = engine::GameObject::Create("Settings");
            // The batch ends with this block, so the settings holder is awake before the hero is
            // built.
            engine::Runtime::AwakeBatch batch;
            auto* s = holder->AddComponent<game::GameSettingsBeahviour>();
            SetField(static_cast<engine::Component*>(s), "_gameSettings",
                     engine::Asset<game::GameSettings>(settings));
        }
        Built h = MakeHero({0, 5, 0}, 5);
        // Lets the hero start before it is struck.
        Step();
        engine::BoxCollider* fist = MakeStriker("Fist", {0.5f, 5, 0}, 0);
        hero->Hit(BlowOn(h.Named("Spine"), fist));
        // No time passes between the two blows, and with vibration on both are still felt. Health
        // goes from 5 to 3, so the hero is alive for both.
        hero->Hit(BlowOn(h.Named("Spine"), fist));
        EXPECT_EQ(events.Count("Haptic"), c.haptics);
        hero->Kill();
        hero->Hit(BlowOn(h.Named("Spine"), fist));
        EXPECT_EQ(events.Count("Haptic"), c.haptics) << "a dead hero feels nothing";
        engine::Object::Destroy(h.root);
        // The last case is about having no holder, so those of the earlier cases must be gone by
        // then.
        if (holder) engine::Object::Destroy(holder);
        Step();
    }
}

}  // namespace
}  // namespace unittest
