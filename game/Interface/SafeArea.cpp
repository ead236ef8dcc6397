/*
 * Turns the safe rectangle from screen units into anchor fractions in Awake.
 */
#include "game/Interface/SafeArea.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"

namespace game {

void SafeArea::Awake() {
    auto* rect = GetComponent<engine::RectTransform>();
    const float w = static_cast<float>(engine::ScreenMetrics::Width());
    const float h = static_cast<float>(engine::ScreenMetrics::Height());
    if (!rect || w <= 0 || h <= 0) return;
    const engine::UiRect safe = engine::ScreenMetrics::SafeArea();
    // On a 1000 by 2000 screen, a safe area at y 100 and 1800 high gives vertical anchors 0.05 and
    // 0.95.
    rect->SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

}  // namespace game
