/*
 * Keeps a running kill total and shows it. Awake subscribes to each enemy found in the scene and
 * writes "x0"; each death then raises the count, plays a trigger and rewrites the text. Pausing
 * hides the counter and resuming shows it, and either end of the level stops it for good.
 */
#include "game/Interface/KillCounter.h"

#include "engine/content/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/GameManager/LevelController.h"
#include "game/Units/Enemy.h"

namespace game {

void KillCounter::Reflect(engine::TypeBuilder<KillCounter>& t) {
    t.Base<InterfaceElement>().Field("_textCounter", &KillCounter::_textCounter);
}

void KillCounter::Awake() {
    InterfaceElement::Awake();
    for (Enemy* enemy : engine::Runtime::Get().FindObjectsOfType<Enemy>()) {
        enemy->Died.Subscribe(this, &KillCounter::OnEnemyDied);
        // Remembered so that OnDestroy can unsubscribe from exactly these enemies.
        _enemies.emplace_back(enemy);
    }
    Write();
}

void KillCounter::Start() {
    InterfaceElement::Start();
    if (LevelController* level = Level()) {
        level->PauseOn.Subscribe(this, &KillCounter::OnPauseOn);
        level->PauseOff.Subscribe(this, &KillCounter::OnPauseOff);
    }
}

void KillCounter::OnDestroy() {
    InterfaceElement::OnDestroy();
    for (const auto& enemy : _enemies)
        if (enemy) enemy->Died.Unsubscribe(this, &KillCounter::OnEnemyDied);
    // Level() still answers here because the base step unsubscribes without clearing its
    // reference.
    if (LevelController* level = Level()) {
        level->PauseOn.Unsubscribe(this, &KillCounter::OnPauseOn);
        level->PauseOff.Unsubscribe(this, &KillCounter::OnPauseOff);
    }
}

void KillCounter::OnPauseOn() {
    EnableAnimator();
    Trigger("Hide");
}

void KillCounter::OnEnemyDied(Unit* /*unit*/) {
    if (_isStoped) return;
    ++_killsCount;
    Trigger("Added");
    Write();
}

void KillCounter::Stop() {
    if (_isStoped) return;
    // Freezes the total, since OnEnemyDied checks this flag, and keeps a second end event from
    // triggering "Hide" again.
    _isStoped = true;
    Trigger("Hide");
}

void KillCounter::Write() {
    if (_textCounter) _textCounter->SetText("x" + std::to_string(_killsCount));
}

}  // namespace game
