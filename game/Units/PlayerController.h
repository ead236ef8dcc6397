#pragma once
// The hero: a ragdoll from its first frame, hanging on its web. It loses each blow's damage, heals
// after a pause, and can steer its body toward a held finger while its web holds.
#include "engine/content/ReflectFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "game/Inputs/InputData.h"
#include "game/Skins/SkinType.h"
#include "game/Units/Unit.h"

namespace game {

class InputPanel;
class WebShooter;

class PlayerController : public Unit {
public:
    void Hit(const HitData& hitData) override;
    /// Stops healing, then dies.
    void Kill() override;
    /// Pushes every body part with `direction` as a force.
    void Push(const engine::Vector3& direction);
    /// Lets go of the web.
    void ShotDown();
    /// Steering while the finger is held (raised once per physics step): pushes the body toward the
    /// finger when alive, hanging on the web and allowed to steer.
    void OnHoldTap(const InputData& inputData);

    /// World position of the hips.
    engine::Vector3 Position() const;
    engine::Transform* Hips() const { return _hips.Get(); }
    engine::Transform* Head() const { return _head.Get(); }
    game::WebShooter* WebShooter() const { return _webShooter.Get(); }
    /// The hero's look.
    game::SkinType SkinType() const { return _skinType; }

    static void Reflect(engine::TypeBuilder<PlayerController>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CorHill();

    engine::Ref<engine::Transform> _head;
    engine::Ref<engine::Transform> _hips;
    engine::Ref<game::WebShooter> _webShooter;
    engine::Ref<InputPanel> _inputPanel;  // whose HoldTap we listen to
    game::SkinType _skinType = game::SkinType::DefaultHero;
    bool _amIRotate = true;
    float _pushForce = 1;
    float _hillDelay = 2;
    float _hillSpeed = 1;
};

}  // namespace game
