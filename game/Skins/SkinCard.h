#pragma once
// A skin's card: how many cards unlock the skin, what one costs, how many an advertisement or a reward
// drop gives, its pictures, and the lines a hero wearing it says during a level. An authored asset,
// shared and never changed at run time.
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/ui/Sprite.h"
#include "game/SDKIntegration/AdRewardType.h"
#include "game/Skins/SkinType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

struct SkinCard {
    /// The skin this card belongs to.
    game::SkinType SkinType = game::SkinType::DefaultHero;
    /// Placement of the skin's advertisement (kept for the advertising service).
    game::AdRewardType AdRewardType = game::AdRewardType::skin;
    /// Picture of the skin, filled as cards are collected.
    engine::Asset<engine::Sprite> UnlockedImage;
    /// Picture behind the fill: the locked look.
    engine::Asset<engine::Sprite> LockedImage;
    /// Cards given by the shop's rewarded advertisement (1-500).
    int CardsForReward = 1;
    /// Banknotes for one card in the shop (1-500).
    int CardsPrice = 1;
    /// Cards needed to unlock the skin (1-500).
    int CardsCount = 1;
    /// Least cards of one reward drop (1-10).
    int MinKardsReward = 1;
    /// Most cards of one reward drop (1-10).
    int MaxKardsReward = 1;
    /// Lines the hero of this skin says during a level.
    std::vector<std::string> Phrases;

    /// Cards held for this skin, read from the progress record at every call (0 without one).
    int UnlockedCardsCount() const;
    /// Whether the cards held have reached the requirement.
    bool Unlocked() const { return UnlockedCardsCount() >= CardsCount; }

    static void Reflect(engine::TypeBuilder<SkinCard>& t);
};

}  // namespace game
