#pragma once
// What the world and the interface figure share: the figure asset, the animation it starts with, and
// the animation state that game time advances (headless runs included; drawing is separate).
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/skeletal/SkeletalAnimationState.h"
#include "engine/skeletal/SkeletalFigureData.h"

namespace engine {

class SkeletalPlayer {
public:
    /// The state for `figure`, made on first use (or again when the asset was swapped).
    SkeletalAnimationState& State(const Asset<SkeletalFigureData>& figure);
    /// Puts the starting animation on an empty track.
    void Begin(const Asset<SkeletalFigureData>& figure, const std::string& animation, bool loop);
    /// Advances by this frame's game time (or real time when `unscaled`).
    void Advance(const Asset<SkeletalFigureData>& figure, bool unscaled);

private:
    std::shared_ptr<const SkeletalFigureData> _madeFor;
    SkeletalAnimationState _state;
    bool _made = false;
};

}  // namespace engine
