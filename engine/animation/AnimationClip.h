#pragma once
// An animation clip (content asset "AnimationClip"): curves that animate properties of the animator's
// object or of objects below it, by path ("" the object itself, "Panel/Title" a descendant).
//
// Properties: "localPosition.x|y|z", "localEulerAngles.x|y|z", "localScale.x|y|z",
// "anchoredPosition.x|y", "sizeDelta.x|y" (interface rectangles), "alpha" (a canvas group, else the
// image or text colour's alpha), "color.r|g|b|a" (image or text), "fillAmount" (image), "active"
// (the object's active flag: above 0.5 is on).
#include <string>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

enum class CurveInterpolation { Linear, Constant, Smooth };

struct Keyframe {
    float time = 0;
    float value = 0;
    static void Reflect(TypeBuilder<Keyframe>& t);
};

struct ClipCurve {
    std::string path;
    std::string property;
    std::vector<Keyframe> keys;  // by time
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    static void Reflect(TypeBuilder<ClipCurve>& t);

    /// Value at `time` (held before the first and after the last key).
    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    /// Seconds; 0 takes the last key's time.
    float length = 0;
    std::vector<ClipCurve> curves;
    static void Reflect(TypeBuilder<AnimationClip>& t);

    float Length() const;
    /// Adds a curve (code-built clips and tests).
    AnimationClip& Curve(std::string path, std::string property, std::vector<Keyframe> keys,
                         CurveInterpolation interpolation = CurveInterpolation::Linear);
};

}  // namespace engine
