#pragma once
// A case's banknote prize: a drawn amount, rounded down to tens, paid with the finish reward while a
// level is being played or at once otherwise.
#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Skins/ICaseReward.h"

namespace engine {
class Animator;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class GameSettings;

class BanknoteReward : public engine::Component, public ICaseReward {
public:
    void Kill() override;
    void Open() override;
    void Init(engine::Transform* parent) override;
    int Amount() const { return _amount; }

    static void Reflect(engine::TypeBuilder<BanknoteReward>& t);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> _rewardCountText;
    engine::Asset<GameSettings> _gameSettings;
    engine::Ref<engine::Animator> _animator;
    int _amount = 0;
};

}  // namespace game
