// The particle system's emission (rate and bursts, sphere or cone), its cycle clock (Play restarts a
// finished one-shot, Stop resets the bursts) and per-particle motion, size and colour over life,
// all stepped in game time from the system's own seeded random stream.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("_duration", &ParticleSystem::_duration)
        .Field("_loop", &ParticleSystem::_loop)
        .Field("_playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("_maxParticles", &ParticleSystem::_maxParticles)
        .Field("_rateOverTime", &ParticleSystem::_rateOverTime)
        .Field("_bursts", &ParticleSystem::_bursts)
        .Field("_startLifetime", &ParticleSystem::_startLifetime)
        .Field("_startSpeed", &ParticleSystem::_startSpeed)
        .Field("_startSize", &ParticleSystem::_startSize)
        .Field("_sizeOverLifetime", &ParticleSystem::_sizeOverLifetime)
        .Field("_startColor", &ParticleSystem::_startColor)
        .Field("_endColor", &ParticleSystem::_endColor)
        .Field("_startColors", &ParticleSystem::_startColors)
        .Field("_gravityModifier", &ParticleSystem::_gravityModifier)
        .Field("_shape", &ParticleSystem::_shape)
        .Field("_shapeRadius", &ParticleSystem::_shapeRadius)
        .Field("_shapeAngle", &ParticleSystem::_shapeAngle)
        .Field("_simulationSpace", &ParticleSystem::_simulationSpace)
        .Field("_additive", &ParticleSystem::_additive)
        .Field("_randomSeed", &ParticleSystem::_randomSeed)
        .Validate([](const ParticleSystem& p, std::vector<std::string>& faults) {
            // The negated comparisons also reject NaN, which a plain `_duration <= 0` would let
            // through.
            if (!(p._duration > 0)) faults.emplace_back("_duration must be greater than 0");
            if (p._maxParticles < 0) faults.emplace_back("_maxParticles must not be negative");
            if (!(p._rateOverTime >= 0)) faults.emplace_back("_rateOverTime must not be negative");
            if (!(p._startLifetime.x > 0 && p._startLifetime.y >= p._startLifetime.x))
                faults.emplace_back("_startLifetime must be [min, max] with 0 < min <= max");
            for (const ParticleBurst& b : p._bursts)
                if (b.count < 0 || b.cycles < 1 || !(b.interval > 0) || !(b.time >= 0))
                    faults.emplace_back("_bursts need time >= 0, count >= 0, cycles >= 1, interval > 0");
        });
}

void ParticleSystem::Awake() {
    // With a seed of 0 the stream starts from the instance id, so systems left at the default do
    // not all share one pattern.
    _random.Seed(_randomSeed != 0 ? static_cast<uint32_t>(_randomSeed)
                                  : static_cast<uint32_t>(InstanceId() * 2654435761u));
    ResetBursts();
    if (_playOnAwake) Play(false);
}

void ParticleSystem::SetRandomSeed(int seed) {
    _randomSeed = seed;
    _random.Seed(static_cast<uint32_t>(seed));
}

void ParticleSystem::Update() {
    Simulate(engine::Time::DeltaTime());
}

void ParticleSystem::ResetBursts() {
    _burstCyclesDone.assign(_bursts.size(), 0);
}

// Resumes in the middle of a cycle unless a one-shot has run out, which AdvanceClock marks by
// leaving `_time` at the duration with `_emitting` off. Children get `false` because this call
// already walks the whole list.
void ParticleSystem::Play(bool withChildren) {
    if (!_emitting && _time >= _duration) {
        // A finished one-shot system plays its cycle again.
        _time = 0;
        _emitDebt = 0;
        ResetBursts();
    }
    _playing = true;
    _emitting = true;
    if (_burstCyclesDone.size() != _bursts.size()) ResetBursts();
    if (withChildren)
        for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Play(false);
}

// Emission ends at once, but `_playing` stays on while particles live; Simulate turns it off when
// the last one dies.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    // A stopped system starts its cycle over on the next Play, bursts included.
    _emitting = false;
    _time = 0;
    _emitDebt = 0;
    ResetBursts();
    if (clear) _particles.clear();
    if (_particles.empty()) _playing = false;
    if (withChildren)
        for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    _particles.clear();
    if (!_emitting) _playing = false;
    if (withChildren)
        for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true))
            if (p != this) p->Clear(false);
}

// Marks the burst repeats before the new time as done. With time 0.5, interval 0.5 and 3 cycles,
// SetTime(1.0) counts only the one at 0.5, so the repeat at 1.0 still fires.
void ParticleSystem::SetTime(float seconds) {
    _time = std::max(0.0f, seconds);
    _emitDebt = 0;
    for (size_t i = 0; i < _bursts.size() && i < _burstCyclesDone.size(); ++i) {
        int done = 0;
        while (done < _bursts[i].cycles &&
               _bursts[i].time + static_cast<float>(done) * _bursts[i].interval < _time)
            ++done;
        _burstCyclesDone[i] = done;
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

// Adds one particle, or nothing once `_maxParticles` are alive. The order of the random draws is
// part of the result: moving or adding one changes what a given seed produces.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= _maxParticles) return;
    Particle p;
    Vector3 dir;
    Vector3 pos(0);
    switch (_shape) {
        case ParticleShape::Cone: {
            const Vector2 u = _random.InsideUnitCircle();
            pos = Vector3(u * _shapeRadius, 0);
            // The angle stops at 89 degrees because the tangent grows without bound toward 90. The
            // same disc point sets position and tilt, so particles born at the rim lean out most:
            // at 45 degrees a rim point (1, 0) heads along (0.71, 0, 0.71).
            const float spread = std::tan(std::clamp(_shapeAngle, 0.0f, 89.0f) * math::Deg2Rad);
            dir = glm::normalize(Vector3(u * spread, 1.0f));
            break;
        }
        case ParticleShape::Sphere:
        case ParticleShape::Point: {
            // A uniform z with a uniform angle around it spreads directions evenly over the
            // sphere; two uniform angles would crowd the poles.
            const float z = _random.Range(-1.0f, 1.0f), phi = _random.Range(0.0f, kTwoPi);
            const float r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = Vector3(r * std::cos(phi), r * std::sin(phi), z);
            // The cube root fills the volume evenly, since volume grows with the radius cubed: a
            // draw of 0.125 lands at half the radius. Point keeps the zero offset.
            if (_shape == ParticleShape::Sphere) pos = dir * (_shapeRadius * std::cbrt(_random.Value()));
            break;
        }
    }
    const float speed = _random.Range(_startSpeed.x, _startSpeed.y);
    // World particles are placed through the transform once, at birth, and no longer follow the
    // object; local ones stay relative to it and are transformed when drawn.
    if (_simulationSpace == SimulationSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(pos);
        p.velocity = t->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // The floor keeps the age / lifetime division in SizeOf and ColorOf away from zero.
    p.lifetime = std::max(1e-3f, _random.Range(_startLifetime.x, _startLifetime.y));
    p.size = _random.Range(_startSize.x, _startSize.y);
    p.color =
        _startColors.empty()
            ? _startColor
            : _startColors[static_cast<size_t>(_random.Range(0, static_cast<int>(_startColors.size()) - 1))];
    _particles.push_back(p);
}

// Splits the time at cycle ends, so a long step runs each cycle's rate and bursts in full. With
// duration 1 and the clock at 0.9, 0.3 seconds become a step of 0.1, a wrap, and a step of 0.2.
void ParticleSystem::AdvanceClock(float seconds) {
    const float duration = std::max(_duration, 1e-3f);
    while (seconds > 0 && _emitting) {
        const float step = std::min(seconds, duration - _time);
        const float t1 = _time + step;
        // The fraction carries over between steps: at rate 10 and steps of 0.016 the debt grows by
        // 0.16, reaches 1.12 on the seventh step, emits one particle and keeps 0.12.
        _emitDebt += _rateOverTime * step;
        const int owed = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(owed);
        Emit(owed);
        const bool cycleEnds = t1 >= duration;
        for (size_t i = 0; i < _bursts.size(); ++i) {
            const ParticleBurst& b = _bursts[i];
            int& done = _burstCyclesDone[i];
            while (done < b.cycles) {
                const float at = b.time + static_cast<float>(done) * b.interval;
                // A burst exactly at the step's end waits for the next step, except at the cycle's
                // end, where the clock wraps or stops and would never reach it. Repeats later than
                // the duration do not fire.
                if (!(at < t1 || (cycleEnds && at <= duration))) break;
                Emit(b.count);
                ++done;
            }
        }
        _time = t1;
        seconds -= step;
        if (cycleEnds) {
            if (_loop) {
                _time = 0;
                ResetBursts();
            } else {
                // Leaving the clock at the duration is what lets Play recognise a finished
                // one-shot.
                _emitting = false;
                _time = duration;
            }
        }
    }
}

// Ages and moves the living particles before emitting, so new ones keep age 0 and their birth
// position until the next step. Survivors are packed to the front in order. Zero, negative and NaN
// steps do nothing.
void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0)) return;
    Vector3 gravity(0, -kGravity * _gravityModifier, 0);
    // Local velocities are in the object's axes, so world-down gravity is turned into them and
    // particles still fall down when the object is tilted.
    if (_simulationSpace == SimulationSpace::Local) gravity = transform()->InverseTransformDirection(gravity);
    size_t kept = 0;
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        _particles[kept++] = p;
    }
    _particles.resize(kept);
    if (_emitting) AdvanceClock(seconds);
    if (!_emitting && _particles.empty()) _playing = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = math::Clamp01(p.age / p.lifetime);
    return p.size * (_sizeOverLifetime.x + (_sizeOverLifetime.y - _sizeOverLifetime.x) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    // Runs from 0 at birth to 1 at death. With `_startColors` only the alpha follows it; the tint
    // multiplies the result, so it applies to living particles too.
    const float t = math::Clamp01(p.age / p.lifetime);
    Color c = _startColors.empty()
                  ? math::Lerp(p.color, _endColor, t)
                  : Color(p.color.r, p.color.g, p.color.b, math::Lerp(p.color.a, _endColor.a, t));
    return Color(c.r * _tint.r, c.g * _tint.g, c.b * _tint.b, c.a * _tint.a);
}

}  // namespace engine
