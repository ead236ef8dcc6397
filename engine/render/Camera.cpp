// The camera's fields, view (scale ignored) and projection matrices and the screen/world conversions.
// `Main` is the enabled camera tagged "MainCamera" (else the first enabled one); the tagged answer is kept
// while it stays alive, enabled, active and tagged, since game code asks many times a frame.
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("_orthographic", &Camera::_orthographic)
        .Field("_fieldOfView", &Camera::_fieldOfView)
        .Field("_orthographicSize", &Camera::_orthographicSize)
        .Field("_nearClipPlane", &Camera::_nearClipPlane)
        .Field("_farClipPlane", &Camera::_farClipPlane)
        .Field("_backgroundColor", &Camera::_backgroundColor)
        .Field("_backgroundColorBottom", &Camera::_backgroundColorBottom)
        .Field("_gradientBackground", &Camera::_gradientBackground)
        .Validate([](const Camera& c, std::vector<std::string>& faults) {
            // The negated comparisons also reject NaN, which a plain "out of range" test would let
            // through.
            if (!(c._fieldOfView > 0 && c._fieldOfView < 180))
                faults.emplace_back("_fieldOfView must be in (0, 180)");
            if (!(c._nearClipPlane > 0)) faults.emplace_back("_nearClipPlane must be greater than 0");
            if (!(c._farClipPlane > c._nearClipPlane))
                faults.emplace_back("_farClipPlane must be greater than _nearClipPlane");
            if (!(c._orthographicSize > 0)) faults.emplace_back("_orthographicSize must be greater than 0");
        });
}

Camera* Camera::Main() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    // Game code asks for the main camera many times a frame; a search walks every object. The last
    // tagged answer stands while it is still alive, enabled, active and tagged, in the same runtime.
    static Ref<Camera> cached;
    static const Runtime* cachedIn = nullptr;
    if (cachedIn == rt && cached) {
        Camera* c = cached.Get();
        if (c->IsActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    }
    // Cleared before the search, so a search that finds no tagged camera leaves no stale answer.
    cached = Ref<Camera>();
    cachedIn = nullptr;
    Camera* first = nullptr;
    for (Camera* c : rt->FindObjectsOfType<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->CompareTag("MainCamera")) {
            cached = Ref<Camera>(c);
            cachedIn = rt;
            return c;
        }
        // The untagged fallback is not cached, so a camera tagged later is found on the next call.
        if (!first) first = c;
    }
    return first;
}

int Camera::PixelWidth() const {
    return RenderContext::ScreenWidth();
}
int Camera::PixelHeight() const {
    return RenderContext::ScreenHeight();
}
float Camera::Aspect() const {
    const int h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4 Camera::WorldToCameraMatrix() const {
    // Scale is ignored: a camera's view is its position and rotation only.
    const Transform* t = transform();
    // In this rigid transform's inverse, an unrotated camera at z = -10 sees the world origin at z
    // = 10.
    Matrix4 camToWorld = glm::translate(Matrix4(1), t->Position()) * glm::mat4_cast(t->Rotation());
    return glm::inverse(camToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (_orthographic) {
        // At 540x960 the aspect is 0.5625, so a size of 5 gives a half-width of 2.8125.
        const float h = _orthographicSize, w = _orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, _nearClipPlane, _farClipPlane);
    }
    return glm::perspectiveLH_NO(_fieldOfView * math::Deg2Rad, aspect, _nearClipPlane, _farClipPlane);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint(Vector3(screen.x, screen.y, _nearClipPlane));
    Ray ray;
    ray.origin = nearPoint;
    if (_orthographic) {
        // Orthographic rays are parallel, so the pixel moves only the origin.
        ray.direction = math::SafeNormalize(transform()->Rotation() * math::Forward);
    } else {
        // Two points on the same pixel, one unit apart in depth, give the perspective direction.
        const Vector3 farPoint = ScreenToWorldPoint(Vector3(screen.x, screen.y, _nearClipPlane + 1.0f));
        ray.direction = math::SafeNormalize(farPoint - nearPoint);
    }
    return ray;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1);
    Vector4 clip = ProjectionMatrix() * view;
    // A point on the camera plane has no screen position; keep the numbers finite.
    if (std::abs(clip.w) < 1e-12f) clip.w = clip.w < 0 ? -1e-12f : 1e-12f;
    const float nx = clip.x / clip.w, ny = clip.y / clip.w;
    // Returns view depth rather than clip depth, so ScreenToWorldPoint can take the result back.
    return Vector3((nx * 0.5f + 0.5f) * static_cast<float>(PixelWidth()),
                   (ny * 0.5f + 0.5f) * static_cast<float>(PixelHeight()), view.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // On a 540-pixel width, x = 270 maps to 0 and x = 540 to 1. The minimum of 1 avoids dividing
    // by zero.
    const float nx = screen.x / static_cast<float>(std::max(1, PixelWidth())) * 2.0f - 1.0f;
    const float ny = screen.y / static_cast<float>(std::max(1, PixelHeight())) * 2.0f - 1.0f;
    Vector3 view;
    if (_orthographic) {
        const float h = _orthographicSize, w = _orthographicSize * Aspect();
        view = Vector3(nx * w, ny * h, screen.z);
    } else {
        // Half the view's height at depth z is tanHalf * z: about 5.77 at depth 10 with a
        // 60-degree field.
        const float tanHalf = std::tan(_fieldOfView * math::Deg2Rad * 0.5f);
        view = Vector3(nx * tanHalf * Aspect() * screen.z, ny * tanHalf * screen.z, screen.z);
    }
    const Transform* t = transform();
    return t->Position() + t->Rotation() * view;
}

}  // namespace engine
