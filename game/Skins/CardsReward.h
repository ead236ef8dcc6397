#pragma once
// The reward screen's cards after a won level: a few locked skins each get a drop of cards, shown one
// after another beside the level's banknote reward. Owns its card views but neither orders nor
// selects them, so the shop operations are refused.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Skins/ShopBase.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class FinishSkinPanel;
class GameSettings;
struct SkinCard;

class CardsReward : public ShopBase {
public:
    /// Not supported here (nothing calls it): throws.
    void UpdateShop(bool fullUpdate) override;
    void SetChoosen(SkinPanelBase* choosenSkinPanel) override;

    /// Called by the reward panel as it comes in after a win (true) or a loss (false).
    void Activate(bool win);

    /// The skins that get cards: between `min` and `max` of the locked ones (both bounds first held
    /// within 0..locked), in a random order.
    static std::vector<const SkinCard*> ChooseCards(std::vector<const SkinCard*> locked, int min, int max);

    const std::vector<engine::Ref<FinishSkinPanel>>& SkinPanels() const { return _skinPanels; }

    static void Reflect(engine::TypeBuilder<CardsReward>& t);

private:
    engine::Routine CorShow(bool win);
    engine::Routine CorLaterUpdate(engine::Ref<FinishSkinPanel> panel);

    engine::Asset<GameSettings> _gameSettings;
    engine::Prefab _skinPanelTemplate;
    engine::Prefab _banknoteRewardTemplate;
    engine::Ref<engine::Transform> _gridLayout;
    engine::Ref<engine::Component> _rewardPanel;
    float _showCardDelay = 0.25f;
    std::vector<engine::Ref<FinishSkinPanel>> _skinPanels;
    bool _activated = false;
};

}  // namespace game
