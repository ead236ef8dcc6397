#pragma once
#include <vector>

#include <typeindex>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/HitSystem/DestroyHandler.h"
#include "game/Units/ISequenceElement.h"
#include "game/Units/Unit.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ISequenceObserver;
class PrisonElement;

/// The cage that holds the captive: a unit that loses health to hard hero impacts and falls apart
/// when its health runs out, which wins the level.
class Prison : public Unit, public ISequenceElement {
public:
    /// How long after an accepted impact the next one is ignored.
    static constexpr float kHitLock = 0.5f;

    /// Raised once, when the cage breaks (after its parts are loose, before it is destroyed).
    DestroyHandler Destroyed;

    void Init(ISequenceObserver* observer) override;
    engine::Transform* GetTransfrom() override;
    std::type_index GetType() const override { return typeid(*this); }

    /// A blow from a hit source: `CheckGetDamage(hitData.Damage)`, not held back by the impact lock.
    void Hit(const HitData& hitData) override;
    /// Takes `damage` (or the fixed damage) unless it is below the minimum; breaks the cage at 0.
    void CheckGetDamage(float damage);

    void OnCollisionEnter(const engine::Collision& collision) override;

    bool IsBroken() const { return _isBroken; }
    /// Game time before which hero impacts are ignored.
    float TimeNextHit() const { return _timeNextHit; }
    const std::vector<engine::Ref<PrisonElement>>& Elements() const { return _prisonElements; }

    static void Reflect(engine::TypeBuilder<Prison>& t);

protected:
    void Awake() override;

private:
    void Break();

    std::vector<engine::Ref<engine::GameObject>> _insideObjects;
    engine::Ref<engine::Collider> _foolr;
    engine::Ref<engine::Transform> _cell;
    float _minimalDamage = 0;
    bool _damageIsFixed = false;
    float _fixedDamage = 1;
    std::vector<engine::Ref<PrisonElement>> _prisonElements;
    float _timeNextHit = 2;
    ISequenceObserver* _sequenceObserver = nullptr;
    engine::Ref<engine::Object> _sequenceObserverLife;  // set when the observer is an engine object
    bool _isBroken = false;
};

}  // namespace game
