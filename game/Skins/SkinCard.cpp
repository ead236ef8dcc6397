/*
 * Looks up how many cards of a skin are held in the progress record, and registers the card's
 * authored fields with the limits they must meet. The asset holds only the requirement and the
 * count stays in ProgressObserver, so collecting cards never writes to the asset.
 */
#include "game/Skins/SkinCard.h"

#include <fmt/format.h>

#include "engine/content/Reflection.h"
#include "game/Progress/ProgressObserver.h"

namespace game {

int SkinCard::UnlockedCardsCount() const {
    const ProgressObserver* progress = ProgressObserver::Instance();
    // A skin with no entry yet counts as zero cards; the key is checked before it is indexed.
    if (!progress || !progress->SkinsInfo.ContainsKey(SkinType)) return 0;
    return progress->SkinsInfo[SkinType];
}

void SkinCard::Reflect(engine::TypeBuilder<SkinCard>& t) {
    t.Field("SkinType", &SkinCard::SkinType)
        .Field("AdRewardType", &SkinCard::AdRewardType)
        .Field("UnlockedImage", &SkinCard::UnlockedImage)
        .Field("LockedImage", &SkinCard::LockedImage)
        .Field("CardsForReward", &SkinCard::CardsForReward)
        .Field("CardsPrice", &SkinCard::CardsPrice)
        .Field("CardsCount", &SkinCard::CardsCount)
        .Field("MinKardsReward", &SkinCard::MinKardsReward)
        .Field("MaxKardsReward", &SkinCard::MaxKardsReward)
        .Field("Phrases", &SkinCard::Phrases)
        .Validate([](const SkinCard& c, std::vector<std::string>& faults) {
            // Both bounds are allowed. Each failing field adds its own fault, so one pass reports
            // them together.
            auto range = [&faults](const char* name, int v, int lo, int hi) {
                if (v < lo || v > hi) faults.push_back(fmt::format("{0} must lie in {1}..{2}", name, lo, hi));
            };
            range("CardsForReward", c.CardsForReward, 1, 500);
            range("CardsPrice", c.CardsPrice, 1, 500);
            range("CardsCount", c.CardsCount, 1, 500);
            range("MinKardsReward", c.MinKardsReward, 1, 10);
            range("MaxKardsReward", c.MaxKardsReward, 1, 10);
            // Both values can lie in range and still clash, such as a least of 7 with a most of 3.
            if (c.MinKardsReward > c.MaxKardsReward)
                faults.emplace_back("MinKardsReward must not exceed MaxKardsReward");
        });
}

}  // namespace game
