#pragma once
// Short-lived sprites: emitted by rate and in bursts from a sphere or cone, moved by speed and gravity,
// sized and coloured over their life. Simulated in game time (it pauses with the time scale), in
// headless runs too, from a seeded random stream, so the same run gives the same particles.
#include <cstdint>
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

enum class ParticleShape { Sphere = 0, Cone = 1, Point = 2 };
enum class SimulationSpace { Local = 0, World = 1 };

/// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    static void Reflect(TypeBuilder<ParticleBurst>& t);
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
};

class ParticleSystem : public Component {
public:
    static void Reflect(TypeBuilder<ParticleSystem>& t);

    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    /// Starts (or resumes) emitting from the current time; with `withChildren` the systems below too.
    void Play(bool withChildren = true);
    /// Stops emitting; living particles play out (or vanish too with `clear`).
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every living particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once (even when stopped).
    void Emit(int count);
    /// Playing: emitting, or its particles still alive after the emission ended.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    /// Playing or has living particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    /// Seconds into the current cycle.
    float GetTime() const { return _time; }
    /// Moves the cycle clock; bursts at or after `seconds` fire again.
    void SetTime(float seconds);
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    /// Advances the simulation by `seconds` (the frame update does this with the scaled delta).
    void Simulate(float seconds);

    float Duration() const { return _duration; }
    void SetDuration(float d) { _duration = d; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int n) { _maxParticles = n; }
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float rate) { _rateOverTime = rate; }
    std::vector<ParticleBurst>& Bursts() { return _bursts; }
    void SetLifetime(float min, float max) { _startLifetime = {min, max}; }
    void SetSpeed(float min, float max) { _startSpeed = {min, max}; }
    void SetSize(float min, float max) { _startSize = {min, max}; }
    /// Size multiplier at birth (x) and at death (y).
    void SetSizeOverLifetime(float birth, float death) { _sizeOverLifetime = {birth, death}; }
    void SetColors(const Color& start, const Color& end) {
        _startColor = start;
        _endColor = end;
    }
    const Color& StartColor() const { return _startColor; }
    const Color& EndColor() const { return _endColor; }
    void SetGravityModifier(float g) { _gravityModifier = g; }
    void SetShape(ParticleShape shape, float radius, float coneAngle = 25.0f) {
        _shape = shape;
        _shapeRadius = radius;
        _shapeAngle = coneAngle;
    }
    SimulationSpace Space() const { return _simulationSpace; }
    void SetSpace(SimulationSpace space) { _simulationSpace = space; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    /// Additive blending (glows) instead of alpha blending.
    bool Additive() const { return _additive; }
    void SetAdditive(bool on) { _additive = on; }
    /// Restarts the random stream from `seed` (the same seed gives the same particles).
    void SetRandomSeed(int seed);

    /// Multiplies every particle's colour (a renderer's material, an effect's random tint).
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }

    /// Size and colour of a particle at its current age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    void AdvanceClock(float seconds);
    void ResetBursts();

    float _duration = 5.0f;
    bool _loop = true;
    bool _playOnAwake = true;
    int _maxParticles = 1000;
    float _rateOverTime = 10.0f;
    std::vector<ParticleBurst> _bursts;
    Vector2 _startLifetime{1.0f, 1.0f};
    Vector2 _startSpeed{2.0f, 2.0f};
    Vector2 _startSize{0.3f, 0.3f};
    Vector2 _sizeOverLifetime{1.0f, 1.0f};
    Color _startColor{1, 1, 1, 1};
    Color _endColor{1, 1, 1, 0};
    // When given, each particle starts with a random one of these and keeps its hue; only the alpha
    // then moves toward _endColor's (confetti). Otherwise the colour moves from _startColor to _endColor.
    std::vector<Color> _startColors;
    float _gravityModifier = 0;
    ParticleShape _shape = ParticleShape::Cone;
    float _shapeRadius = 0.2f;
    float _shapeAngle = 25.0f;
    SimulationSpace _simulationSpace = SimulationSpace::Local;
    bool _additive = false;
    int _randomSeed = 0;  // 0: derived from the object's creation order
    Color _tint{1, 1, 1, 1};

    std::vector<Particle> _particles;
    std::vector<int> _burstCyclesDone;
    RandomSource _random;
    float _time = 0;
    float _emitDebt = 0;  // fractional particles owed by the rate
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace engine
