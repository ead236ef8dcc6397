#pragma once
// Every change of a skin's card count goes through here, so a count never leaves 0..CardsCount of its
// card whatever order rewards, purchases and case results arrive in, and every change is logged
// ("CardsAdded", "SkinUnlocked"). A purchase changes the banknotes and the cards in memory and writes the
// progress record once with both, so a crash can never leave one without the other.
#include <optional>

#include "game/Skins/SkinType.h"

namespace game {

struct SkinCard;

class CardsCounter {
public:
    /// Cards held for the skin (0 without a progress record or an entry).
    static int Held(SkinType skin);
    /// Adds `count` cards (a negative count takes some away), the result held within 0..CardsCount.
    /// Returns how many were really added. Does not save.
    static int Add(const SkinCard& card, int count);
    /// Completes the skin: its cards become CardsCount. Returns how many were missing. Does not save.
    static int Fill(const SkinCard& card);
    /// Buys one card: pays CardsPrice banknotes and adds the card, then saves the progress record once.
    /// Nothing changes (and false is returned) when the banknotes are short or the skin is complete.
    static bool Buy(const SkinCard& card);
    /// Whether one more card of this skin can be bought now.
    static bool CanBuy(const SkinCard& card);
    /// Makes an unlocked skin the selected one ("SkinSelected") and saves; a locked skin is refused.
    static bool Select(const SkinCard& card);

    /// The skin the hero wears this run: the one given on the command line, else the selected one.
    static SkinType HeroSkin();
    /// `--skin N`: wear this skin for the run without changing the saved choice (nullopt: none).
    static void SetLaunchSkin(std::optional<SkinType> skin) { _launchSkin = skin; }
    static std::optional<SkinType> LaunchSkin() { return _launchSkin; }

private:
    static inline std::optional<SkinType> _launchSkin;
};

}  // namespace game
