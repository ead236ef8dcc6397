// Two showcase motions: Oscillator moves its object in a sine or a circle about where it started and spins
// it; LineWave bends a LineRenderer between two points into a travelling wave pinned at both ends.
#include "engine/render/Oscillator.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Both components compute positions from the game clock on each Update instead of adding up steps,
// so the motion does not drift with frame rate. Oscillator measures from the place and time stored
// in Start; LineWave keeps no state and rewrites the points of the LineRenderer on its own object.
constexpr float kTwoPi = 6.28318530718f;
}

void Oscillator::Reflect(TypeBuilder<Oscillator>& t) {
    t.Field("_amplitude", &Oscillator::_amplitude)
        .Field("_frequency", &Oscillator::_frequency)
        .Field("_phase", &Oscillator::_phase)
        .Field("_circle", &Oscillator::_circle)
        .Field("_spin", &Oscillator::_spin);
}

void Oscillator::Start() {
    _origin = transform()->LocalPosition();
    _startTime = Time::GameTimeExact();
}

void Oscillator::Update() {
    // The start time is subtracted before narrowing to float, so a long-running clock costs less
    // precision. Phase counts in turns: 0.25 gives a = pi/2, where the sine is at its peak.
    const float a = kTwoPi * (_frequency * static_cast<float>(Time::GameTimeExact() - _startTime) + _phase);
    const Vector3 offset = _circle ? Vector3(std::cos(a) * _amplitude.x, std::sin(a) * _amplitude.y, 0)
                                   : _amplitude * std::sin(a);
    transform()->SetLocalPosition(_origin + offset);
    if (_spin != Vector3(0)) transform()->Rotate(_spin * Time::DeltaTime());
}

void LineWave::Reflect(TypeBuilder<LineWave>& t) {
    t.Field("_from", &LineWave::_from)
        .Field("_to", &LineWave::_to)
        .Field("_points", &LineWave::_points)
        .Field("_height", &LineWave::_height)
        .Field("_waves", &LineWave::_waves)
        .Field("_speed", &LineWave::_speed);
}

void LineWave::Update() {
    LineRenderer* line = GetComponent<LineRenderer>();
    // Two points are the minimum, since u divides by _points - 1.
    if (!line || _points < 2) return;
    const float time = Time::GameTime();
    line->SetPositionCount(_points);
    for (int i = 0; i < _points; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(_points - 1);
        // The second sine is the envelope: 0 at u = 0, 1 at the middle and about 0 at u = 1. A
        // positive _speed moves the crests toward _to.
        const float bend = std::sin(kTwoPi * (u * _waves - time * _speed)) * std::sin(u * kTwoPi * 0.5f);
        line->SetPosition(i, _from + (_to - _from) * u + Vector3(0, _height * bend, 0));
    }
}

}  // namespace engine
