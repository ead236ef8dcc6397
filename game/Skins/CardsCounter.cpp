/*
 * Reads and changes the skin card counts kept in the progress record. Add, Fill and Buy all end in
 * SetHeld, which limits the count, writes it into the record and logs the change. Buy and Select
 * save the record themselves, while after Add or Fill the caller has to save.
 */
#include "game/Skins/CardsCounter.h"

#include <algorithm>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Skins/SkinCard.h"

namespace game {

namespace {

// Adds a missing skin at 0 first, so there is a stored value to refer to; writing through the
// result changes the record itself.
int& Entry(ProgressObserver& progress, SkinType skin) {
    if (!progress.SkinsInfo.ContainsKey(skin)) progress.SkinsInfo.Add(skin, 0);
    return progress.SkinsInfo[skin];
}

/// Sets the held count, limited to the card's range, and logs what changed.
int SetHeld(const SkinCard& card, int wanted) {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress) {
        engine::Log::Error("Cards of {0} cannot change: there is no progress record", SkinTypeName(card.SkinType));
        return 0;
    }
    int& held = Entry(*progress, card.SkinType);
    const int before = held;
    // With 8 of 10 cards held, a wanted 13 becomes 10, so 2 is logged and returned rather than 5.
    held = std::clamp(wanted, 0, std::max(card.CardsCount, 0));
    const int added = held - before;
    engine::EventLog::Record("CardsAdded",
                             {{"skin", SkinTypeName(card.SkinType)}, {"count", added}, {"held", held}});
    // Fires only on the step from incomplete to complete, so adding cards to a finished skin does
    // not report the unlock again.
    if (before < card.CardsCount && held >= card.CardsCount)
        engine::EventLog::Record("SkinUnlocked", {{"skin", SkinTypeName(card.SkinType)}});
    return added;
}

}  // namespace

int CardsCounter::Held(SkinType skin) {
    const ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress || !progress->SkinsInfo.ContainsKey(skin)) return 0;
    return progress->SkinsInfo[skin];
}

int CardsCounter::Add(const SkinCard& card, int count) {
    // Computed in a wider type: a huge drop must not wrap around into a loss.
    const long long wanted = static_cast<long long>(Held(card.SkinType)) + count;
    return SetHeld(card, static_cast<int>(std::clamp<long long>(wanted, 0, card.CardsCount)));
}

int CardsCounter::Fill(const SkinCard& card) {
    return SetHeld(card, card.CardsCount);
}

bool CardsCounter::CanBuy(const SkinCard& card) {
    const ProgressObserver* progress = ProgressObserver::Instance();
    // A card with a price of 0 or less is not for sale, rather than free.
    return progress && card.CardsPrice > 0 && Held(card.SkinType) < card.CardsCount &&
           progress->BanknoteCount() >= card.CardsPrice;
}

bool CardsCounter::Buy(const SkinCard& card) {
    if (!CanBuy(card)) return false;
    ProgressObserver::Instance()->AddCurrency(CurrencyType::Banknote, -card.CardsPrice);
    SetHeld(card, Held(card.SkinType) + 1);
    ProgressObserver::Save();
    return true;
}

bool CardsCounter::Select(const SkinCard& card) {
    ProgressObserver* progress = ProgressObserver::Instance();
    if (!progress || !card.Unlocked()) return false;
    // Choosing the current skin again still succeeds, but writes no save and logs no event.
    if (progress->LastChoosenSkin != card.SkinType) {
        progress->LastChoosenSkin = card.SkinType;
        engine::EventLog::Record("SkinSelected", {{"skin", SkinTypeName(card.SkinType)}});
        ProgressObserver::Save();
    }
    return true;
}

SkinType CardsCounter::HeroSkin() {
    if (_launchSkin) return *_launchSkin;
    const ProgressObserver* progress = ProgressObserver::Instance();
    return progress ? progress->LastChoosenSkin : SkinType::DefaultHero;
}

}  // namespace game
