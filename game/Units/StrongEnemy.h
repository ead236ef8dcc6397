#pragma once
// The enemy and boss: loses health only to the hero's body parts and to objects that hurt enemies,
// at most once per hit cooldown. A blow it survives stuns it; the one that kills it throws the struck
// part away, turns its body into a ragdoll and tells its graph.
#include <typeindex>

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "game/Ragdoll/PrettyRagdollPusher.h"
#include "game/Units/Enemy.h"
#include "game/Units/ISequenceElement.h"

namespace game {

class StrongEnemy : public Enemy, public ISequenceElement {
public:
    /// Raised by BalanceIsLost().
    UnitDieHandler BalancelIsLost;

    void Hit(const HitData& hitData) override;
    /// Health drops to 0 without GetDamage and the cooldown clears: the next accepted blow kills.
    void BalanceIsLost();
    /// The enemy's animator (null when it has none).
    engine::Animator* GetAnimator() const { return _animator.Get(); }

    void Init(ISequenceObserver* observer) override;
    engine::Transform* GetTransfrom() override { return transform(); }
    std::type_index GetType() const override { return typeid(*this); }

    static void Reflect(engine::TypeBuilder<StrongEnemy>& t) {
        t.Base<Enemy>()
            .Field("_hitForce", &StrongEnemy::_hitForce)
            .Field("_hitDelay", &StrongEnemy::_hitDelay)
            .Field("_animator", &StrongEnemy::_animator)
            .Field("_ragdollPusher", &StrongEnemy::_ragdollPusher);
    }

protected:
    void Awake() override;

private:
    float _hitForce = 1;
    float _hitDelay = 0.5f;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<PrettyRagdollPusher> _ragdollPusher;
    bool _isPlayerHited = false;
    bool _hasBalanceIsLost = false;  // the graph has the "BalanceIsLost" parameter
    float _timeNextHit = 0;
    ISequenceObserver* _sequenceObserver = nullptr;
    engine::Ref<engine::Object> _sequenceObserverLife;  // set when the observer is an engine object
};

}  // namespace game
