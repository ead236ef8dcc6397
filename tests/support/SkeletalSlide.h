#pragma once
// The animation the figure tests play: one steady slide of the root bone, so where a shape should be
// at any moment is plain arithmetic.
#include "engine/skeletal/SkeletalFigureData.h"

namespace support {

/// "Slide": the root bone moves linearly from (0, 0) to (10, 0) over ten seconds.
inline engine::SkeletalAnimationData SlideAnimation() {
    engine::SkeletalAnimationData slide;
    slide.name = "Slide";
    engine::SkeletalBoneTimeline t;
    t.bone = "root";
    t.translate = {{0, {0, 0}, engine::SkeletalCurve::Linear}, {10, {10, 0}, engine::SkeletalCurve::Linear}};
    slide.bones = {t};
    return slide;
}

}  // namespace support
