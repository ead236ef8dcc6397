#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"

namespace game {

class Unit;

/// Marks a unit's damage with puffs near a damage point, at most one per delay, and outlives its
/// unit by 2 seconds.
class DamageVisualizer : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<DamageVisualizer>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUnitDamaged(float health);
    void OnUnitDie(Unit* unit);
    engine::Routine CorFollow();
    engine::Routine CorDestroy();

    engine::Ref<Unit> _unit;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::Transform> _damagePoint;
    bool _isPlayer = false;
    float _damageDelay = 0.5f;
    engine::Vector3 _effectBias{0};
    float _timeNextDamage = 0;
    float _pastHealth = 1000;
    float _currentHealth = 1000;
};

}  // namespace game
