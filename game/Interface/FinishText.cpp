/*
 * Writes the outcome title when the level ends: the inherited win and loss handlers switch the
 * animator on and set the text, if Awake found one.
 */
#include "game/Interface/FinishText.h"

#include "engine/content/Reflection.h"
#include "engine/ui/Text.h"

namespace game {

void FinishText::Reflect(engine::TypeBuilder<FinishText>& t) {
    t.Base<InterfaceElement>();
}

void FinishText::Awake() {
    InterfaceElement::Awake();
    _text.Reset(GetComponent<engine::Text>());
}

void FinishText::OnLevelWin() {
    EnableAnimator();
    if (_text) _text->SetText(kWinText);
}

void FinishText::OnLevelFeild() {
    EnableAnimator();
    if (_text) _text->SetText(kLoseText);
}

}  // namespace game
