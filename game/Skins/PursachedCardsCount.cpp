/*
 * Puts the pop-up at its configured start, writes the count after a plus sign and destroys its own
 * object two seconds later, so each instance is good for one showing.
 */
#include "game/Skins/PursachedCardsCount.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace game {

void PursachedCardsCount::Reflect(engine::TypeBuilder<PursachedCardsCount>& t) {
    t.Field("_text", &PursachedCardsCount::_text).Field("_startPosition", &PursachedCardsCount::_startPosition);
}

void PursachedCardsCount::Show(int count) {
    transform()->SetLocalPosition({_startPosition.x, _startPosition.y, 0});
    if (_text) _text->SetText("+" + std::to_string(count));
    engine::Object::Destroy(gameObject(), 2.0f);
}

}  // namespace game
