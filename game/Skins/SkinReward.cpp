/*
 * Opens a case that gives a skin all the cards it still lacks, instead of a random draw. It reuses
 * the parent class's card, reveal and delayed refresh, and replaces just the step that decides and
 * adds the count.
 */
#include "game/Skins/SkinReward.h"

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/SkinCard.h"

namespace game {

void SkinReward::Reflect(engine::TypeBuilder<SkinReward>& t) {
    t.Base<SkinPanelOpenCase>();
}

void SkinReward::Open() {
    if (!_caseCard) return;
    Reveal();
    // Counted before Fill, which would leave nothing to count. With CardsCount 50 and 30 held this
    // gives 20; with 55 held the difference is -5 and 0 is shown.
    const int missing = std::max(_caseCard->CardsCount - CardsCounter::Held(_caseCard->SkinType), 0);
    rewardCards = missing;
    if (RewardCardsCount) RewardCardsCount->SetText("+ " + std::to_string(missing));
    CardsCounter::Fill(*_caseCard);
    ProgressObserver::Save();
    engine::EventLog::Record(
        "CaseOpened", {{"content", "skin"}, {"skin", SkinTypeName(_caseCard->SkinType)}, {"count", missing}});
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(CorLaterUpdate());
}

}  // namespace game
