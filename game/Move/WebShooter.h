#pragma once
#include <functional>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Inputs/InputData.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/JointConnectDetector.h"
#include "game/Move/LimbConnectionController.h"

namespace game {

class InputPanel;
class Unit;

/// A hero's anchor and trigger: a separate object the hero hangs from by one of its limbs, which
/// fires the hero's webs on the input panel's touches.
class WebShooter : public engine::Component {
public:
    /// Set when the component is destroyed.
    bool IsDestroyed = false;

    /// Called by the hero when it is created: remembers it and lets go of the web when it dies.
    /// `Hero` is the hero unit type: it has `Died` (an event of `Unit*`) and `IsAlive()`.
    template <class Hero>
    void Init(Hero* hero);
    /// The hanging distance of every limb.
    void SetDistance(float distance);
    /// Lets go of the web.
    void Disconnect();
    /// Whether a web holds.
    bool IsConnected() const;
    /// The anchor's connect joint (its `Attached` tells each stuck web).
    game::ConnectJoint* ConnectJoint() const { return _connectJoint.Get(); }
    LimbConnectionController* LimbConnections() const { return _limbConnectionController.Get(); }
    /// The limb of the latest shot.
    LimbConnection* ConnectedLimb() const { return _connectedLimb.Get(); }
    /// The owning hero (null before `Init` or once it is gone).
    engine::Component* PlayerController() const { return _playerController.Get(); }
    /// Whether the owning hero is alive (true when no hero was given: a bare anchor still shoots).
    bool IsOwnerAlive() const;

    int IgnoreRaycast() const { return _ignoreRaycast; }
    void SetIgnoreRaycast(int mask) { _ignoreRaycast = mask; }

    static void Reflect(engine::TypeBuilder<WebShooter>& t);

protected:
    WebShooter() = default;  // a scene uses one of the concrete shooters
    void Awake() override;
    void Start() override;
    virtual void OnTap(const InputData& /*inputData*/) {}
    virtual void OnHold(const InputData& /*inputData*/) {}
    virtual void OnTapUp(const InputData& /*inputData*/) {}
    void OnDestroy() override;
    virtual void OnLevelFinish();
    virtual void OnUnitDie(Unit* unit);

    int _ignoreRaycast = 0;
    engine::Ref<game::ConnectJoint> _connectJoint;
    engine::Ref<LimbConnectionController> _limbConnectionController;
    engine::Ref<LimbConnection> _connectedLimb;
    engine::Ref<engine::Component> _playerController;
    engine::Ref<JointConnectDetector> _jointConnectDetector;

private:
    void UnsubscribeHero();

    std::function<bool()> _isHeroAlive;
    std::function<void()> _unsubscribeHero;
    engine::Ref<InputPanel> _inputPanel;  // whose touches we listen to
    engine::Ref<engine::Component> _levelOwner;
    engine::Event<>* _levelWin = nullptr;
    engine::Event<>* _levelFeild = nullptr;
};

template <class Hero>
void WebShooter::Init(Hero* hero) {
    UnsubscribeHero();
    _playerController = hero;
    if (!hero) return;
    const engine::Ref<engine::Component> life(hero);
    hero->Died.Subscribe(this, &WebShooter::OnUnitDie);
    _isHeroAlive = [hero, life] { return life && hero->IsAlive(); };
    _unsubscribeHero = [this, hero, life] {
        if (life) hero->Died.Unsubscribe(this, &WebShooter::OnUnitDie);
    };
}

}  // namespace game
