#include "game/Decor/RandomizeSkeletalFrame.h"

#include "engine/content/Reflection.h"
#include "game/Decor/SkeletalAnimator.h"

namespace game {

void RandomizeSkeletalFrame::Reflect(engine::TypeBuilder<RandomizeSkeletalFrame>& t) {
    t.Field("_skeletalAnimator", &RandomizeSkeletalFrame::_skeletalAnimator)
        .Field("_limits", &RandomizeSkeletalFrame::_limits)
        .Field("_key", &RandomizeSkeletalFrame::_key)
        .Field("_loop", &RandomizeSkeletalFrame::_loop);
}

void RandomizeSkeletalFrame::Start() {
    if (!_skeletalAnimator) {
        Destroy(this);
        return;
    }
    _skeletalAnimator->Play(_key, _loop, _limits.Value());
}

}  // namespace game
