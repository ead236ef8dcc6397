#include "game/Bot/AutoplayBot.h"

#include <algorithm>
#include <limits>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSubsystem.h"
#include "engine/render/Camera.h"
#include "game/Finish/Prison.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/Units/PlayerController.h"
#include "game/Units/Unit.h"

namespace game {

namespace {

/// Keeps a screen point inside the screen, a margin from its edges: a target off screen is aimed at
/// through the edge nearest to it, as a player would swipe toward it.
engine::Vector2 OnScreen(const engine::Vector3& screen, float width, float height) {
    const float margin = 24;
    return {std::clamp(screen.x, margin, width - margin), std::clamp(screen.y, margin, height - margin)};
}

}  // namespace

AutoplayBot& AutoplayBot::Install(engine::Runtime& runtime) {
    return runtime.AddSubsystem<AutoplayBot>(runtime);
}

void AutoplayBot::AfterSceneLoad(engine::Scene&) {
    _sceneStart = _runtime.GetTime().gameTime;
    _nextDecision = _sceneStart + 0.6;
    _pressing = false;
    _stuck = 0;
}

void AutoplayBot::AfterLateUpdate() {
    engine::InputSubsystem* input = engine::InputSubsystem::Current();
    if (!input) return;
    const double now = _runtime.GetTime().gameTime;
    if (_pressing) {
        if (now >= _releaseAt) {
            input->QueuePointer(engine::PointerAction::Up, _pressAt);
            _pressing = false;
            _nextDecision = now + DecisionInterval;
        }
        return;
    }
    if (now < _nextDecision) return;
    Target t = Decide();
    if (!t.found) {
        _nextDecision = now + 0.25;
        return;
    }
    Tap(t.point, t.what);
}

AutoplayBot::Target AutoplayBot::Decide() {
    Target t;
    // A finished level (won or lost) is left alone: the finish screens are not the bot's business.
    if (GameController* game = GameController::Instance())
        if (LevelController* level = game->LevelContoller(); level && level->LevelIsFinished()) return t;
    GeneralObjects* objects = GeneralObjects::Instance();
    PlayerController* hero = objects ? objects->PlayerController() : nullptr;
    if (!hero || !hero->IsAlive()) return t;
    engine::Transform* hips = hero->Hips() ? hero->Hips() : hero->transform();
    const engine::Vector3 h = hips->Position();

    // Progress check: a hero that hardly moved over two shots is stuck behind something; aim higher
    // and to the side to get around it.
    if (glm::length(h - _lastHeroPosition) < 0.75f)
        ++_stuck;
    else
        _stuck = 0;
    _lastHeroPosition = h;

    Prison* prison = objects->Prison();
    if (prison && !prison->IsBroken()) {
        t.point = prison->GetTransfrom()->Position();
        t.what = "Prison";
        t.found = true;
    } else {
        // No prison to break: the bosses (or any enemy) are the way to win.
        float best = std::numeric_limits<float>::max();
        for (Unit* u : _runtime.FindObjectsOfType<Unit>()) {
            if (!u->IsAlive() || dynamic_cast<PlayerController*>(u)) continue;
            const float d =
                glm::length(u->transform()->Position() - h) - (u->CompareTag("Boss") ? 100.0f : 0.0f);
            if (d < best) {
                best = d;
                t.point = u->transform()->Position();
                t.what = u->gameObject()->Name();
                t.found = true;
            }
        }
        if (!t.found) return t;
    }
    // Aim a little past the target so the swing carries the body through it rather than stopping short.
    engine::Vector3 dir = t.point - h;
    dir.z = 0;
    if (glm::length(dir) > 1e-3f) t.point += glm::normalize(dir) * 1.5f;
    if (_stuck >= 2) {
        t.point += engine::Vector3(_random.Range(-3.0f, 3.0f), 3.0f + _random.Range(0.0f, 2.0f), 0);
        t.what += " (around)";
    }
    return t;
}

void AutoplayBot::Tap(const engine::Vector3& world, const std::string& what) {
    engine::Camera* camera = engine::Camera::Main();
    engine::InputSubsystem* input = engine::InputSubsystem::Current();
    if (!camera || !input) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    _pressAt =
        OnScreen(screen, static_cast<float>(camera->PixelWidth()), static_cast<float>(camera->PixelHeight()));
    input->QueuePointer(engine::PointerAction::Down, _pressAt);
    _pressing = true;
    _releaseAt = _runtime.GetTime().gameTime + TapHold;
    ++_taps;
    engine::EventLog::Record("BotTap", {{"target", what}, {"x", world.x}, {"y", world.y}});
}

}  // namespace game
