// The interface pass each frame: scale and fit every canvas, apply anchors and layout groups top down,
// route the pointer; raycasts walk screen canvases (masks clip, later canvases and elements win) and the
// draw puts world canvases through the main camera, screen canvases flat on top.
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSubsystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceModules.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

// The quoted string is the registered name and the pointer ties it to the member, so renaming the
// member alone leaves the name unchanged.
void Mask::Reflect(TypeBuilder<Mask>& t) {
    t.Field("showMaskGraphic", &Mask::_showMaskGraphic);
}

UiSystem::UiSystem() : _events(*this) {
    // The primary pointer comes from the input layer when there is one (a mouse is always present).
    _events.SetPointerSource([this]() {
        // Without an input subsystem, the pointer is whatever state was injected into the event
        // system.
        if (!InputSubsystem::Current()) return _events.Injected();
        PointerState s;
        s.present = true;
        s.pressed = Input::PointerPressed();
        s.position = Input::PointerPosition();
        return s;
    });
}
// Defaulted here because the header only forward-declares UiRenderer, and destroying the
// unique_ptr needs the complete type.
UiSystem::~UiSystem() = default;

namespace {

// The fallback for a runtime built by hand (see InterfaceModules.h).
[[maybe_unused]] const bool g_registered =
    RegisterInterfaceModule(InterfaceModule::Interface, [](Runtime& rt) {
        if (!rt.GetSubsystem<UiSystem>()) rt.AddSubsystem<UiSystem>();
    });

}  // namespace

// Installs the interface modules on the runtime when the first lookup finds nothing, then looks
// again. The second result is dereferenced unchecked, so it relies on the registration above
// having run.
UiSystem& UiSystem::Get() {
    Runtime& rt = Runtime::Get();
    if (auto* s = rt.GetSubsystem<UiSystem>()) return *s;
    InstallInterfaceModules(rt);
    return *rt.GetSubsystem<UiSystem>();
}

// Never creates anything: null means there is no current runtime, or it has no interface
// subsystem.
UiSystem* UiSystem::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<UiSystem>() : nullptr;
}

// Adding a canvas again keeps its first position, which decides ties in SortedCanvases.
void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}
void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(_canvases, canvas);
}

// Filters into a new vector and leaves _canvases in the order of adding. The sort is stable, so
// canvases A, B, C with sorting orders 1, 0, 0 come out as B, C, A.
std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : _canvases) {
        if (!IsAlive(c) || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        // A canvas under another canvas is part of that one.
        GameObject* parent = c->gameObject()->ParentObject();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return out;
}

void UiSystem::BeginFrame() {}

void UiSystem::AfterLateUpdate() {
    // Layout runs first so that the pointer is tested against this frame's rectangles.
    Layout();
    _events.Process();
}

void UiSystem::Layout() {
    const int w = ScreenMetrics::Width(), h = ScreenMetrics::Height();
    for (Canvas* c : SortedCanvases()) {
        // The scale is set before fitting, and the root is fitted before the walk below it. A
        // missing or disabled scaler leaves the canvas's factor as it was.
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
            c->SetScaleFactor(scaler->ScaleFactorFor(w, h));
        c->FitScreen(w, h);
        LayoutNode(*c->gameObject());
    }
}

void UiSystem::LayoutNode(GameObject& go) {
    // Parents come before children: the element places itself, its enabled groups arrange, and
    // only then do the children run their own ApplyLayout. Inactive subtrees are skipped.
    if (auto* rt = go.GetComponent<RectTransform>()) rt->ApplyLayout();
    for (auto* group : go.GetComponents<LayoutGroup>())
        if (group->Enabled()) group->Arrange();
    Transform* t = go.transform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (child->ActiveInHierarchy() && !child->IsDestroying()) LayoutNode(*child);
    }
}

std::vector<RaycastResult> UiSystem::RaycastAll(const Vector2& p) const {
    std::vector<RaycastResult> out;
    for (Canvas* c : SortedCanvases()) {
        // The point is in screen coordinates, so world canvases are left out.
        if (c->GetRenderMode() != RenderMode::ScreenSpaceOverlay) continue;
        int depth = 0;
        RaycastNode(*c->gameObject(), p, c->SortingOrder(), depth, out);
    }
    // Drawn last is on top: later canvases and later elements first.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // Hits given as (order, depth) of (0, 2), (0, 5) and (1, 1) come out as (1, 1), (0, 5),
        // (0, 2).
        if (a.canvasSortingOrder != b.canvasSortingOrder) return a.canvasSortingOrder > b.canvasSortingOrder;
        return a.depth > b.depth;
    });
    return out;
}

// The shared depth counter numbers elements parent first: root 1, its first child 2, that child's
// child 3, the root's second child 4. A later sibling thus outranks the whole subtree of an
// earlier one.
void UiSystem::RaycastNode(GameObject& go, const Vector2& p, int order, int& depth,
                           std::vector<RaycastResult>& out) const {
    if (!go.ActiveInHierarchy() || go.IsDestroying()) return;
    auto* rt = go.GetComponent<RectTransform>();
    // Returning here drops the whole subtree, not just the mask's own graphic. A mask without a
    // RectTransform clips nothing.
    if (auto* mask = go.GetComponent<Mask>(); mask && mask->Enabled() && rt && !rt->ContainsWorldPoint(p))
        return;
    ++depth;
    for (auto* g : go.GetComponents<Graphic>()) {
        if (!g->Enabled() || !g->RaycastTarget() || !rt) continue;
        const Vector2 local = rt->WorldToLocal(p);
        bool hit = rt->Rect().Contains(local);
        // The rectangle is the first test; an image can then still reject the point by its own
        // rule.
        if (hit)
            if (auto* img = dynamic_cast<Image*>(g)) hit = img->HitsLocalPoint(local);
        // The break keeps an object with several graphics down to one result.
        if (hit && CanvasGroup::RaycastsAllowed(&go)) {
            out.push_back({&go, order, depth});
            break;
        }
    }
    Transform* t = go.transform();
    for (int i = 0; i < t->ChildCount(); ++i)
        RaycastNode(*t->GetChild(i)->gameObject(), p, order, depth, out);
}

void UiSystem::Render() {
    // Without a live GL context nothing is drawn, while layout and events still run from
    // AfterLateUpdate.
    if (!RenderContext::GlReady()) return;
    Draw(ScreenMetrics::Width(), ScreenMetrics::Height());
}

void UiSystem::Draw(int width, int height) {
    // Created on the first draw rather than in the constructor, so a runtime that never draws
    // never builds a renderer.
    if (!_renderer) _renderer = std::make_unique<UiRenderer>();
    Matrix4 vp(1);
    bool haveWorld = _worldViewProjection && _worldViewProjection(vp);
    // The main camera is used only when no provider is set. A provider that returns false leaves
    // haveWorld false, so world canvases are skipped this frame and screen canvases are still
    // drawn.
    if (!_worldViewProjection)
        if (Camera* cam = RenderContext::MainCamera()) {
            vp = cam->ViewProjectionMatrix();
            haveWorld = true;
        }
    _renderer->Begin(width, height);
    for (Canvas* c : SortedCanvases()) {
        if (c->GetRenderMode() == RenderMode::WorldSpace) {
            if (haveWorld) _renderer->DrawCanvas(*c, &vp);
        } else {
            _renderer->DrawCanvas(*c, nullptr);
        }
    }
    _renderer->End();
}

}  // namespace engine
