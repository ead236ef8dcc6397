/*
 * Shows cases that cost nothing and closes itself when the last one is opened. Show fills several
 * cases and ShowOneSkin fills a single one; both end in Listen, which makes the cases free and
 * subscribes to them, and in ShowPanel, which restarts the count. OnCaseOpen compares
 * _openCasesCount with _casesCount and, once they meet, starts CorHide, which waits and then
 * raises Hidden through Hide. _casesCount must therefore equal the number of cases that can really
 * be opened, or the panel would never close by itself.
 */
#include "game/Skins/OpencaseRewardPanel.h"

#include <algorithm>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/Frame/GameSettings.h"
#include "game/Interface/ShowHideAnimatedPanel.h"
#include "game/Skins/CardManager.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/CaseContent.h"
#include "game/Skins/OpenCaseButton.h"
#include "game/Skins/SkinCard.h"

namespace game {

void OpencaseRewardPanel::Reflect(engine::TypeBuilder<OpencaseRewardPanel>& t) {
    t.Field("_cardCaseTemplate", &OpencaseRewardPanel::_cardCaseTemplate)
        .Field("_skinCaseTemplate", &OpencaseRewardPanel::_skinCaseTemplate)
        .Field("_banknoteCaseTemplate", &OpencaseRewardPanel::_banknoteCaseTemplate)
        .Field("_cases", &OpencaseRewardPanel::_cases)
        .Field("_showHideAnimatedPanel", &OpencaseRewardPanel::_showHideAnimatedPanel)
        .Field("_hideDelay", &OpencaseRewardPanel::_hideDelay);
}

void OpencaseRewardPanel::Awake() {
    _instance.Reset(this);
}

void OpencaseRewardPanel::OnDestroy() {
    // A newer panel may have taken the static reference already; only its own entry is cleared.
    if (_instance.Get() == this) _instance.Reset();
    for (const auto& c : _cases)
        if (c) c->CaseIsOpen.Unsubscribe(this, &OpencaseRewardPanel::OnCaseOpen);
}

void OpencaseRewardPanel::Listen(OpenCaseButton* button) {
    // Free cases: none of them may wait for a key.
    button->SetKeysAddiction(false);
    // Cases are reused between showings, and one left unopened is still subscribed. Removing the
    // handler first keeps it from being counted twice for one opening.
    button->CaseIsOpen.Unsubscribe(this, &OpencaseRewardPanel::OnCaseOpen);
    button->CaseIsOpen.Subscribe(this, &OpencaseRewardPanel::OnCaseOpen);
}

void OpencaseRewardPanel::Centre(const std::vector<OpenCaseButton*>& used) {
    // The cases in use stand side by side around the middle, as far apart as the row lays them out.
    if (_cases.size() < 2 || used.empty()) return;
    auto* a = _cases[0] ? _cases[0]->GetComponent<engine::RectTransform>() : nullptr;
    auto* b = _cases[1] ? _cases[1]->GetComponent<engine::RectTransform>() : nullptr;
    if (!a || !b) return;
    // Read once, before the first move. After a single case has been centred, the gap between the
    // first two no longer matches the row's layout, so measuring again would give a wrong step.
    if (_step == 0) _step = b->AnchoredPosition().x - a->AnchoredPosition().x;
    const float y = a->AnchoredPosition().y;
    // Offsets are symmetric around zero: with a step of 200, three cases land at -200, 0 and 200,
    // two at -100 and 100, and one at 0.
    for (size_t i = 0; i < used.size(); ++i)
        if (auto* r = used[i]->GetComponent<engine::RectTransform>())
            r->SetAnchoredPosition(
                {(static_cast<float>(i) - static_cast<float>(used.size() - 1) * 0.5f) * _step, y});
}

void OpencaseRewardPanel::ShowPanel() {
    _openCasesCount = 0;
    if (_showHideAnimatedPanel) _showHideAnimatedPanel->Show();
    engine::EventLog::Record("CaseScreenShown", {{"keys", 0}, {"opens", _casesCount}});
}

void OpencaseRewardPanel::Show(int blistersCount) {
    // A request for 5 with three cases gives 3, and a negative one gives 0.
    const int count = std::clamp(blistersCount, 0, static_cast<int>(_cases.size()));
    _casesCount = count;
    std::vector<OpenCaseButton*> used;
    for (int i = 0; i < static_cast<int>(_cases.size()); ++i) {
        OpenCaseButton* b = _cases[static_cast<size_t>(i)].Get();
        if (!b) continue;
        b->gameObject()->SetActive(i < count);
        if (i < count) used.push_back(b);
    }
    const GameSettings* settings = GameSettings::Settings();
    // The number Fill returns replaces the requested one, since OnCaseOpen counts up to it.
    _casesCount = CaseContent::Fill(used, _cardCaseTemplate, _banknoteCaseTemplate,
                                    settings ? settings->MaxCardsForOpenCase : 5);
    for (OpenCaseButton* b : used)
        Listen(b);
    Centre(used);
    if (_casesCount == 0) return;  // nothing to open: the panel stays away
    ShowPanel();
}

// One pass that restarts the list on a smaller count and extends it on an equal one. Cards holding
// 4, 2, 3 and 2 leave the second and the fourth. An empty input gives an empty list.
std::vector<const SkinCard*> OpencaseRewardPanel::LeastCollected(const std::vector<const SkinCard*>& locked) {
    std::vector<const SkinCard*> least;
    int fewest = 0;
    for (const SkinCard* card : locked) {
        const int held = CardsCounter::Held(card->SkinType);
        if (least.empty() || held < fewest) {
            least.assign(1, card);
            fewest = held;
        } else if (held == fewest) {
            least.push_back(card);
        }
    }
    return least;
}

void OpencaseRewardPanel::ShowOneSkin() {
    if (_cases.empty() || !_cases[0]) return;
    const CardManager* manager = CardManager::Instance();
    const std::vector<const SkinCard*> least =
        LeastCollected(manager ? manager->GetLockedCards() : std::vector<const SkinCard*>{});
    for (size_t i = 1; i < _cases.size(); ++i)
        if (_cases[i]) _cases[i]->gameObject()->SetActive(false);
    OpenCaseButton& first = *_cases[0];
    first.gameObject()->SetActive(true);
    Centre({&first});
    _casesCount = 1;
    // A tie is settled at random. The upper bound passed is the last index, so three candidates
    // draw from 0 to 2.
    const SkinCard* card =
        least.empty()
            ? nullptr
            : least[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(least.size()) - 1))];
    // Every skin unlocked: the case holds banknotes instead.
    if (!CaseContent::Place(first, card ? _skinCaseTemplate : _banknoteCaseTemplate, card)) return;
    // Reached only when the case was filled; a failed Place leaves the panel down and the case
    // without a subscription from this call.
    Listen(&first);
    ShowPanel();
}

void OpencaseRewardPanel::OnCaseOpen(OpenCaseButton* button) {
    // Each case reports once per showing; Listen subscribes it again next time.
    button->CaseIsOpen.Unsubscribe(this, &OpencaseRewardPanel::OnCaseOpen);
    // With three cases the first two openings return here and the third goes on to hide the panel.
    if (++_openCasesCount < _casesCount) return;
    _openCasesCount = 0;
    StartCoroutine(CorHide());
}

engine::Routine OpencaseRewardPanel::CorHide() {
    co_await engine::WaitForSeconds(_hideDelay);
    Hide();
}

bool OpencaseRewardPanel::IsShown() const {
    return _showHideAnimatedPanel && _showHideAnimatedPanel->IsShown;
}

void OpencaseRewardPanel::Hide() {
    if (_showHideAnimatedPanel) _showHideAnimatedPanel->Hide();
    // Raised even when there is no animated panel, so whoever waits for the end is still told.
    Hidden.Invoke();
}

}  // namespace game
