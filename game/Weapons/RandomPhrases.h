#pragma once
// The hero's speech bubble: it follows the head and, after a random silence, shows one of the lines
// of the hero's skin card for a while, over and over, until the hero dies.
#include <string>
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class PlayerController;
class Unit;

class RandomPhrases : public engine::Component {
public:
    /// Starts talking for `player` when its skin's card has lines; nothing without a card manager.
    void Init(PlayerController* player);
    /// Whether the bubble talks (Init found lines).
    bool Talking() const { return _player.Get() != nullptr; }

    static void Reflect(engine::TypeBuilder<RandomPhrases>& t);

protected:
    void OnDestroy() override;

private:
    engine::Routine CorTalk();
    engine::Routine CorFollow();
    void OnPlayerDied(Unit* unit);

    float _minDelay = 4;
    float _maxDelay = 8;
    float _hideDelay = 2;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Animator> _animator;

    engine::Ref<PlayerController> _player;
    engine::Ref<engine::Transform> _target;
    std::vector<std::string> _phrases;
};

}  // namespace game
