/*
 * Changes the text and raises TextChanged after a short wait. Enabling the text raises it too,
 * even when the content is the same, so listeners must cope with repeats.
 */
#include "game/Interface/CustomText.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/Frame/RoutineSupport.h"

namespace game {

void CustomText::Reflect(engine::TypeBuilder<CustomText>& t) {
    t.Base<engine::Text>();
}

void CustomText::SetText(const std::string& text) {
    engine::Text::SetText(text);
    if (gameObject()->ActiveInHierarchy())
        StartCoroutine(CorRaise(engine::Ref<CustomText>(this), true));
    else  // a switched-off text can't run its own routine: the scene's routine host waits for it
        RoutineSupport::StartSupportRoutine(this, CorRaise(engine::Ref<CustomText>(this), false));
}

void CustomText::OnEnable() {
    StartCoroutine(CorRaise(engine::Ref<CustomText>(this), true));
}

// Static, with a reference in place of `this`, because the text may be destroyed during the wait;
// then nothing is raised.
engine::Routine CustomText::CorRaise(engine::Ref<CustomText> self, bool endOfFrame) {
    if (endOfFrame)
        co_await engine::WaitForEndOfFrame();
    else
        co_await engine::WaitForSeconds(0.1f);
    if (self) self->TextChanged.Invoke();
}

}  // namespace game
