// Joins a canvas to the interface subsystem on enable, sized at once so its children's first placement
// fits; a screen canvas is kept centred on the screen at its scale factor, unrotated, covering it fully.
#include "engine/ui/Canvas.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::_renderMode).Field("sortingOrder", &Canvas::_sortingOrder);
}

void Canvas::OnEnable() {
    UiSystem::Get().AddCanvas(this);
    // Sized before its children wake, so their first placement already fits the screen.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        SetScaleFactor(scaler->ScaleFactorFor(ScreenMetrics::Width(), ScreenMetrics::Height()));
    FitScreen(ScreenMetrics::Width(), ScreenMetrics::Height());
}
void Canvas::OnDisable() {
    // Find can return null, and then there is no list to leave.
    if (auto* s = UiSystem::Find()) s->RemoveCanvas(this);
}

void Canvas::FitScreen(int width, int height) {
    if (_renderMode != RenderMode::ScreenSpaceOverlay) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    const float s = _scaleFactor;
    // Size in canvas units times the scale covers the screen: 1080 pixels at scale 2 make 540
    // units.
    rt->SetDrivenSize({width / s, height / s});
    rt->SetPivot({0.5f, 0.5f});
    Transform* t = transform();
    // With a centred pivot, this puts the lower-left corner at the origin.
    const Vector3 pos(width * 0.5f, height * 0.5f, 0);
    if (t->LocalPosition() != pos) t->SetLocalPosition(pos);
    if (t->LocalScale() != Vector3(s, s, s)) t->SetLocalScale(Vector3(s, s, s));
    if (t->LocalRotation() != Quaternion(1, 0, 0, 0)) t->SetLocalRotation(Quaternion(1, 0, 0, 0));
}

}  // namespace engine
