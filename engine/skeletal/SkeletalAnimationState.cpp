// Sets and advances the track's animation (looping wraps the time, otherwise it stops at the end) and
// rebuilds the pose only when asked after a change: setup pose plus sampled keys (rotation and position
// added, scale multiplied), then bone world matrices parent first.
#include "engine/skeletal/SkeletalAnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeletal/SkeletalFigureData.h"

namespace engine {

// Resolves each bone's parent name to an index once, in the order of `_figure->bones`, so Refresh
// can look parents up by position; a bone without a parent gets -1. With a null figure nothing is
// resolved and every pose list stays empty.
SkeletalAnimationState::SkeletalAnimationState(std::shared_ptr<const SkeletalFigureData> figure)
    : _figure(std::move(figure)) {
    if (!_figure) return;
    for (const SkeletalBoneData& b : _figure->bones)
        _parents.push_back(b.parent.empty() ? -1 : _figure->BoneIndex(b.parent));
}

// An unknown name, or a null figure, returns false before anything is touched, so the current
// animation and its time carry on. `_animation` is a raw pointer into the figure's data, which the
// `_figure` shared_ptr keeps alive.
bool SkeletalAnimationState::SetAnimation(const std::string& name, bool loop) {
    const SkeletalAnimationData* animation = _figure ? _figure->FindAnimation(name) : nullptr;
    if (!animation) {
        Log::Error("Skeletal figure has no animation '{0}'", name);
        return false;
    }
    _animation = animation;
    // Target i belongs to timeline i of the animation. Refresh indexes both lists together, so
    // they must be rebuilt whenever `_animation` changes.
    _boneTimelineTargets.clear();
    _slotTimelineTargets.clear();
    for (const auto& b : animation->bones)
        _boneTimelineTargets.push_back(_figure->BoneIndex(b.bone));
    for (const auto& s : animation->slots)
        _slotTimelineTargets.push_back(_figure->SlotIndex(s.slot));
    _loop = loop;
    _trackTime = 0;
    _dirty = true;
    return true;
}

void SkeletalAnimationState::Clear() {
    _animation = nullptr;
    _boneTimelineTargets.clear();
    _slotTimelineTargets.clear();
    _loop = false;
    _trackTime = 0;
    _dirty = true;
}

const std::string& SkeletalAnimationState::AnimationName() const {
    // Static, so the returned reference stays valid when no animation is set.
    static const std::string kNone;
    return _animation ? _animation->name : kNone;
}

void SkeletalAnimationState::SetTrackTime(float seconds) {
    // A NaN stored here would survive every later addition in Update.
    _trackTime = std::isfinite(seconds) ? seconds : 0.0f;
    _dirty = true;
}

float SkeletalAnimationState::AnimationTime() const {
    if (!_animation) return 0;
    const float duration = _animation->Duration();
    if (duration <= 0) return 0;
    // floor rounds down, so negative times wrap too: with a duration of 2, a track time of 5 gives
    // 1 and -0.5 gives 1.5.
    if (_loop) return _trackTime - duration * std::floor(_trackTime / duration);
    return std::clamp(_trackTime, 0.0f, duration);
}

bool SkeletalAnimationState::IsComplete() const {
    // Works because the track time itself is never clamped, only the value AnimationTime derives
    // from it.
    return _animation && !_loop && _trackTime >= _animation->Duration();
}

void SkeletalAnimationState::Update(float delta) {
    // Leaving early on a zero delta keeps the cached pose, so the next read costs nothing.
    if (!_animation || delta == 0 || !std::isfinite(delta)) return;
    _trackTime += delta * _timeScale;
    _dirty = true;
}

// The reference points at the cache, whose contents are rewritten by the first read after a
// change.
const std::vector<SkeletalBonePose>& SkeletalAnimationState::BonePoses() const {
    Refresh();
    return _bones;
}
const std::vector<Color>& SkeletalAnimationState::SlotColors() const {
    Refresh();
    return _slotColors;
}
const std::vector<char>& SkeletalAnimationState::SlotVisible() const {
    Refresh();
    return _slotVisible;
}
const std::vector<glm::mat3>& SkeletalAnimationState::BoneWorld() const {
    Refresh();
    return _world;
}

void SkeletalAnimationState::Refresh() const {
    if (!_dirty) return;
    _dirty = false;
    _bones.clear();
    _world.clear();
    _slotColors.clear();
    _slotVisible.clear();
    if (!_figure) return;
    const SkeletalFigureData& f = *_figure;
    // Restarting from the setup pose matters because the keys below are added and multiplied in;
    // otherwise they would pile up with each refresh.
    for (const SkeletalBoneData& b : f.bones)
        _bones.push_back({b.position, b.rotation, b.scale});
    for (const SkeletalSlotData& s : f.slots) {
        _slotColors.push_back(s.color);
        _slotVisible.push_back(s.visible ? 1 : 0);
    }
    if (_animation) {
        const float t = AnimationTime();
        for (size_t i = 0; i < _animation->bones.size(); ++i) {
            const int bone = _boneTimelineTargets[i];
            // A negative index means the timeline has no bone in this figure to drive.
            if (bone < 0) continue;
            const SkeletalBoneTimeline& tl = _animation->bones[i];
            SkeletalBonePose& p = _bones[static_cast<size_t>(bone)];
            // The last arguments are neutral values: 0 for sums, 1 for the scale product. A setup
            // rotation of 30 with a sampled 15 gives 45.
            p.rotation += SampleKeys(tl.rotate, t, 0.0f);
            p.position += SampleKeys(tl.translate, t, Vector2(0, 0));
            p.scale *= SampleKeys(tl.scale, t, Vector2(1, 1));
        }
        for (size_t i = 0; i < _animation->slots.size(); ++i) {
            const int slot = _slotTimelineTargets[i];
            if (slot < 0) continue;
            const SkeletalSlotTimeline& tl = _animation->slots[i];
            // Slot keys replace the setup colour and visibility rather than combine with them; the
            // setup value is passed as the fallback.
            _slotColors[static_cast<size_t>(slot)] =
                SampleKeys(tl.color, t, _slotColors[static_cast<size_t>(slot)]);
            _slotVisible[static_cast<size_t>(slot)] =
                SampleKeys(tl.visible, t, _slotVisible[static_cast<size_t>(slot)] != 0) ? 1 : 0;
        }
    }
    // Parents are listed first (the checker refuses other orders); a bad parent reads as a root.
    _world.resize(_bones.size(), glm::mat3(1));
    for (size_t i = 0; i < _bones.size(); ++i) {
        const SkeletalBonePose& p = _bones[i];
        const float r = glm::radians(p.rotation);
        const float c = std::cos(r), s = std::sin(r);
        // Columns: x axis, y axis, translation.
        const glm::mat3 local(c * p.scale.x, s * p.scale.x, 0, -s * p.scale.y, c * p.scale.y, 0, p.position.x,
                              p.position.y, 1);
        const int parent = _parents[i];
        // Requiring parent < i ensures the parent's matrix is already final. A child at (10, 0)
        // under an unscaled root at (5, 0) turned 90 degrees lands at (5, 10).
        _world[i] =
            parent >= 0 && parent < static_cast<int>(i) ? _world[static_cast<size_t>(parent)] * local : local;
    }
}

}  // namespace engine
