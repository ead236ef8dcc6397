#include "game/Skins/CardManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace game {

void CardManager::Awake() {
    if (!Instance()) Init();
}

void CardManager::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void CardManager::Init() {
    _instance.Reset(this);
    // The game ships for Android; the iOS list is kept for that build.
    _skinCards = _androidSkinCards;
}

const SkinCard& CardManager::GetCard(SkinType skinType) const {
    for (const auto& card : _skinCards)
        if (card && card->SkinType == skinType) return *card;
    throw std::runtime_error(fmt::format("Card {0} doesn't contains in CardManager", SkinTypeName(skinType)));
}

}  // namespace game
