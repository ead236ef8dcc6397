#pragma once
// A capsule moved by sweeps rather than forces: `Move` slides it along what it meets, climbs
// steps up to `stepOffset`, and reports where it touched.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class CharacterController : public Collider {
public:
    bool ReceivesContacts() const override { return false; }
    /// Moves by `motion`; returns `CollisionFlags` bits (Sides, Above, Below).
    int Move(const Vector3& motion);
    /// Whether the last move ended touching ground (something below).
    bool IsGrounded() const { return (_flags & CollisionFlags::Below) != 0; }
    int Flags() const { return _flags; }
    /// Displacement of the last move divided by the frame time.
    const Vector3& Velocity() const { return _velocity; }

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    float StepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset) { _stepOffset = offset; }
    /// Steepest walkable slope, degrees.
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width; }

    static void Reflect(TypeBuilder<CharacterController>& t);

protected:
    btCollisionShape* CreateShape(const Vector3& scale, std::string& fault) const override;
    bool StandsAlone() const override { return true; }

private:
    friend struct PhysicsWorldImpl;
    // The last move that ended pressed onto ground without moving. Until the capsule moves or tilts,
    // that ground moves or the world's make-up changes, another downward press ends the same way, so
    // it needs no sweep (ground probes press every frame; turning on the spot keeps the capsule).
    struct Rest {
        const Collider* ground = nullptr;
        uint64_t groundVersion = 0;
        uint64_t epoch = 0;
        Vector3 position{0};
        Vector3 axis{0};
    };
    float _radius = 0.5f;
    float _height = 2.0f;
    float _stepOffset = 0.3f;
    float _slopeLimit = 45;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.001f;
    int _flags = CollisionFlags::None;
    Vector3 _velocity{0};
    Rest _rest;
};

}  // namespace engine
