#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

/// The electric spark that runs between tesla coils: particles and a collider, switched together.
class Spark : public engine::Component {
public:
    /// Moves toward `point` by at most `step`; true while still farther than 0.1 from it.
    bool MoveAt(const engine::Vector3& point, float step);
    void SetPosition(const engine::Vector3& point);
    /// Plays or stops the particles and switches the collider with them.
    void SetActive(bool on);
    /// Whether the collider is on.
    bool IsOn() const;

    static void Reflect(engine::TypeBuilder<Spark>&) {}

protected:
    void Awake() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<engine::Collider> _collider;
};

}  // namespace game
