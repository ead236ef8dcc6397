#include "game/Interface/LevelNumber.h"

#include "engine/content/Reflection.h"
#include "engine/ui/Text.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/GameManager/LevelManager.h"

namespace game {

void LevelNumber::Reflect(engine::TypeBuilder<LevelNumber>& t) {
    t.Field("_text", &LevelNumber::_text)
        .Field("_bossText", &LevelNumber::_bossText)
        .Field("_bonusText", &LevelNumber::_bonusText);
}

void LevelNumber::Start() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager || !_text) return;
    if (BonusLevelController::CurrentIsBonusLevel()) {
        if (!_bonusText.empty()) _text->SetText(_bonusText);
        return;
    }
    if (BonusLevelController::CurrentIsBossLevel()) {
        if (!_bossText.empty()) _text->SetText(_bossText);
        return;
    }
    _text->SetText("LEVEL " + std::to_string(manager->CurrentLevel()));
}

}  // namespace game
