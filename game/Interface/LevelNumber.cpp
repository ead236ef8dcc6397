#include "game/Interface/LevelNumber.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/ui/RectTransform.h"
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
        if (!_bonusText.empty()) Write(_bonusText);
        return;
    }
    if (BonusLevelController::CurrentIsBossLevel()) {
        if (!_bossText.empty()) Write(_bossText);
        return;
    }
    Write("LEVEL " + std::to_string(manager->CurrentLevel()));
}

void LevelNumber::Write(const std::string& value) {
    _text->SetText(value);
    // The label is kept narrow to stay clear of the corner buttons: a long title ("BONUS LEVEL", a
    // level number in the thousands) gets a smaller font rather than running under them.
    auto* rect = _text->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float room = rect->Rect().width - 2 * _text->OutlineWidth();
    const float wide = _text->PreferredWidth();
    if (room > 0 && wide > room)
        _text->SetFontSize(
            std::max(1, static_cast<int>(static_cast<float>(_text->FontSize()) * room / wide)));
}

}  // namespace game
