/*
 * Takes one case from filled to opened. Init stores the reward, rewinds the animator and wires the
 * tap; TryOpen passes its checks, spends the key, tells subscribers and starts CorOpen, which
 * opens the reward after the delay. The reward is a plain interface pointer paired with a
 * component reference, and Reward() returns it only while that component lives.
 */
#include "game/Skins/OpenCaseButton.h"

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "game/Audio/GameSounds.h"
#include "game/Interface/CustomButton.h"
#include "game/Progress/ProgressObserver.h"
#include "game/Skins/ICaseReward.h"

namespace game {

void OpenCaseButton::Reflect(engine::TypeBuilder<OpenCaseButton>& t) {
    t.Field("_buttonObject", &OpenCaseButton::_buttonObject)
        .Field("_showDelay", &OpenCaseButton::_showDelay)
        .Field("_keysAddiction", &OpenCaseButton::_keysAddiction);
}

void OpenCaseButton::Awake() {
    _animator.Reset(GetComponent<engine::Animator>());
}

void OpenCaseButton::Init(ICaseReward* reward, engine::Component* rewardComponent) {
    if (ICaseReward* old = Reward(); old && old != reward) old->Kill();
    if (_buttonObject) _buttonObject->SetActive(true);
    _caseReward = reward;
    _rewardComponent.Reset(rewardComponent);
    _isOpen = false;
    _openable = true;
    if (_animator) {
        // Back to the closed pose, then switched off until TryOpen enables it for the trigger.
        _animator->Rebind();
        _animator->SetEnabled(false);
    }
    // TryOpen destroys the button of an opened case, so a refilled one gets a new button here; a
    // case still unopened keeps its own and gains no second listener.
    if (!_customButton) {
        engine::GameObject* target = _buttonObject ? _buttonObject.Get() : gameObject();
        _customButton.Reset(target->GetComponent<CustomButton>());
        if (!_customButton) _customButton.Reset(target->AddComponent<CustomButton>());
        ActionList open;
        engine::Ref<OpenCaseButton> self(this);
        open.AddListener([self] {
            if (self) self->TryOpen();
        });
        _customButton->SetButton(open, "");
    }
}

void OpenCaseButton::TryOpen() {
    if (_isOpen || !_openable || !Reward()) return;
    ProgressObserver* progress = ProgressObserver::Instance();
    if (_keysAddiction && (!progress || progress->KeysCount() <= 0)) return;
    _isOpen = true;
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->SetTrigger("Open");
    }
    // An open case takes no more taps.
    if (_customButton) {
        engine::Object::Destroy(_customButton.Get());
        _customButton.Reset();
    }
    // Paid before CaseIsOpen is raised, so a subscriber that saves there writes the reduced count.
    // The check above already ruled out a null `progress` when a key is needed.
    if (_keysAddiction) progress->AddCurrency(CurrencyType::Key, -1);
    GameSounds::Play("CaseOpen");
    CaseIsOpen.Invoke(this);
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(CorOpen());
}

engine::Routine OpenCaseButton::CorOpen() {
    co_await engine::WaitForSeconds(_showDelay);
    if (ICaseReward* reward = Reward()) reward->Open();
}

}  // namespace game
