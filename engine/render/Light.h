#pragma once
// The scene's sun: a directional light along its object's forward axis, with the sky and ground
// ambient colours the toon shading mixes in. The first enabled light is used.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
public:
    static void Reflect(TypeBuilder<Light>& t);

    /// The first enabled light in the loaded scenes, or null.
    static Light* Main();

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i; }
    const Color& AmbientSky() const { return _ambientSky; }
    const Color& AmbientGround() const { return _ambientGround; }
    const Color& RimColor() const { return _rimColor; }
    /// World direction the light travels in.
    Vector3 Direction() const;

private:
    Color _color{1.0f, 0.97f, 0.92f, 1};
    float _intensity = 1.0f;
    Color _ambientSky{0.62f, 0.68f, 0.80f, 1};
    Color _ambientGround{0.42f, 0.38f, 0.40f, 1};
    Color _rimColor{1.0f, 1.0f, 1.0f, 1};
};

}  // namespace engine
