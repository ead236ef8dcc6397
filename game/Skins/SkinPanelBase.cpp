/*
 * Holds what card views share: the link to the authored card, the count and fill pictures, and the
 * draw of a reward drop. Init binds a card and must come first, since the other methods read its
 * data. UpdateCard then rereads the held count and starts a routine that eases the fill towards
 * held divided by needed. Reward cards use SetRewardCount, which adds its cards to the progress
 * through CardsCounter.
 */
#include "game/Skins/SkinPanelBase.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/ShopBase.h"
#include "game/Skins/SkinCard.h"

namespace game {

void SkinPanelBase::Reflect(engine::TypeBuilder<SkinPanelBase>& t) {
    t.Field("RewardCardsCount", &SkinPanelBase::RewardCardsCount)
        .Field("_fillKardImage", &SkinPanelBase::_fillKardImage)
        .Field("_fillProgressImage", &SkinPanelBase::_fillProgressImage)
        .Field("_closedImage", &SkinPanelBase::_closedImage)
        .Field("_cardChoosenOutline", &SkinPanelBase::_cardChoosenOutline)
        .Field("_kardsCount", &SkinPanelBase::_kardsCount)
        .Field("_aniamtor", &SkinPanelBase::_aniamtor);
}

SkinType SkinPanelBase::SkinType() const {
    return _skinCard ? _skinCard->SkinType : game::SkinType::DefaultHero;
}

void SkinPanelBase::Init(const SkinCard& skinKard, engine::Transform* parent, ShopBase* shop) {
    // Only the address is kept, so the card asset must outlive the panel.
    _skinCard = &skinKard;
    _shop.Reset(shop);
    if (_closedImage && skinKard.LockedImage) _closedImage->SetSprite(skinKard.LockedImage);
    if (_fillKardImage && skinKard.UnlockedImage) _fillKardImage->SetSprite(skinKard.UnlockedImage);
    // At least 1, because every fill fraction divides by it.
    _targetCardsCount = std::max(skinKard.CardsCount, 1);
    if (parent) transform()->SetParent(parent, false);
    // Gives the skin an entry of zero cards, leaving an existing count untouched.
    if (ProgressObserver* progress = ProgressObserver::Instance();
        progress && !progress->SkinsInfo.ContainsKey(skinKard.SkinType))
        progress->SkinsInfo.Add(skinKard.SkinType, 0);
    ReadHeld();
    SetFills(static_cast<float>(_currentCardsCount) / static_cast<float>(_targetCardsCount));
    // The call is virtual, so a SkinPanel runs its own update here, before its Init has finished.
    // An inactive panel gets only the fills above until someone updates it.
    if (gameObject()->ActiveInHierarchy()) UpdateCard(-1, true);
}

void SkinPanelBase::ReadHeld() {
    _currentCardsCount = _skinCard ? CardsCounter::Held(_skinCard->SkinType) : 0;
}

void SkinPanelBase::SetFills(float fraction) {
    if (_fillKardImage) _fillKardImage->SetFillAmount(fraction);
    if (_fillProgressImage) _fillProgressImage->SetFillAmount(fraction);
}

std::string SkinPanelBase::CountText() const {
    return fmt::format("{0}/{1}", _currentCardsCount, _targetCardsCount);
}

void SkinPanelBase::UpdateCard(int, bool) {
    // Two routines at once would both move _currentFill, so the old one ends first.
    StopCoroutine(_progress);
    ReadHeld();
    if (gameObject()->ActiveInHierarchy()) _progress = StartCoroutine(CorProgress());
    if (_kardsCount) _kardsCount->SetText(CountText());
}

engine::Routine SkinPanelBase::CorProgress() {
    // Surplus cards still aim for a full bar: 12 held of 10 gives 1, not 1.2.
    const float target =
        std::clamp(static_cast<float>(_currentCardsCount) / static_cast<float>(_targetCardsCount), 0.0f, 1.0f);
    float speed = 5.0f;
    // The eased step alone only lands once speed x frame time reaches 1, minutes away at 60 frames a
    // second (and float rounding can stall it short of the target first): within a thousandth of the
    // bar, which no one can see, it lands.
    auto step = [&speed](float from, float to) {
        // At speed 5 and a frame of 0.02 s, k is 0.1, so a bar going from 0 to 0.5 moves to 0.05.
        // The clamp keeps a long frame from overshooting.
        const float k = std::clamp(speed * engine::Time::DeltaTime(), 0.0f, 1.0f);
        const float next = k >= 1.0f ? to : from + (to - from) * k;
        return std::abs(to - next) < 0.001f ? to : next;
    };
    // The exact comparison can end the loop because step returns the target itself once it is
    // close enough.
    while (_currentFill != target) {
        _currentFill = step(_currentFill, target);
        // The picture runs one step ahead of _currentFill: with 0.05 stored in the example above,
        // it shows 0.095.
        SetFills(step(_currentFill, target));
        speed += 0.005f;
        co_await engine::WaitForEndOfFrame();
    }
    // Also draws the fill when it was already at the target and the loop never ran.
    SetFills(target);
}

void SkinPanelBase::Activate() {
    if (_cardChoosenOutline) _cardChoosenOutline->SetActive(true);
}

void SkinPanelBase::Show() {
    if (_aniamtor) _aniamtor->SetEnabled(true);
}

void SkinPanelBase::SetRewardCount() {
    if (!_skinCard) return;
    // The draw is kept in rewardCards because Multiply later scales that same number.
    rewardCards = engine::Random::Range(_skinCard->MinKardsReward, _skinCard->MaxKardsReward);
    if (RewardCardsCount) RewardCardsCount->SetText("+" + std::to_string(rewardCards));
    CardsCounter::Add(*_skinCard, rewardCards);
}

void SkinPanelBase::Multiply(int multiplier) {
    if (!_skinCard) return;
    rewardCards *= multiplier;
    if (RewardCardsCount) RewardCardsCount->SetText("+" + std::to_string(rewardCards));
    CardsCounter::Add(*_skinCard, rewardCards);
}

}  // namespace game
