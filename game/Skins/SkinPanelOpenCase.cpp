/*
 * Places a skin's card view under a case and, when the case is opened, gives that skin a random
 * number of cards. Init and InitForCase must supply the parent and the card first, since Open
 * works from what they stored. Open then shows the view, draws and adds the cards, saves, logs and
 * schedules a refresh.
 */
#include "game/Skins/SkinPanelOpenCase.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/SkinCard.h"

namespace game {

void SkinPanelOpenCase::Reflect(engine::TypeBuilder<SkinPanelOpenCase>& t) {
    t.Base<SkinPanelBase>();
}

void SkinPanelOpenCase::Init(engine::Transform* parent) {
    if (parent) transform()->SetParent(parent, false);
    transform()->SetSiblingIndex(2);
    _caseParent.Reset(parent);
}

void SkinPanelOpenCase::InitForCase(const SkinCard& skinKard) {
    _caseCard = &skinKard;
}

void SkinPanelOpenCase::Kill() {
    gameObject()->SetActive(false);
}

// Dereferences `_caseCard` unchecked, so callers test it first, as Open does.
void SkinPanelOpenCase::Reveal() {
    if (_aniamtor) _aniamtor->SetEnabled(true);
    SkinPanelBase::Init(*_caseCard, _caseParent.Get(), nullptr);
    Show();
}

void SkinPanelOpenCase::Open() {
    if (!_caseCard) return;
    Reveal();
    const int n = engine::Random::Range(_caseCard->MinKardsReward, _caseCard->MaxKardsReward);
    rewardCards = n;
    if (RewardCardsCount) RewardCardsCount->SetText("+" + std::to_string(n));
    CardsCounter::Add(*_caseCard, n);
    // Saved after the add, so the stored progress includes the new cards.
    ProgressObserver::Save();
    engine::EventLog::Record(
        "CaseOpened", {{"content", "cards"}, {"skin", SkinTypeName(_caseCard->SkinType)}, {"count", n}});
    // By now the cards are added and saved; an inactive panel just misses the refresh a second
    // later.
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(CorLaterUpdate());
}

engine::Routine SkinPanelOpenCase::CorLaterUpdate() {
    co_await engine::WaitForSeconds(1.0f);
    UpdateCard(-1, false);
}

}  // namespace game
