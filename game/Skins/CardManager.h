#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Ref.h"
#include "game/Frame/CustomBehaviour.h"
#include "game/Skins/SkinCard.h"

namespace game {

/// The skins' cards offered on each platform, in display order.
class CardManager : public CustomBehaviour {
public:
    /// The card manager in use (null before one is initialised).
    static CardManager* Instance() { return _instance.Get(); }

    /// Makes this the card manager and takes the platform's list of cards.
    void Init();
    /// The active list of cards.
    const std::vector<engine::Asset<SkinCard>>& SkinKards() const { return _skinCards; }
    /// The active list's cards that are still locked, in list order.
    std::vector<const SkinCard*> GetLockedCards() const;
    /// The active list's cards that are unlocked, in list order.
    std::vector<const SkinCard*> GetUnlockedCards() const;
    /// The first card of the skin; throws "Card {0} doesn't contains in CardManager" when none.
    const SkinCard& GetCard(SkinType skinType) const;

    static void Reflect(engine::TypeBuilder<CardManager>& t) {
        t.Field("_iosSkinCards", &CardManager::_iosSkinCards)
            .Field("_androidSkinCards", &CardManager::_androidSkinCards);
    }

protected:
    /// A level scene run on its own brings its own card manager, which initialises itself when no
    /// other has been.
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<CardManager> _instance;
    std::vector<engine::Asset<SkinCard>> _iosSkinCards;
    std::vector<engine::Asset<SkinCard>> _androidSkinCards;
    std::vector<engine::Asset<SkinCard>> _skinCards;
};

}  // namespace game
