/*
 * Plays one key on the linked animator when this component starts, taking the start time from
 * _limits. Link validation checks the key against the animator's table beforehand, so a wrong key
 * is reported with the keys that exist.
 */
#include "game/Decor/RandomizeSkeletalFrame.h"

#include "engine/content/Reflection.h"
#include "game/Decor/SkeletalAnimator.h"

namespace game {

void RandomizeSkeletalFrame::Reflect(engine::TypeBuilder<RandomizeSkeletalFrame>& t) {
    t.Field("_skeletalAnimator", &RandomizeSkeletalFrame::_skeletalAnimator)
        .Field("_limits", &RandomizeSkeletalFrame::_limits)
        .Field("_key", &RandomizeSkeletalFrame::_key)
        .Field("_loop", &RandomizeSkeletalFrame::_loop);
    t.ValidateLinks([](const RandomizeSkeletalFrame& r, std::vector<std::string>& faults) {
        // An unset animator is no fault here, because Start copes with it by destroying this
        // component.
        if (!r._skeletalAnimator || r._skeletalAnimator->KeyNamePairs().ContainsKey(r._key)) return;
        std::string keys;
        for (const std::string& k : r._skeletalAnimator->KeyNamePairs().Keys())
            keys += (keys.empty() ? "" : ", ") + k;
        faults.push_back("_key '" + r._key + "' is not a key of _skeletalAnimator (" +
                         (keys.empty() ? "its table is empty" : keys) + ")");
    });
}

void RandomizeSkeletalFrame::Start() {
    if (!_skeletalAnimator) {
        Destroy(this);
        return;
    }
    // Play also activates the animator's object, which its Awake had hidden.
    _skeletalAnimator->Play(_key, _loop, _limits.Value());
}

}  // namespace game
