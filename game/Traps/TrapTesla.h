#pragma once
// Sparks running between tesla coils: the spark rests on every coil but the last, vanishes on
// reaching the last, and starts again from the first after the full-path delay.
#include <vector>

#include "engine/core/Ref.h"
#include "game/Traps/Trap.h"

namespace game {

class Spark;
class Tesla;
class TrapDamager;

class TrapTesla : public Trap {
public:
    /// Moves to the next coil, wrapping from the last to the first.
    void SetNextTesla();
    int CurrentTeslaNum() const { return _currentTeslaNum; }
    game::Spark* Spark() const { return _spark.Get(); }

    static void Reflect(engine::TypeBuilder<TrapTesla>& t);

protected:
    void Awake() override;

private:
    engine::Routine CorSpark();

    float _delay = 0;
    float _sparkSpeed = 0;
    float _fullPathDelay = 0;
    std::vector<engine::Ref<Tesla>> _teslas;
    engine::Ref<game::Spark> _spark;
    engine::Ref<TrapDamager> _trapDamager;
    engine::Ref<Tesla> _currentTesla;
    int _currentTeslaNum = 0;
};

}  // namespace game
