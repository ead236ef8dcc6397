#pragma once
// The boxing-glove puncher: after its start delay it punches out to its target, rests, pulls back to
// its default place, rests, and punches again. Only the punch out hurts, pushes and cuts the web.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MultiTrapDamager;

class GloveTrap : public engine::Component {
public:
    /// While punching out: throws the hero whose body part `other` is away from the glove and makes
    /// it let go of its web.
    void CheckMove(engine::GameObject* other);
    /// Whether the glove is on its way out.
    bool IsMoving() const { return _isMoving; }

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<GloveTrap>& t);

protected:
    void Awake() override;

private:
    engine::Routine CorPunch();
    /// One physics step toward `to`; true on arrival.
    bool StepToward(engine::Transform* to, float speed);

    float _startDelay = 0;
    float _activateDelay = 0;
    float _returnDelay = 0;
    float _damage = 0;
    float _force = 0;
    float _speed = 0;
    float _backSpeed = 0;
    engine::Ref<engine::Transform> _glove;
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Transform> _default;
    engine::Ref<MultiTrapDamager> _gloveTrapDamager;
    bool _isMoving = false;
};

}  // namespace game
