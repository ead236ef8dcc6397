#include "game/Decor/SkeletalAnimator.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeletal/SkeletalFigure.h"
#include "engine/skeletal/SkeletalGraphic.h"

namespace game {

void SkeletalAnimator::Reflect(engine::TypeBuilder<SkeletalAnimator>& t) {
    t.Field("_keyNamePeirs", &SkeletalAnimator::_keyNamePeirs)
        .Field("_worldFigure", &SkeletalAnimator::_worldFigure)
        .Field("_uiFigure", &SkeletalAnimator::_uiFigure);
}

void SkeletalAnimator::Awake() {
    gameObject()->SetActive(false);
}

engine::SkeletalAnimationState* SkeletalAnimator::PlayState() {
    if (_uiFigure) return &_uiFigure->AnimationState();
    if (_worldFigure) return &_worldFigure->AnimationState();
    return nullptr;
}

// The random pick is meant for world decorations; an animator that only has an interface figure
// plays on that one rather than failing on the empty world reference.
engine::SkeletalAnimationState* SkeletalAnimator::RandomState() {
    if (_worldFigure) return &_worldFigure->AnimationState();
    if (_uiFigure) return &_uiFigure->AnimationState();
    return nullptr;
}

void SkeletalAnimator::Play(const std::string& key, bool loop, float time) {
    _isPlaying = true;
    if (!_keyNamePeirs.ContainsKey(key)) {
        engine::Log::Error("Key doesn't contins '" + key + "'");
        return;
    }
    gameObject()->SetActive(true);
    engine::SkeletalAnimationState* state = PlayState();
    if (!state) {
        engine::Log::Error("SkeletalAnimator on " + gameObject()->Name() + " has no figure to play on");
        return;
    }
    if (state->SetAnimation(_keyNamePeirs[key], loop)) state->SetTrackTime(time);
}

void SkeletalAnimator::PlayRandom(bool loop) {
    gameObject()->SetActive(true);
    engine::SkeletalAnimationState* state = RandomState();
    if (!state) {
        engine::Log::Error("SkeletalAnimator on " + gameObject()->Name() + " has no figure to play on");
        return;
    }
    state->Clear();
    if (_keyNamePeirs.Count() == 0) {
        engine::Log::Error("SkeletalAnimator on " + gameObject()->Name() + " has no keys to pick from");
        return;
    }
    const int index = engine::Random::Range(0, _keyNamePeirs.Count() - 1);
    state->SetAnimation(_keyNamePeirs.AtIndex(index).second, loop);
}

}  // namespace game
