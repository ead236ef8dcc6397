#pragma once
// One case on screen. A tap opens it (spending a key where opening costs one): it plays "Open", raises
// CaseIsOpen, and a moment later grants and shows what it holds. An open case ignores further taps.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CustomButton;
class ICaseReward;

class OpenCaseButton : public engine::Component {
public:
    engine::Event<OpenCaseButton*> CaseIsOpen;

    /// Puts `reward` in the case (switching off what it held before) and closes it.
    void Init(ICaseReward* reward, engine::Component* rewardComponent);
    /// Opens the case unless it is open or a key is needed and none is held.
    void TryOpen();
    bool IsOpen() const { return _isOpen; }
    bool KeysAddiction() const { return _keysAddiction; }
    void SetKeysAddiction(bool v) { _keysAddiction = v; }
    /// A case screen that has no openings left closes its other cases to taps.
    void SetOpenable(bool v) { _openable = v; }
    bool Openable() const { return _openable; }
    ICaseReward* Reward() const { return _caseReward && _rewardComponent ? _caseReward : nullptr; }
    engine::GameObject* ButtonObject() const { return _buttonObject.Get(); }

    static void Reflect(engine::TypeBuilder<OpenCaseButton>& t);

protected:
    void Awake() override;

private:
    engine::Routine CorOpen();

    engine::Ref<CustomButton> _customButton;
    engine::Ref<engine::GameObject> _buttonObject;
    float _showDelay = 0.6f;
    bool _keysAddiction = false;
    ICaseReward* _caseReward = nullptr;
    engine::Ref<engine::Component> _rewardComponent;  // the reward's liveness
    engine::Ref<engine::Animator> _animator;
    bool _isOpen = false;
    bool _openable = true;
};

}  // namespace game
