/*
 * Decides what each case holds and builds it. Fill asks Draw for a shuffled pool in which a null
 * entry means banknotes, then walks buttons and pool side by side and has Place instantiate the
 * matching template under each button. Place hands the finished reward to the button, so the draw
 * is settled before a case is opened.
 */
#include "game/Skins/CaseContent.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Rewrds/BanknoteReward.h"
#include "game/Skins/CardManager.h"
#include "game/Skins/OpenCaseButton.h"
#include "game/Skins/SkinPanelOpenCase.h"

namespace game {

namespace {
// Uses one random number per element, so the length of the list affects later draws: with 4 locked
// skins, Draw takes 4 numbers for the skins and 6 for the pool.
template <class T>
void Shuffle(std::vector<T>& list) {
    // Random sort keys from the game's stream, so a seeded run opens the same cases.
    std::vector<std::pair<int, T>> keyed;
    for (const T& e : list)
        keyed.emplace_back(engine::Random::Range(0, 1 << 30), e);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = keyed[i].second;
}
}  // namespace

std::vector<const SkinCard*> CaseContent::Draw(std::vector<const SkinCard*> locked, int maxCards) {
    Shuffle(locked);
    // Cutting after the shuffle makes the choice of skins random. A negative maxCards counts as 0.
    if (static_cast<int>(locked.size()) > std::max(maxCards, 0))
        locked.resize(static_cast<size_t>(std::max(maxCards, 0)));
    std::vector<const SkinCard*> pool = locked;
    // With 4 locked skins and maxCards 2, the pool is 2 cards and 4 nulls. PoolSize is a minimum:
    // a longer list of cards is not cut to six.
    while (static_cast<int>(pool.size()) < PoolSize)
        pool.push_back(nullptr);
    Shuffle(pool);
    return pool;
}

ICaseReward* CaseContent::Place(OpenCaseButton& button, const engine::Prefab& rewardTemplate,
                                const SkinCard* card) {
    engine::GameObject* go =
        rewardTemplate ? engine::Instantiate(rewardTemplate, button.transform()) : nullptr;
    if (!go) {
        engine::Log::Error("Case: no template for its content");
        return nullptr;
    }
    ICaseReward* reward = nullptr;
    engine::Component* component = nullptr;
    if (auto* cards = go->GetComponent<SkinPanelOpenCase>()) {
        if (card) cards->InitForCase(*card);
        reward = cards;
        component = cards;
    } else if (auto* banknotes = go->GetComponent<BanknoteReward>()) {
        reward = banknotes;
        component = banknotes;
    }
    if (!reward) {
        engine::Log::Error("Case: the template {0} holds no case content", go->Name());
        // The instance already hangs under the button, so it is removed before giving up.
        engine::Object::Destroy(go);
        return nullptr;
    }
    reward->Init(button.transform());
    button.Init(reward, component);
    return reward;
}

int CaseContent::Fill(const std::vector<OpenCaseButton*>& buttons, const engine::Prefab& cardCase,
                      const engine::Prefab& banknoteCase, int maxCards) {
    const CardManager* manager = CardManager::Instance();
    const std::vector<const SkinCard*> pool =
        Draw(manager ? manager->GetLockedCards() : std::vector<const SkinCard*>{}, maxCards);
    int filled = 0;
    for (size_t i = 0; i < buttons.size() && i < pool.size(); ++i) {
        // A null button still uses up its place in the pool; the content drawn for it is not
        // passed to the next button.
        if (!buttons[i]) continue;
        if (Place(*buttons[i], pool[i] ? cardCase : banknoteCase, pool[i])) ++filled;
    }
    return filled;
}

}  // namespace game
