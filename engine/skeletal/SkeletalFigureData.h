#pragma once
// A 2D skeletal figure (content asset "SkeletalFigureData"): bones in a hierarchy, slots that hang vector
// shapes on bones, and named animations that key bone and slot properties over time. Figure space is
// x right, y up, in world units for world figures (interface figures scale it to canvas units).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

/// How a key blends into the next one.
enum class SkeletalCurve { Linear, Stepped, EaseIn, EaseOut, EaseInOut };

/// Eased progress of `u` in [0, 1] for a segment that starts with a key of `curve` (Stepped gives 0).
float SkeletalCurveValue(SkeletalCurve curve, float u);

struct SkeletalBoneData {
    std::string name;
    /// Name of the parent bone, "" for a root; a parent is listed before its children.
    std::string parent;
    Vector2 position{0, 0};
    /// Degrees, counter-clockwise.
    float rotation = 0;
    Vector2 scale{1, 1};
    static void Reflect(TypeBuilder<SkeletalBoneData>& t);
};

enum class SkeletalShapeKind { Polygon, Circle, RoundedRect };

/// A filled shape in its bone's space.
struct SkeletalShape {
    SkeletalShapeKind kind = SkeletalShapeKind::Polygon;
    /// Polygon corners (a simple polygon, either winding).
    std::vector<Vector2> points;
    /// Centre of a circle or rounded rectangle.
    Vector2 center{0, 0};
    float radius = 0.5f;
    /// Width and height of a rounded rectangle.
    Vector2 size{1, 1};
    float cornerRadius = 0;
    static void Reflect(TypeBuilder<SkeletalShape>& t);
};

/// One drawn piece; slots draw in list order, later ones over earlier ones.
struct SkeletalSlotData {
    std::string name;
    std::string bone;
    Color color = Color::White();
    bool visible = true;
    SkeletalShape shape;
    static void Reflect(TypeBuilder<SkeletalSlotData>& t);
};

struct SkeletalFloatKey {
    float time = 0;
    float value = 0;
    SkeletalCurve curve = SkeletalCurve::Linear;
    static void Reflect(TypeBuilder<SkeletalFloatKey>& t);
};

struct SkeletalVector2Key {
    float time = 0;
    Vector2 value{0, 0};
    SkeletalCurve curve = SkeletalCurve::Linear;
    static void Reflect(TypeBuilder<SkeletalVector2Key>& t);
};

struct SkeletalColorKey {
    float time = 0;
    Color value = Color::White();
    SkeletalCurve curve = SkeletalCurve::Linear;
    static void Reflect(TypeBuilder<SkeletalColorKey>& t);
};

struct SkeletalVisibleKey {
    float time = 0;
    bool value = true;
    static void Reflect(TypeBuilder<SkeletalVisibleKey>& t);
};

/// Keys of one bone. Rotation (degrees) and translation add to the setup pose; scale multiplies it.
struct SkeletalBoneTimeline {
    std::string bone;
    std::vector<SkeletalFloatKey> rotate;
    std::vector<SkeletalVector2Key> translate;
    std::vector<SkeletalVector2Key> scale;
    static void Reflect(TypeBuilder<SkeletalBoneTimeline>& t);
};

/// Keys of one slot; colour and visibility replace the setup values.
struct SkeletalSlotTimeline {
    std::string slot;
    std::vector<SkeletalColorKey> color;
    std::vector<SkeletalVisibleKey> visible;
    static void Reflect(TypeBuilder<SkeletalSlotTimeline>& t);
};

struct SkeletalAnimationData {
    std::string name;
    /// Seconds; 0 takes the time of the last key.
    float duration = 0;
    std::vector<SkeletalBoneTimeline> bones;
    std::vector<SkeletalSlotTimeline> slots;
    static void Reflect(TypeBuilder<SkeletalAnimationData>& t);

    /// The animation's length in seconds.
    float Duration() const;
};

struct SkeletalFigureData {
    std::vector<SkeletalBoneData> bones;
    std::vector<SkeletalSlotData> slots;
    std::vector<SkeletalAnimationData> animations;
    static void Reflect(TypeBuilder<SkeletalFigureData>& t);

    /// Index of a bone / slot by name, -1 when absent.
    int BoneIndex(const std::string& name) const;
    int SlotIndex(const std::string& name) const;
    /// The animation of that name, null when absent.
    const SkeletalAnimationData* FindAnimation(const std::string& name) const;
    /// One message per fault (unknown or later-listed parents, unknown bones and slots, repeated
    /// names, keys out of time order, degenerate shapes); empty for a sound figure.
    std::vector<std::string> Faults() const;
    /// Triangles (point triples in the bone's space) covering slot `index`'s shape; worked out once per
    /// figure, since shapes don't change while the figure plays.
    const std::vector<Vector2>& SlotTriangles(size_t index) const;

private:
    mutable std::vector<std::vector<Vector2>> _slotTriangles;
};

/// Samples keys at `time` (held before the first key and after the last).
float SampleKeys(const std::vector<SkeletalFloatKey>& keys, float time, float fallback);
Vector2 SampleKeys(const std::vector<SkeletalVector2Key>& keys, float time, const Vector2& fallback);
Color SampleKeys(const std::vector<SkeletalColorKey>& keys, float time, const Color& fallback);
bool SampleKeys(const std::vector<SkeletalVisibleKey>& keys, float time, bool fallback);

}  // namespace engine
