#pragma once
// A looping motion for showcases and effect previews: moves its object around its starting point
// (a sine along `_amplitude`, or a circle when `_circle` is on) and spins it at `_spin` degrees per second.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Oscillator : public Component {
public:
    static void Reflect(TypeBuilder<Oscillator>& t);

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 _amplitude{0, 1, 0};  // sine: offset at the peak; circle: radius along x and y
    float _frequency = 0.5f;      // cycles per second
    float _phase = 0;             // cycles
    bool _circle = false;
    Vector3 _spin{0, 0, 0};  // degrees per second about the local axes
    Vector3 _origin{0};
    double _startTime = 0;
};

/// Bends a LineRenderer on the same object into a travelling wave between two points.
class LineWave : public Component {
public:
    static void Reflect(TypeBuilder<LineWave>& t);

protected:
    void Update() override;

private:
    Vector3 _from{-2, 0, 0};
    Vector3 _to{2, 0, 0};
    int _points = 24;
    float _height = 0.4f;
    float _waves = 1.5f;  // wave lengths between the ends
    float _speed = 1.0f;  // wave lengths per second
};

}  // namespace engine
