/*
 * Keeps one card manager reachable through a static reference and answers lookups over the card
 * list that Init picks for the platform; until Init has run, that list is empty.
 */
#include "game/Skins/CardManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/Frame/PlatformSelector.h"

namespace game {

void CardManager::Awake() {
    if (!Instance()) Init();
}

void CardManager::OnDestroy() {
    // Another manager may have taken over through Init, and its registration must survive the
    // destruction of this one.
    if (_instance.Get() == this) _instance.Reset();
}

void CardManager::Init() {
    _instance.Reset(this);
    // A platform other than IOS gets the Android list.
    _skinCards = PlatformSelector::PlatformType() == PlatformType::IOS ? _iosSkinCards : _androidSkinCards;
}

std::vector<const SkinCard*> CardManager::GetLockedCards() const {
    std::vector<const SkinCard*> out;
    for (const auto& card : _skinCards)
        if (card && !card->Unlocked()) out.push_back(card.Get());
    return out;
}

std::vector<const SkinCard*> CardManager::GetUnlockedCards() const {
    std::vector<const SkinCard*> out;
    for (const auto& card : _skinCards)
        if (card && card->Unlocked()) out.push_back(card.Get());
    return out;
}

const SkinCard& CardManager::GetCard(SkinType skinType) const {
    for (const auto& card : _skinCards)
        if (card && card->SkinType == skinType) return *card;
    throw std::runtime_error(fmt::format("Card {0} doesn't contains in CardManager", SkinTypeName(skinType)));
}

}  // namespace game
