/*
 * Drives pooled visual effects from hand-out to parking, one simulated frame at a time. The
 * fixture builds dormant template objects, wraps them in pools and plugs the pools into the
 * manager's fields. A request then goes from the manager to a pool, which hands out a copy that
 * plays under the trash node and returns to its pool when its time is up. Frame counts stand for
 * play time, so the numbers in the tests depend on the 0.02 s frame and on kPlayTime. Confetti is
 * tested apart, since it shows and hides its own child systems and uses no pool.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "engine/core/EventLog.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/Effects/Confetti.h"
#include "game/Effects/DamageEffect.h"
#include "game/Effects/GameEfectsManager.h"
#include "game/Effects/RotatedEffect.h"
#include "game/Effects/SimpleEffect.h"
#include "game/GameManager/TrashCollector.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Pools/Pool.h"
#include "game/gamemanager/LevelTestSupport.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using game::EffectType;
using game::GameEfectsManager;
using game::Pool;
using game::SimpleEffect;
using leveltest::SetField;

namespace {

constexpr float kPlayTime = 0.5f;  // 25 frames of 0.02 s

class EffectsTest : public leveltest::LevelTest {
protected:
    // The manager is kept dormant while its pool fields are filled and is woken last, so it never
    // wakes with half of its slots set. The trash node is made first because the effects handed
    // out are parented to it.
    EffectsTest() {
        trash = GameObject::Create("Trash")->AddComponent<game::TrashCollector>();
        GameObject* go = leveltest::Dormant("Effects");
        manager = go->AddComponent<GameEfectsManager>();
        for (int i = 0; i < game::kEffectTypeCount; ++i) {
            const auto type = static_cast<EffectType>(i);
            // The slot in pools stays null as well, so loops over the types must skip Shoot too.
            // The test for an unassigned pool relies on this gap.
            if (type == EffectType::Shoot) continue;  // left empty on purpose
            pools[i] = MakePool(MakeTemplate<SimpleEffect>(game::EffectTypeName(type)));
            SetField(manager, PoolField(type), engine::Ref<Pool>(pools[i]));
        }
        go->SetActive(true);
    }

    // The table is indexed by the enum's numeric value, so its order must match EffectType: Hit is
    // 0 and gives "_hitEffectPool", Shoot is 5. A type inserted in the middle of the enum needs
    // its name inserted at the same place here, or pools land in the wrong fields.
    static std::string PoolField(EffectType type) {
        static const char* names[] = {
            "_hitEffectPool",          "_attachEffectPool",        "_detachEffectPool",
            "_enemyDamageEffectPool",  "_playerDamageEffectPool",  "_shootEffectPool",
            "_explosionEffectPool",    "_bombExplosionEffectPool", "_bulletStrikeEffectPool",
            "_plasmaStrikeEffectPool", "_teleportInEffectPool",    "_teleportOutEffectPool"};
        return names[static_cast<int>(type)];
    }

    /// A dormant effect object (never woken itself; the pools copy it).
    template <class Effect>
    GameObject* MakeTemplate(const std::string& name, float playTime = kPlayTime) {
        GameObject* go = leveltest::Dormant(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        // With play on awake off, a playing system proves that the effect code started it.
        ps->SetPlayOnAwake(false);
        // A looping system does not run out by itself, so when the object goes inactive it is the
        // effect's own timer that ended the show.
        ps->SetLoop(true);
        auto* effect = go->AddComponent<Effect>();
        // The field belongs to SimpleEffect, so the pointer is cast to the base for derived
        // effects such as RotatedEffect as well.
        SetField(static_cast<SimpleEffect*>(effect), "_returnToPoolTime", playTime);
        return go;
    }
    // Template and start size are set while the pool object is dormant, because the pool may make
    // its first copies when it starts. A start size of 0 leaves all copies to be made on demand.
    Pool* MakePool(GameObject* templ, int startSize = 0) {
        GameObject* go = leveltest::Dormant("Pool " + templ->Name());
        auto* pool = go->AddComponent<Pool>();
        pool->SetTemplate(templ);
        pool->SetStartSize(startSize);
        go->SetActive(true);
        return pool;
    }
    // Passes null through, so a failed hand-out shows up as a failed assertion and not as a crash.
    static SimpleEffect* EffectOf(GameObject* go) { return go ? go->GetComponent<SimpleEffect>() : nullptr; }

    game::TrashCollector* trash = nullptr;
    GameEfectsManager* manager = nullptr;
    Pool* pools[game::kEffectTypeCount] = {};
    engine::EventLog::Capture events;
};

TEST_F(EffectsTest, EachTypeComesFromItsOwnPoolShownPlayingAtThePlaceUnderTheTrashNode) {
    EXPECT_EQ(game::EffectsManager::Instance(), manager);
    for (int i = 0; i < game::kEffectTypeCount; ++i) {
        const auto type = static_cast<EffectType>(i);
        if (type == EffectType::Shoot) continue;
        SCOPED_TRACE(game::EffectTypeName(type));
        // The x coordinate changes with the type, for example (3, 2, 0) for value 3, so a position
        // left over from another effect would not match.
        const Vector3 at(float(i), 2, 0);
        GameObject* fx = manager->CreateEffect(type, at);
        ASSERT_NE(fx, nullptr);
        // rfind with start position 0 tests for a prefix: the copy's name must begin with its
        // template's name but may carry a suffix. This shows which pool it came from.
        EXPECT_EQ(fx->Name().rfind(game::EffectTypeName(type), 0), 0u) << "copied from " << fx->Name();
        EXPECT_TRUE(fx->ActiveInHierarchy());
        EXPECT_EQ(fx->transform()->Position(), at);
        EXPECT_EQ(fx->transform()->Parent(), trash->transform());
        ASSERT_NE(fx->GetComponent<ParticleSystem>(), nullptr);
        EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->IsPlaying());
        ASSERT_NE(EffectOf(fx), nullptr);
        EXPECT_FALSE(EffectOf(fx)->InPool());
        const auto logged = events.All("EffectCreated");
        // Events pile up over the loop, so the last one belongs to this request. The list must be
        // non-empty before back() is called.
        ASSERT_FALSE(logged.empty());
        const engine::EventValue* logType = logged.back()->Find("type");
        ASSERT_NE(logType, nullptr);
        // std::get throws when the variant holds another type, so the type is asserted first.
        ASSERT_TRUE(std::holds_alternative<std::string>(*logType));
        EXPECT_EQ(std::get<std::string>(*logType), game::EffectTypeName(type));
    }
}

TEST_F(EffectsTest, TwoRequestsInOneFrameGetTwoInstancesAndAParkedOneIsReused) {
    GameObject* a = manager->CreateEffect(EffectType::Hit, {0, 0, 0});
    GameObject* b = manager->CreateEffect(EffectType::Hit, {1, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    Frames(5);
    GameObject* c = manager->CreateEffect(EffectType::Hit, {2, 0, 0});
    EXPECT_NE(c, a) << "an effect still playing is not handed out again";
    EXPECT_NE(c, b);
    // By now c has played only 21 frames, 0.42 s, which is short of the 0.5 s play time.
    Frames(21);  // a and b have played 26 frames: parked
    for (GameObject* parked : {a, b}) {
        EXPECT_FALSE(parked->ActiveSelf());
        EXPECT_TRUE(EffectOf(parked)->InPool());
        EXPECT_EQ(parked->transform()->Parent(), pools[0]->transform());
    }
    EXPECT_TRUE(c->ActiveSelf()) << "c was handed out later and still plays";
    EXPECT_EQ(pools[0]->ParkedCount(), 2);
    // A set is used because the order in which parked copies come back does not matter. If one
    // copy were handed out twice, the set would hold a single element and the comparison would
    // fail.
    std::set<GameObject*> again{manager->CreateEffect(EffectType::Hit, {}),
                                manager->CreateEffect(EffectType::Hit, {})};
    EXPECT_EQ(again, (std::set<GameObject*>{a, b})) << "parked instances come back before new ones are made";
    EXPECT_EQ(pools[0]->ParkedCount(), 0);
}

TEST_F(EffectsTest, AnEffectPlaysItsWholeTimeThenParks) {
    for (int startSize : {0, 2}) {  // made on demand, or made and parked by the pool at start
        SCOPED_TRACE(startSize);
        Pool* pool = MakePool(MakeTemplate<SimpleEffect>("Puff"), startSize);
        // Gives the pool a frame to start before it is asked for an element.
        Frames(1);
        GameObject* fx = pool->GetElement();
        ASSERT_NE(fx, nullptr);
        // An effect parks itself on start when no pool handed it out. A copy made on demand also
        // starts during these frames, and that start must not park it.
        Frames(24);  // 0.48 s
        EXPECT_TRUE(fx->ActiveSelf()) << "the first show is not cut short";
        EXPECT_FALSE(EffectOf(fx)->InPool());
        // 26 frames make 0.52 s. Checking at 24 and 26 leaves a frame on each side of the exact
        // limit, so rounding in the summed time cannot decide the result.
        Frames(2);
        EXPECT_FALSE(fx->ActiveSelf());
        EXPECT_TRUE(EffectOf(fx)->InPool());
        EXPECT_EQ(fx->transform()->Parent(), pool->transform());
    }
}

TEST_F(EffectsTest, PlayTimeIsGameTimeAndWaitsOutAPause) {
    GameObject* fx = manager->CreateEffect(EffectType::Attach, {});
    Frames(10);
    engine::Time::SetTimeScale(0);
    // These frames would add 2 s if real time counted. Only the 10 frames before and the 16 after
    // do, 0.52 s together.
    Frames(100);
    EXPECT_TRUE(fx->ActiveSelf());
    engine::Time::SetTimeScale(1);
    Frames(16);
    EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(EffectsTest, TheWebAsksForItsPuffsByNameThroughTheLink) {
    game::GameplayLinks::Effect("Dettach", {3, 4, 0});
    // An unknown name must neither throw nor create anything, so the count below stays at one.
    game::GameplayLinks::Effect("NoSuchEffect", {0, 0, 0});
    ASSERT_EQ(events.Count("EffectCreated"), 1);
    EXPECT_EQ(std::get<std::string>(*events.All("EffectCreated")[0]->Find("type")), "Dettach");
    EXPECT_EQ(pools[int(EffectType::Dettach)]->transform()->ChildCount(), 0) << "handed out, not parked";
    game::GameplayLinks::Reset();
}

TEST_F(EffectsTest, UnknownTypesThrowAndAnEmptySlotIsLoggedAndSkipped) {
    // The pool table has twelve names, for values 0 to 11, so 12 is the first value past the end
    // and -1 the last before the start. These throw, while a valid type with no pool gives null
    // and an error in the log.
    for (int value : {12, -1, 99}) {
        try {
            manager->GetEffect(static_cast<EffectType>(value));
            ADD_FAILURE() << value << " did not throw";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Effect type not assigned " + std::to_string(value) + " to Effects");
        }
    }
    EXPECT_EQ(manager->CreateEffect(EffectType::Shoot, {1, 1, 1}), nullptr);
    EXPECT_TRUE(log.Contains("Effect type not assigned Shoot to Effects", engine::LogLevel::Error));
    EXPECT_EQ(events.Count("EffectCreated"), 0);
}

TEST_F(EffectsTest, AnEffectPlacedInTheSceneByHandParksItselfWhenItStarts) {
    GameObject* go = MakeTemplate<SimpleEffect>("Loose");
    go->SetActive(true);
    // Waking alone does not park it. That happens when the component starts, in the first frame.
    EXPECT_TRUE(go->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(go->GetComponent<SimpleEffect>()->InPool());
}

TEST_F(EffectsTest, RotatedEffectStandsAtTheRootAPlainOneUnderTheTrashNode) {
    // The flag states where a hand-out must be parented: under the trash node, or at the root with
    // a null parent.
    struct Case {
        GameObject* templ;
        bool underTrash;
    } cases[] = {{MakeTemplate<game::RotatedEffect>("Muzzle"), false},
                 {MakeTemplate<SimpleEffect>("Spark"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ->Name());
        Pool* pool = MakePool(c.templ);
        GameObject* fx = pool->GetElement();
        Frames(5);
        // The caller may have moved it anywhere; a new hand-out puts it back in its place.
        fx->transform()->SetParent(pool->transform());
        fx->transform()->SetPosition({4, 4, 4});
        // Five frames have already been played, so a time of 0 afterwards proves that the system
        // was restarted and did not just carry on.
        EffectOf(fx)->Reset();
        EXPECT_EQ(fx->transform()->Parent(), c.underTrash ? trash->transform() : nullptr);
        EXPECT_EQ(fx->transform()->Position(), Vector3(0));
        EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->IsPlaying());
        EXPECT_EQ(fx->GetComponent<ParticleSystem>()->GetTime(), 0);
    }
}

TEST_F(EffectsTest, DamageEffectTintsItsChildSystemWithOneOfItsMaterials) {
    GameObject* templ = leveltest::Dormant("Poof");
    GameObject* child = GameObject::Create("Particles");
    child->transform()->SetParent(templ->transform());
    auto* ps = child->AddComponent<ParticleSystem>();
    ps->SetPlayOnAwake(false);
    auto* effect = templ->AddComponent<game::DamageEffect>();
    SetField(static_cast<SimpleEffect*>(effect), "_returnToPoolTime", kPlayTime);
    engine::Material red, blue;
    red.color = engine::Color(1, 0, 0, 1);
    blue.color = engine::Color(0, 0, 1, 1);
    SetField(effect, "_randomMaterials", std::vector<engine::Material>{red, blue});
    // The reference points at the template's child. When the pool copies the object, it must be
    // redirected to the copy's child, or all copies would tint and play the template's system.
    SetField(effect, "_particleSystemRenderer", engine::Ref<ParticleSystem>(ps));

    Pool* pool = MakePool(templ);
    std::set<float> reds;
    // If both materials are equally likely, missing one of them in 40 draws is practically
    // impossible. The red channel tells them apart: 1 for red, 0 for blue.
    for (int i = 0; i < 40; ++i) {
        GameObject* fx = pool->GetElement();
        auto* puff = fx->GetComponent<game::DamageEffect>();
        ParticleSystem* drawn = puff->Particles();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->gameObject()->ParentObject(), fx) << "the copy's own child system";
        EXPECT_TRUE(drawn->IsPlaying());
        EXPECT_TRUE(drawn->Tint() == red.color || drawn->Tint() == blue.color);
        reds.insert(drawn->Tint().r);
        EXPECT_EQ(fx->transform()->Parent(), trash->transform());
        // Parks the copy at once, so the next round can take it again without waiting for its play
        // time.
        puff->ReturnToPool();
    }
    EXPECT_EQ(reds.size(), 2u) << "both materials are drawn";
}

// With a delay of 0.1 s the bursts are due at 0, 0.1 and 0.2 s after Activate, which is at once,
// after 5 frames and after 10 frames.
TEST_F(EffectsTest, ConfettiShowsEachBurstItsIndexTimesTheDelayAfterActivation) {
    GameObject* go = leveltest::Dormant("Confetti");
    std::vector<engine::Ref<ParticleSystem>> bursts;
    for (int i = 0; i < 3; ++i) {
        GameObject* b = GameObject::Create("Burst" + std::to_string(i));
        b->transform()->SetParent(go->transform());
        auto* ps = b->AddComponent<ParticleSystem>();
        ps->SetPlayOnAwake(false);
        bursts.emplace_back(ps);
    }
    auto* confetti = go->AddComponent<game::Confetti>();
    SetField(confetti, "_confetti", bursts);
    SetField(confetti, "_shootDelay", 0.1f);  // five frames
    go->SetActive(true);
    // Counts active burst objects, since a burst is hidden by deactivating its object and not
    // merely by stopping its particles.
    auto shown = [&] {
        int n = 0;
        for (auto& b : bursts)
            n += b->gameObject()->ActiveSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0) << "hidden until the level is won";
    // Time that passes before Activate must not count towards the delays.
    Frames(3);
    EXPECT_EQ(shown(), 0);
    confetti->Activate();
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(bursts[0]->IsPlaying());
    Frames(4);
    EXPECT_EQ(shown(), 1);
    Frames(1);
    EXPECT_EQ(shown(), 2);
    Frames(5);
    EXPECT_EQ(shown(), 3);
    EXPECT_TRUE(bursts[2]->IsPlaying());
}

}  // namespace
