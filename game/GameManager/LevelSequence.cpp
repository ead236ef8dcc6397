/*
 * Keeps the scene's remaining objectives and aims the guidance arrow at the last of them. Start
 * fills the list and hands each element this object as its observer; Passed then removes elements
 * in whatever order they are completed and aims the arrow again. Every change to _sequence must be
 * made to _lives at the same index.
 */
#include "game/GameManager/LevelSequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/Finish/Prison.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/Navigation/Arrow.h"
#include "game/Traps/ButtonBehaviour.h"
#include "game/Units/StrongEnemy.h"

namespace game {

void LevelSequence::Awake() {
    _instance.Reset(this);
}

void LevelSequence::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void LevelSequence::Start() {
    // The interface pointer alone cannot tell that its component was destroyed, so a Ref to the
    // same object is stored beside it.
    auto add = [this](ISequenceElement* element, engine::Object* life) {
        _sequence.push_back(element);
        _lives.emplace_back(life);
    };
    if (BonusLevelController::CurrentIsBossLevel()) {
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Boss"))
            if (StrongEnemy* boss = go->GetComponent<StrongEnemy>()) add(boss, boss);
    } else if (GeneralObjects* general = GeneralObjects::Instance(); general && general->Prison()) {
        add(general->Prison(), general->Prison());
    }
    for (ButtonBehaviour* button : engine::Runtime::Get().FindObjectsOfType<ButtonBehaviour>())
        add(button, button);
    SetArrowTarget();
    // Init must not call Passed directly: erasing from _sequence would invalidate this loop.
    for (ISequenceElement* element : _sequence)
        element->Init(this);
}

void LevelSequence::DropDestroyed() {
    // Runs from the back, so an erase shifts only entries already checked.
    for (size_t i = _sequence.size(); i-- > 0;)
        if (!_lives[i]) {
            _sequence.erase(_sequence.begin() + static_cast<std::ptrdiff_t>(i));
            _lives.erase(_lives.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

void LevelSequence::SetArrowTarget() {
    DropDestroyed();
    if (_sequence.empty()) return;
    if (Arrow* arrow = Arrow::Instance()) arrow->SetTarget(_sequence.back()->GetTransfrom());
}

void LevelSequence::Passed(ISequenceElement* element) {
    for (size_t i = 0; i < _sequence.size(); ++i)
        if (_sequence[i] == element) {
            _sequence.erase(_sequence.begin() + static_cast<std::ptrdiff_t>(i));
            _lives.erase(_lives.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    // An element that is not in the list removes nothing, but the arrow is still aimed again.
    // Dropping destroyed entries first makes the empty check count live ones only; once none is
    // left, the arrow's target is not touched.
    DropDestroyed();
    if (_sequence.empty()) return;
    SetArrowTarget();
    if (engine::Transform* t = _sequence.back()->GetTransfrom()) engine::Log::Info(t->gameObject()->Name());
}

}  // namespace game
