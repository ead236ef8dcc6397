/*
 * Copies the lines of the player's skin card, then runs two coroutines side by side: one times the
 * text and its animations, the other moves the object with the head on fixed updates. The player's
 * death destroys the object, and OnDestroy stops the coroutines and ends the subscription.
 */
#include "game/Weapons/RandomPhrases.h"

#include <exception>

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/Skins/CardManager.h"
#include "game/Units/PlayerController.h"

namespace game {

void RandomPhrases::Reflect(engine::TypeBuilder<RandomPhrases>& t) {
    t.Field("_minDelay", &RandomPhrases::_minDelay)
        .Field("_maxDelay", &RandomPhrases::_maxDelay)
        .Field("_hideDelay", &RandomPhrases::_hideDelay)
        .Field("_text", &RandomPhrases::_text)
        .Field("_animator", &RandomPhrases::_animator);
}

void RandomPhrases::Init(PlayerController* player) {
    CardManager* cards = CardManager::Instance();
    if (!player || !cards) return;
    try {
        _phrases = cards->GetCard(player->SkinType()).Phrases;
    } catch (const std::exception& e) {
        // A skin without a card keeps quiet; the hero's own start must go on.
        engine::Log::Error(e.what());
        return;
    }
    // CorTalk counts on at least one line, since an empty list would make its last index -1.
    // Leaving before _player is set also keeps Talking() false.
    if (_phrases.empty()) return;
    _player.Reset(player);
    _target.Reset(player->Head());
    StartCoroutine(CorTalk());
    player->Died.Subscribe(this, &RandomPhrases::OnPlayerDied);
}

engine::Routine RandomPhrases::CorTalk() {
    co_await engine::WaitForEndOfFrame();
    StartCoroutine(CorFollow());
    while (true) {
        // With the default delays a round takes 6 to 10 s: 4 to 8 of silence, then 2 with the line
        // shown.
        co_await engine::WaitForSeconds(engine::Random::Range(_minDelay, _maxDelay));
        engine::Animator* animator = _animator.Get();
        if (animator) animator->SetEnabled(true);
        if (engine::Text* text = _text.Get()) {
            const int last = static_cast<int>(_phrases.size()) - 1;
            text->SetText(_phrases[static_cast<size_t>(engine::Random::Range(0, last))]);
        }
        // The show animation starts over for every line.
        if (animator) animator->Rebind();
        co_await engine::WaitForSeconds(_hideDelay);
        if (animator) animator->SetTrigger("Hide");
    }
}

engine::Routine RandomPhrases::CorFollow() {
    while (true) {
        co_await engine::WaitForFixedUpdate();
        // Without a target the bubble stays where it was.
        if (engine::Transform* target = _target.Get()) transform()->SetPosition(target->Position());
    }
}

void RandomPhrases::OnPlayerDied(Unit* /*unit*/) {
    engine::Object::Destroy(gameObject());
}

void RandomPhrases::OnDestroy() {
    StopAllCoroutines();
    // The reference is empty when Init gave up early or the player is already gone; then there is
    // nothing to unsubscribe from.
    if (PlayerController* player = _player.Get())
        player->Died.Unsubscribe(this, &RandomPhrases::OnPlayerDied);
}

}  // namespace game
