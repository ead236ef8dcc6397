/*
 * Builds one panel per skin card, keeps one of them selected and dresses the hero to match. Start
 * creates the panels, sizes the carousel and then subscribes to the carousel, the advertisements
 * and the level. A choice arrives through SetChoosen, from a full UpdateShop or from OnCellChanged
 * after a drag; it resets the panels, dresses the hero if the skin is unlocked and scrolls to the
 * card. Selected and worn are separate states, so a locked card can be selected while the hero
 * keeps its skin. Starting play ends in GoAway, which destroys the shop.
 */
#include "game/Skins/Shop.h"

#include "engine/animation/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/CameraControll/CameraController.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/GameManager/PlayerSpawner.h"
#include "game/Interface/CustomButton.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Rewrds/RewardManager.h"
#include "game/Skins/CardManager.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/ScrollRectSelecter.h"
#include "game/Skins/SkinCard.h"
#include "game/Skins/SkinManager.h"
#include "game/Skins/SkinPanel.h"
#include "game/Units/PlayerController.h"

namespace game {

void Shop::Reflect(engine::TypeBuilder<Shop>& t) {
    t.Field("_scrollRectSelecter", &Shop::_scrollRectSelecter)
        .Field("_skinPanelTemplate", &Shop::_skinPanelTemplate)
        .Field("_bancoteText", &Shop::_bancoteText)
        .Field("_keysText", &Shop::_keysText)
        .Field("_startButton", &Shop::_startButton)
        .Field("_inactiveStatButton", &Shop::_inactiveStatButton);
}

void Shop::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
    _instance.Reset(this);
}

void Shop::OnDestroy() {
    // Cleared only if it still points here, so a shop created later keeps its place.
    if (_instance.Get() == this) _instance.Reset();
    // Start has early exits that subscribe to nothing, and the flag tells that case apart.
    if (_subscribed) {
        if (RewardManager* ads = RewardManager::Instance())
            ads->RewardLoaded.Unsubscribe(this, &Shop::OnRewardLoaded);
        if (_scrollRectSelecter) _scrollRectSelecter->CellChanged.Unsubscribe(this, &Shop::OnCellChanged);
        if (_level) _level->LevelStarted.Unsubscribe(this, &Shop::OnLevelStarted);
    }
}

void Shop::Start() {
    const CardManager* cards = CardManager::Instance();
    if (!LevelManager::Instance() || !cards || !_skinPanelTemplate || !_scrollRectSelecter) {
        // A level scene run on its own has no run of levels to dress the hero for: no shop.
        gameObject()->SetActive(false);
        return;
    }
    engine::ScrollRect* scroll = _scrollRectSelecter->Scroll();
    engine::Transform* content = scroll && scroll->Content() ? scroll->Content()->transform() : nullptr;
    if (!content) {
        engine::Log::Error("Shop: the carousel has no content to hold the cards");
        gameObject()->SetActive(false);
        return;
    }
    const ProgressObserver* progress = ProgressObserver::Instance();
    const SkinType chosen = progress ? progress->LastChoosenSkin : SkinType::DefaultHero;
    for (const auto& card : cards->SkinKards()) {
        if (!card) continue;
        engine::GameObject* go = engine::Instantiate(_skinPanelTemplate, content);
        SkinPanel* panel = go ? go->GetComponent<SkinPanel>() : nullptr;
        if (!panel) {
            engine::Log::Error("Shop: the card template holds no SkinPanel");
            break;
        }
        panel->Init(*card, content, this);
        _skinPanels.emplace_back(panel);
        if (card->SkinType == chosen) {
            // HeroSkin decides what the hero wears, while the panel marked active is that of the
            // saved choice; Dress explains when the two can differ.
            Dress(CardsCounter::HeroSkin());
            panel->Activate();
        }
    }
    // The order matters: the carousel counts its cards first, since with a count of zero every
    // card maps to position 0. UpdateShop then settles the order and _selected, and only after
    // that can the carousel be sent to the right card.
    _scrollRectSelecter->UpdateScale();
    UpdateShop(true);
    _scrollRectSelecter->SetCellNum(_selected);
    // Subscribed after the first placement, so the handler hears only about later drags.
    _scrollRectSelecter->CellChanged.Subscribe(this, &Shop::OnCellChanged);
    if (RewardManager* ads = RewardManager::Instance())
        ads->RewardLoaded.Subscribe(this, &Shop::OnRewardLoaded);
    _level.Reset(GameController::CurrentLevel());
    if (_level) _level->LevelStarted.Subscribe(this, &Shop::OnLevelStarted);
    // Set even if the manager or the level was missing; OnDestroy checks each of them again.
    _subscribed = true;
    engine::EventLog::Record("ShopShown",
                             {{"cards", static_cast<int>(_skinPanels.size())}, {"selected", _selected}});
}

SkinPanel* Shop::Selected() const {
    for (const auto& p : _skinPanels)
        if (p && p->IsSelected) return p.Get();
    return nullptr;
}

void Shop::UpdateShop(bool fullUpdate) {
    StopAllCoroutines();
    if (_keysText)
        if (const ProgressObserver* progress = ProgressObserver::Instance())
            _keysText->SetText(std::to_string(progress->KeysCount()));
    // The light refresh redraws the panels where they stand, with -1 in place of a position, and
    // leaves selection and scrolling alone.
    if (!fullUpdate) {
        for (const auto& p : _skinPanels)
            if (p) p->UpdateCard(-1, false);
        return;
    }
    _selected = 0;
    const ProgressObserver* progress = ProgressObserver::Instance();
    const SkinType chosen = progress ? progress->LastChoosenSkin : SkinType::DefaultHero;
    // Unlocked skins first, then the locked ones, each in list order.
    int position = 0;
    SkinPanel* chosenPanel = nullptr;
    // Two passes over the same list give the order without sorting. If the list is A locked, B
    // unlocked, C unlocked, then B gets 0, C gets 1 and A gets 2. A saved skin that is not
    // unlocked matches nothing, and _selected stays 0.
    for (const bool unlocked : {true, false})
        for (const auto& p : _skinPanels) {
            if (!p || !p->Card() || p->Card()->Unlocked() != unlocked) continue;
            if (unlocked && p->SkinType() == chosen) {
                chosenPanel = p.Get();
                _selected = position;
            }
            p->UpdateCard(position++, false);
        }
    // Called after the loops, because SetChoosen reads the panel's sibling index, which is final
    // only when all panels have been placed.
    if (chosenPanel) SetChoosen(chosenPanel);
}

// Selects a card and, if it is unlocked, puts it on the hero. For a locked card the panel in use
// is not deactivated, so the worn skin stays marked while another card is selected.
void Shop::SetChoosen(SkinPanelBase* choosenSkinPanel) {
    auto* chosen = dynamic_cast<SkinPanel*>(choosenSkinPanel);
    if (!chosen || !chosen->Card()) return;
    const bool unlocked = chosen->Card()->Unlocked();
    engine::EventLog::Record("ShopCardChosen",
                             {{"skin", SkinTypeName(chosen->SkinType())}, {"unlocked", unlocked}});
    for (const auto& p : _skinPanels) {
        if (!p) continue;
        if (unlocked) p->Deactivate();
        // Every flag is cleared before one is set, which keeps a single panel selected and
        // Selected() unambiguous.
        p->IsSelected = false;
        p->UpdateCard(-1, false);
    }
    if (unlocked) {
        Dress(chosen->SkinType());
        chosen->Activate();
    }
    StartButtonSetActive(true);
    chosen->IsSelected = true;
    // The loop above drew this panel as unselected, so it is drawn again now that its flag and
    // active state are set.
    chosen->UpdateCard(-1, false);
    // The sibling index serves as the card's index in the carousel. SetCellNum raises no
    // CellChanged, so this does not come back here through OnCellChanged.
    if (_scrollRectSelecter) _scrollRectSelecter->SetCellNum(chosen->transform()->GetSiblingIndex());
}

void Shop::Dress(SkinType skin) {
    // A run started with --skin keeps its hero in that skin; the saved choice still changes.
    if (CardsCounter::LaunchSkin()) skin = *CardsCounter::LaunchSkin();
    PlayerSpawner* spawner = PlayerSpawner::Instance();
    GeneralObjects* general = GeneralObjects::Instance();
    if (!spawner || !general || !SkinManager::Instance()) return;
    PlayerController* hero = general->PlayerController();
    // The hero already wears it, and spawning again would replace the hero for nothing. This also
    // makes repeated calls from SetChoosen cheap.
    if (hero && hero->SkinType() == skin) return;
    // A failed lookup or spawn is logged and goes no further, so the rest of SetChoosen still runs
    // and the card is selected.
    try {
        const engine::Prefab& look = SkinManager::GetSkin(skin);
        // Without a hero in the level yet, the first one is spawned instead of a replacement.
        if (hero)
            spawner->SpawnPlayer(look);
        else
            spawner->InitSpawnPlayer(look);
    } catch (const std::exception& e) {
        engine::Log::Error("Shop: {0}; the hero keeps its clothes", e.what());
    }
}

// Finds the panel by sibling index, since UpdateShop may have put the cards in another order than
// _skinPanels holds them.
void Shop::OnCellChanged(int num) {
    for (const auto& p : _skinPanels)
        if (p) p->IsSelected = false;
    for (const auto& p : _skinPanels)
        if (p && p->transform()->GetSiblingIndex() == num) {
            p->IsSelected = true;
            SetChoosen(p.Get());
            return;
        }
}

void Shop::OnRewardLoaded() {
    // An advertisement becoming ready can change what a panel offers but not the choice, so the
    // light refresh is enough.
    UpdateShop(false);
}

void Shop::StartButtonSetActive(bool active) {
    if (_startButton) _startButton->SetEnabled(active);
    // The two buttons are opposites: the inactive one shows exactly while the start button is
    // disabled.
    if (_inactiveStatButton) _inactiveStatButton->gameObject()->SetActive(!active);
}

void Shop::Show() {
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->SetTrigger("Show");
    }
}

void Shop::Hide() {
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->SetTrigger("Hide");
    }
}

void Shop::GoAway() {
    // Several paths lead here, and the flag lets the first one through alone: one trigger, one log
    // record, one scheduled destruction.
    if (_hiding) return;
    _hiding = true;
    Hide();
    engine::EventLog::Record("ShopHidden", {});
    // The delay leaves a second for the hide animation to play before the object goes.
    engine::Object::Destroy(gameObject(), 1.0f);
}

void Shop::HideStart() {
    // Tested here as well because GoAway returns nothing: once the shop is leaving, the camera
    // must not be aimed a second time.
    if (_hiding) return;
    GoAway();
    // Hands the camera to the hero's hips. The hero is looked up now, as Dress may have replaced
    // it while the shop was open.
    if (GeneralObjects* general = GeneralObjects::Instance())
        if (PlayerController* hero = general->PlayerController(); hero && hero->Hips())
            if (CameraController* cam = general->CameraController()) cam->SetTargetTransform(hero->Hips());
}

void Shop::OnLevelStarted() {
    // A tap on the level starts play with the skin chosen so far.
    GoAway();
}

}  // namespace game
