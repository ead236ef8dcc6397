#pragma once
// The interface subsystem: each frame, after the animators and tweens, it fits the canvases to the
// screen, runs the layout groups and writes element positions, then dispatches the primary pointer;
// when a GL context is live it draws the canvases after the 3D pass.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class UiRenderer;
class GameObject;

class UiSystem final : public Subsystem {
public:
    UiSystem();
    ~UiSystem() override;

    /// The current runtime's interface subsystem, added on first use when none was installed.
    static UiSystem& Get();
    static UiSystem* Find();

    void BeginFrame() override;
    void AfterLateUpdate() override;
    void Render() override;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    /// Root canvases in draw order (sorting order, then creation).
    std::vector<Canvas*> SortedCanvases() const;

    /// One layout pass now (scripts that read rectangles right after building an interface).
    void Layout();
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) const;
    EventSystem& Events() { return _events; }

    /// World-space canvases need the main camera's view-projection; the renderer provides it.
    void SetWorldViewProjection(std::function<bool(Matrix4&)> provider) {
        _worldViewProjection = std::move(provider);
    }
    /// Draws now (the visual tests call it with their own context).
    void Draw(int width, int height);

private:
    void LayoutNode(GameObject& go);
    void RaycastNode(GameObject& go, const Vector2& p, int order, int& depth,
                     std::vector<RaycastResult>& out) const;

    std::vector<Canvas*> _canvases;
    EventSystem _events;
    std::unique_ptr<UiRenderer> _renderer;
    std::function<bool(Matrix4&)> _worldViewProjection;
};

}  // namespace engine
