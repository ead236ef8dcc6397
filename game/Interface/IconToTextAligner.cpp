/*
 * Repositions its own object each time the text raises TextChanged; Awake only subscribes and does
 * not align.
 */
#include "game/Interface/IconToTextAligner.h"

#include "engine/content/Reflection.h"
#include "engine/core/Transform.h"
#include "game/Interface/CustomText.h"

namespace game {

void IconToTextAligner::Reflect(engine::TypeBuilder<IconToTextAligner>& t) {
    t.Field("_text", &IconToTextAligner::_text).Field("_bias", &IconToTextAligner::_bias);
}

void IconToTextAligner::Awake() {
    if (_text) _text->TextChanged.Subscribe(this, &IconToTextAligner::Align);
}

void IconToTextAligner::OnDestroy() {
    if (_text) _text->TextChanged.Unsubscribe(this, &IconToTextAligner::Align);
}

void IconToTextAligner::Align() {
    if (!_text) return;
    engine::Transform* t = transform();
    // Half the width reaches the centred text's left edge, then _bias adds the gap: x 100, width
    // 60 and bias 12 give 58.
    const float x = _text->transform()->LocalPosition().x - _text->PreferredWidth() * 0.5f - _bias;
    t->SetLocalPosition({x, t->LocalPosition().y, 0});
}

}  // namespace game
