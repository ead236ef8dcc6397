#pragma once
// What the cases of a case screen hold: cards of up to `maxCards` locked skins in a random order, then
// banknote prizes up to six, shuffled, one to a case.
#include <vector>

#include "engine/content/Asset.h"

namespace game {

class ICaseReward;
class OpenCaseButton;
struct SkinCard;

class CaseContent {
public:
    static constexpr int PoolSize = 6;

    /// The kinds of the pool, in case order: a card (its skin) or banknotes (null). Drawn from the
    /// game's random stream.
    static std::vector<const SkinCard*> Draw(std::vector<const SkinCard*> locked, int maxCards);
    /// Fills `buttons` with the drawn content made from the templates; the rest of the pool is not
    /// made. Returns how many cases were filled.
    static int Fill(const std::vector<OpenCaseButton*>& buttons, const engine::Prefab& cardCase,
                    const engine::Prefab& banknoteCase, int maxCards);
    /// Puts `reward`, made from its template, into `button` (null: the template holds no case content).
    static ICaseReward* Place(OpenCaseButton& button, const engine::Prefab& rewardTemplate,
                              const SkinCard* card);
};

}  // namespace game
