#pragma once
// A unit's health bar: two filled images that follow the unit; the green one moves to the health
// fraction, the red one trails behind it after a pause.
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

namespace game {

class Unit;

class HPBar : public engine::Component {
public:
    /// Attaches the bar to `unit`: full at its maximum health, following its health and death.
    void Init(Unit* unit);
    /// The bar's target health (clamped to [0, maximum]); the green image starts moving to it.
    virtual void SetHealth(float health);

    /// Moves `image`'s fill by the fraction t (clamped to [0, 1]) of the way to `target`; true once it
    /// is within 0.1 percent of it. An empty image counts as arrived.
    static bool MoveRaw(engine::Image* image, float target, float t);

    float CurrentHealth() const { return _currentHealth; }
    float MaxHealth() const { return _maxHealth; }
    engine::Image* GreenRaw() const { return _greenRaw.Get(); }
    engine::Image* RedRaw() const { return _redRaw.Get(); }

    static void Reflect(engine::TypeBuilder<HPBar>& t) {
        t.Field("_greenRaw", &HPBar::_greenRaw)
            .Field("_redRaw", &HPBar::_redRaw)
            .Field("_greenRawSpeed", &HPBar::_greenRawSpeed)
            .Field("_redRawSpeed", &HPBar::_redRawSpeed)
            .Field("_redRawDelay", &HPBar::_redRawDelay);
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The health fraction of `health`, 0 for a unit without maximum health.
    float Fraction(float health) const;
    engine::Routine CorGreenFollow(float speed);
    engine::Routine CorRedFollow(float delay, float speed);

    engine::Ref<engine::Image> _greenRaw;
    engine::Ref<engine::Image> _redRaw;
    float _greenRawSpeed = 2;
    float _redRawSpeed = 1;
    float _redRawDelay = 0.5f;
    engine::Ref<Unit> _unit;
    float _maxHealth = 0;
    float _currentHealth = 0;
    float _healthPercent = 0;

private:
    void OnUnitDie(Unit* unit);
};

}  // namespace game
