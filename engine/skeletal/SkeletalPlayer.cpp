// Makes the animation state afresh whenever the figure asset changes, starts the named animation once, and
// advances it by the frame's game delta or, when asked, the unscaled one.
#include "engine/skeletal/SkeletalPlayer.h"

#include "engine/time/Time.h"

namespace engine {

SkeletalAnimationState& SkeletalPlayer::State(const Asset<SkeletalFigureData>& figure) {
    // `_made` covers a first call without a figure, when both pointers are null and compare equal.
    if (!_made || _madeFor != figure.Shared()) {
        _madeFor = figure.Shared();
        _state = SkeletalAnimationState(_madeFor);
        _made = true;
    }
    return _state;
}

void SkeletalPlayer::Begin(const Asset<SkeletalFigureData>& figure, const std::string& animation, bool loop) {
    SkeletalAnimationState& state = State(figure);
    if (!animation.empty() && !state.HasAnimation()) state.SetAnimation(animation, loop);
}

void SkeletalPlayer::Advance(const Asset<SkeletalFigureData>& figure, bool unscaled) {
    State(figure).Update(unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
