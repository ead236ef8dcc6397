/*
 * Runs the reward screen's sequence as coroutines. Activate starts CorShow once, which draws the
 * skins, builds their panels under the grid, brings in the banknote reward and, after a win,
 * reveals the panels one by one. Each revealed panel gets its own CorLaterUpdate, which refreshes
 * it a second later. The panels are kept as references that are tested again after each wait.
 */
#include "game/Skins/CardsReward.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Frame/GameSettings.h"
#include "game/Rewrds/FinishBanconteReward.h"
#include "game/Skins/CardManager.h"
#include "game/Skins/FinishSkinPanel.h"

namespace game {

void CardsReward::Reflect(engine::TypeBuilder<CardsReward>& t) {
    t.Field("_gameSettings", &CardsReward::_gameSettings)
        .Field("_skinPanelTemplate", &CardsReward::_skinPanelTemplate)
        .Field("_banknoteRewardTemplate", &CardsReward::_banknoteRewardTemplate)
        .Field("_gridLayout", &CardsReward::_gridLayout)
        .Field("_rewardPanel", &CardsReward::_rewardPanel)
        .Field("_showCardDelay", &CardsReward::_showCardDelay);
}

void CardsReward::UpdateShop(bool) {
    throw std::logic_error("CardsReward does not update a shop");
}

void CardsReward::SetChoosen(SkinPanelBase*) {
    throw std::logic_error("CardsReward does not choose a card");
}

std::vector<const SkinCard*> CardsReward::ChooseCards(std::vector<const SkinCard*> locked, int min, int max) {
    const int count = static_cast<int>(locked.size());
    // With 3 locked skins, bounds of 2 and 5 become 2 and 3; with none locked both become 0 and
    // nothing is chosen. This also keeps the loop below inside the list.
    min = std::clamp(min, 0, count);
    max = std::clamp(max, 0, count);
    // Bounds given the wrong way round are put in order before the draw.
    const int n = engine::Random::Range(std::min(min, max), std::max(min, max));
    // Each card gets a random key and the list is sorted by it: a shuffle from the game's own stream.
    std::vector<std::pair<int, const SkinCard*>> keyed;
    for (const SkinCard* c : locked) keyed.emplace_back(engine::Random::Range(0, 1 << 30), c);
    // Only the keys are compared, and cards with equal keys keep their list order, so the result
    // depends on the random stream and not on pointer values.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const SkinCard*> chosen;
    for (int i = 0; i < n; ++i) chosen.push_back(keyed[static_cast<size_t>(i)].second);
    return chosen;
}

void CardsReward::Activate(bool win) {
    // The panel can come in twice (a win and the case screen's return): the cards drop once.
    if (_activated) return;
    _activated = true;
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(CorShow(win));
}

engine::Routine CardsReward::CorShow(bool win) {
    std::vector<const SkinCard*> chosen;
    // Without a card manager no skin is chosen, but the banknote reward below is still shown.
    if (const CardManager* cards = CardManager::Instance()) {
        // The settings assigned to this component come first, then the shared ones; with neither,
        // the bounds are 1 and 1.
        const GameSettings* settings = _gameSettings ? _gameSettings.Get() : GameSettings::Settings();
        const int min = settings ? settings->RewardCardsCount.Min : 1;
        const int max = settings ? settings->RewardCardsCount.Max : 1;
        chosen = ChooseCards(cards->GetLockedCards(), min, max);
    }
    engine::Transform* grid = _gridLayout ? _gridLayout.Get() : transform();
    if (win) {
        for (const SkinCard* card : chosen) {
            engine::GameObject* go = _skinPanelTemplate ? engine::Instantiate(_skinPanelTemplate, grid) : nullptr;
            FinishSkinPanel* panel = go ? go->GetComponent<FinishSkinPanel>() : nullptr;
            if (!panel) {
                engine::Log::Error("CardsReward: the card template holds no FinishSkinPanel");
                // Every panel comes from the same template, so the next card would fail in the
                // same way.
                break;
            }
            panel->Init(*card, grid, this);
            panel->transform()->SetAsLastSibling();
            _skinPanels.emplace_back(panel);
        }
    }
    co_await engine::WaitForSeconds(_showCardDelay);
    if (_banknoteRewardTemplate) {
        engine::GameObject* go = engine::Instantiate(_banknoteRewardTemplate, grid);
        if (FinishBanconteReward* banknotes = go ? go->GetComponent<FinishBanconteReward>() : nullptr) {
            banknotes->Init(grid);
            banknotes->Show();
            // Created after the card panels, yet placed before them in the grid.
            banknotes->transform()->SetAsFirstSibling();
        }
    }
    if (!win) co_return;
    // The panel list is filled only by the loop above, and _activated lets that happen once, so it
    // does not change while this loop is suspended.
    for (const engine::Ref<FinishSkinPanel>& panel : _skinPanels) {
        co_await engine::WaitForSeconds(_showCardDelay);
        if (!panel) continue;
        panel->Show();
        panel->SetRewardCount();
        // Not awaited, so the reveals overlap the updates: with a delay of 0.25 the second card
        // appears a quarter of a second after the first, well before the first one's update.
        StartCoroutine(CorLaterUpdate(panel));
    }
}

engine::Routine CardsReward::CorLaterUpdate(engine::Ref<FinishSkinPanel> panel) {
    // The bar and count move to the new value a moment after the added number is shown.
    co_await engine::WaitForSeconds(1.0f);
    // Passing false for init lets the panel put up its multiplier offer, which it holds back while
    // init is true.
    if (panel) panel->UpdateCard(-1, false);
}

}  // namespace game
