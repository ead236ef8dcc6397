/*
 * Shows a label only when no level manager exists: with one, the object destroys itself on waking;
 * without one, the text turns opaque white.
 */
#include "game/GameManager/LevelTester.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameManager/LevelManager.h"

namespace game {

void LevelTester::Awake() {
    if (LevelManager::Instance()) {
        Destroy(gameObject());
        return;
    }
    if (engine::Text* text = _text.Get()) text->SetColor({1, 1, 1, 1});
}

void LevelTester::Reflect(engine::TypeBuilder<LevelTester>& t) {
    t.Field("_text", &LevelTester::_text);
}

}  // namespace game
