/*
 * Passes on the Destructed event of the Destructable on the same object as Destcructed,
 * unsubscribing at the first signal so that it is relayed once.
 */
#include "game/Quests/QuestDestuctable.h"

#include "game/HitSystem/Destructable.h"

namespace game::Quests {

void QuestDestuctable::Awake() {
    _destructable.Reset(GetComponent<Destructable>());
    if (_destructable) _destructable->Destructed.Subscribe(this, &QuestDestuctable::OnDestructed);
}

void QuestDestuctable::OnDestructed() {
    if (_destructable) _destructable->Destructed.Unsubscribe(this, &QuestDestuctable::OnDestructed);
    Destcructed.Invoke();
}

void QuestDestuctable::OnDestroy() {
    // Ends the subscription of an object removed without being broken.
    if (_destructable) _destructable->Destructed.Unsubscribe(this, &QuestDestuctable::OnDestructed);
}

}  // namespace game::Quests
