#pragma once
// Counts the enemies that die during play ("x3"). Only enemies present when the counter was created
// count, and nothing counts once the level is over.
#include <vector>

#include "game/Interface/InterfaceElement.h"

namespace engine {
class Text;
}

namespace game {

class Enemy;
class Unit;

class KillCounter : public InterfaceElement {
public:
    int KillsCount() const { return _killsCount; }
    void OnLevelWin() override { Stop(); }
    void OnLevelFeild() override { Stop(); }
    static void Reflect(engine::TypeBuilder<KillCounter>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnEnemyDied(Unit* unit);
    void Stop();
    void Write();
    void OnPauseOn();
    void OnPauseOff() { Trigger("Show"); }

    engine::Ref<engine::Text> _textCounter;
    std::vector<engine::Ref<Enemy>> _enemies;
    int _killsCount = 0;
};

}  // namespace game
