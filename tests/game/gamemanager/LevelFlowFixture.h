/*
 * Assembles a running level in the base fixture's runtime and hands tests raw pointers to its
 * parts. Build creates the units first and the level controller last, then runs one frame so that
 * start callbacks are done before a test acts. Objects with fields to fill stay inactive until
 * those are set, so they wake with their final values. The pointers refer to objects of the
 * current runtime, so a test that replaces the runtime has to clear the lists and call Build
 * again.
 */
#pragma once
// A level built in code: heroes, the registry, the input panel, the time controller, the camera and
// the level controller, optionally a prison with its captive and bosses. Heroes and bosses die
// through Kill(), touches are raised on the panel's events, the log is read back.
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/time/Time.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/CameraControll/CameraController.h"
#include "game/Finish/FinishGirl.h"
#include "game/Finish/Prison.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Inputs/InputPanel.h"
#include "game/Move/WebShooter.h"
#include "game/TimeControll/TimeController.h"
#include "game/Units/PlayerController.h"
#include "game/Units/StrongEnemy.h"
#include "game/gamemanager/LevelTestSupport.h"

namespace leveltest {

// The defaults give one hero and no goal to win by. Designated initialisers must follow the order
// of declaration, so moving a field breaks the tests that name several.
struct LevelOptions {
    int heroes = 1;
    bool prison = false;
    int bosses = 0;
    bool bossLevel = false;
    float defaultTimeScale = 1.0f;
};

class LevelFlowTest : public LevelTest {
protected:
    // The links are static and would carry over into the next test. This runs before the base
    // class destroys the runtime.
    ~LevelFlowTest() override { game::GameplayLinks::Reset(); }

    game::PlayerController* MakeHero(const std::string& name,
                                     const engine::Vector3& at = engine::Vector3(0)) {
        engine::GameObject* go = Dormant(name, at);
        engine::GameObject* hips = engine::GameObject::Create(name + " hips");
        hips->transform()->SetParent(go->transform(), false);
        auto* hero = go->AddComponent<game::PlayerController>();
        // The hips are assigned while the hero is still inactive, so the component already has
        // them when it wakes; tests compare the camera target with them.
        SetField(hero, "_hips", engine::Ref<engine::Transform>(hips->transform()));
        go->SetActive(true);
        return hero;
    }

    game::StrongEnemy* MakeBoss(const std::string& name) {
        engine::GameObject* go = Dormant(name);
        // The tag is set before the object is switched on, so whatever looks for bosses by tag
        // finds it from the start.
        go->SetTag("Boss");
        auto* boss = go->AddComponent<game::StrongEnemy>();
        go->SetActive(true);
        return boss;
    }

    void Build(const LevelOptions& o) {
        // Heroes stand one unit apart along x: three of them get x = 0, 1 and 2.
        for (int i = 0; i < o.heroes; ++i)
            heroes.push_back(MakeHero("Hero" + std::to_string(i), {float(i), 0, 0}));
        if (o.prison) {
            engine::GameObject* go = Dormant("Prison", {20, 0, 0});
            prison = go->AddComponent<game::Prison>();
            // A health of 3 lets a test break the cage with one blow of 5.
            SetField(static_cast<game::Unit*>(prison), "_maxHealh", 3.0f);
            go->SetActive(true);
            engine::GameObject* g = Dormant("Captive", {20, 0, 0});
            engine::GameObject* view = engine::GameObject::Create("Captive view");
            view->transform()->SetParent(g->transform(), false);
            girl = g->AddComponent<game::FinishGirl>();
            SetField(girl, "_cameraTransform", engine::Ref<engine::Transform>(view->transform()));
            g->SetActive(true);
        }
        for (int i = 0; i < o.bosses; ++i)
            bosses.push_back(MakeBoss("Boss" + std::to_string(i)));
        if (o.bossLevel) {
            engine::GameObject* go = Dormant("Bonus");
            SetField(go->AddComponent<game::BonusLevelController>(), "_isBossLevel", true);
            go->SetActive(true);
        }
        engine::GameObject* t = Dormant("Time");
        SetField(t->AddComponent<game::TimeController>(), "_defaultTimeScale", o.defaultTimeScale);
        t->SetActive(true);
        engine::GameObject* cam = Dormant("Camera", {0, 0, -10});
        camera = cam->AddComponent<game::CameraController>();
        cam->SetActive(true);
        general = engine::GameObject::Create("GeneralObjects")->AddComponent<game::GeneralObjects>();
        panel = engine::GameObject::Create("InputPanel")->AddComponent<game::InputPanel>();
        // Both components are added before either wakes, and by now the heroes, bosses, camera,
        // registry and panel exist for them to find.
        engine::GameObject* lc = Dormant("GameController");
        level = lc->AddComponent<game::LevelController>();
        lc->AddComponent<game::GameController>();
        lc->SetActive(true);
        Frames(1);  // start callbacks
    }

    // A plain call raises Tap and `Touch(true)` raises HoldTap, both with default input data.
    void Touch(bool hold = false) {
        game::InputData data;
        (hold ? panel->HoldTap : panel->Tap).Invoke(data);
    }

    std::vector<game::PlayerController*> heroes;
    std::vector<game::StrongEnemy*> bosses;
    // This and `girl` stay null unless the options ask for a prison.
    game::Prison* prison = nullptr;
    game::FinishGirl* girl = nullptr;
    game::CameraController* camera = nullptr;
    game::GeneralObjects* general = nullptr;
    game::InputPanel* panel = nullptr;
    game::LevelController* level = nullptr;
    engine::EventLog::Capture events;
};

}  // namespace leveltest
