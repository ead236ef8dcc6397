#pragma once
// The playing side of a figure: one track (track 0) that holds an animation, its loop flag and its
// time, and the pose that time gives. A figure without an animation shows its setup pose.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SkeletalFigureData;
struct SkeletalAnimationData;

/// A bone's local pose (setup plus the animation's offsets).
struct SkeletalBonePose {
    Vector2 position{0, 0};
    float rotation = 0;  // degrees
    Vector2 scale{1, 1};
};

class SkeletalAnimationState {
public:
    SkeletalAnimationState() = default;
    explicit SkeletalAnimationState(std::shared_ptr<const SkeletalFigureData> figure);

    const SkeletalFigureData* Figure() const { return _figure.get(); }

    /// Puts `name` on track 0 from its start; false (logged, the track unchanged) when the figure has
    /// no such animation.
    bool SetAnimation(const std::string& name, bool loop);
    /// Empties track 0: the figure returns to its setup pose.
    void Clear();
    /// Whether track 0 holds an animation.
    bool HasAnimation() const { return _animation != nullptr; }
    /// Name of the animation on track 0, "" when empty.
    const std::string& AnimationName() const;
    bool Loop() const { return _loop; }

    /// Seconds since the animation was set (keeps growing past the end).
    float TrackTime() const { return _trackTime; }
    /// Jumps to `seconds` into the animation (a looping track wraps it, a non-looping one holds its end).
    void SetTrackTime(float seconds);
    /// Where in the animation the track is: wrapped for a loop, held at the ends otherwise.
    float AnimationTime() const;
    /// A non-looping track that reached its end.
    bool IsComplete() const;
    /// Multiplies the time advanced by Update.
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale; }
    /// Advances the track by `delta` seconds.
    void Update(float delta);

    /// Local bone poses and slot colours / visibility at the current time, indexed like the figure's
    /// bones and slots.
    const std::vector<SkeletalBonePose>& BonePoses() const;
    const std::vector<Color>& SlotColors() const;
    const std::vector<char>& SlotVisible() const;
    /// Figure-space transform of every bone (parents applied).
    const std::vector<glm::mat3>& BoneWorld() const;

private:
    void Refresh() const;

    std::shared_ptr<const SkeletalFigureData> _figure;
    std::vector<int> _parents;  // parent bone index per bone, -1 for roots
    const SkeletalAnimationData* _animation = nullptr;
    std::vector<int> _boneTimelineTargets;  // bone index per timeline of the animation
    std::vector<int> _slotTimelineTargets;
    bool _loop = false;
    float _trackTime = 0;
    float _timeScale = 1;

    mutable bool _dirty = true;
    mutable std::vector<SkeletalBonePose> _bones;
    mutable std::vector<glm::mat3> _world;
    mutable std::vector<Color> _slotColors;
    mutable std::vector<char> _slotVisible;
};

}  // namespace engine
