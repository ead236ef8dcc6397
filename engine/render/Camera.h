#pragma once
// The view into the scene: perspective or orthographic projection, background, and the conversions
// between screen pixels (origin bottom-left) and world space.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class Camera : public Component {
public:
    static void Reflect(TypeBuilder<Camera>& t);

    /// The enabled camera tagged "MainCamera"; failing that the first enabled camera; else null.
    static Camera* Main();

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Vertical field of view in degrees (perspective).
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// Half the view's height in world units (orthographic).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float d) { _nearClipPlane = d; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float d) { _farClipPlane = d; }
    /// Clear colour (the top of the background when the gradient is on).
    const Color& BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    /// Bottom colour of the vertical background gradient.
    const Color& BackgroundColorBottom() const { return _backgroundColorBottom; }
    void SetBackgroundColorBottom(const Color& c) { _backgroundColorBottom = c; }
    bool GradientBackground() const { return _gradientBackground; }
    void SetGradientBackground(bool on) { _gradientBackground = on; }

    /// Pixel size of the screen this camera draws to (RenderContext's).
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    /// World to camera space (camera looks along +z, y up; left-handed like the world).
    Matrix4 WorldToCameraMatrix() const;
    /// Camera space to clip space (GL conventions, depth -1..1).
    Matrix4 ProjectionMatrix() const;
    Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    /// The ray from the near plane through a screen point (pixels, origin bottom-left; z ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const { return ScreenPointToRay(Vector3(screen, 0)); }
    /// Screen pixels (origin bottom-left) of a world point; z is its depth in front of the camera in world
    /// units (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// The world point at screen pixel (x, y) and depth z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

private:
    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    Color _backgroundColor{0.62f, 0.80f, 0.95f, 1};
    Color _backgroundColorBottom{0.95f, 0.88f, 0.80f, 1};
    bool _gradientBackground = false;
};

}  // namespace engine
