// Registers the animation enums (interpolation, parameter types, conditions, layer blending, update and
// culling modes), the clip and controller structs and the animator, aim, trigger and rig components.
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AimConstraint.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorTrigger.h"
#include "engine/animation/Rig.h"
#include "engine/content/Reflection.h"

namespace engine {

// Each call ties a C++ type to the string it is registered under. The two are independent, so
// renaming a type in code does not rename its entry here.
void RegisterAnimationTypes(TypeRegistry& r) {
    // The numbers must match the enumerators' values. CurveInterpolation is declared Linear,
    // Constant, Smooth, hence 0, 1, 2; reordering the enum means changing this table as well.
    r.AddEnum<CurveInterpolation>("CurveInterpolation", {{"Linear", 0}, {"Constant", 1}, {"Smooth", 2}});
    r.AddEnum<AnimatorParameterType>("AnimatorParameterType",
                                     {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}});
    r.AddEnum<AnimatorConditionMode>(
        "AnimatorConditionMode",
        {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    r.AddEnum<AnimatorLayerBlending>("AnimatorLayerBlending", {{"Override", 0}, {"Additive", 1}});
    r.AddEnum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", 0}, {"UnscaledTime", 1}});
    r.AddEnum<AnimatorCullingMode>("AnimatorCullingMode",
                                   {{"AlwaysAnimate", 0}, {"CullUpdateTransforms", 1}});
    // Structs go from the inside out: a clip holds curves and a curve holds keyframes.
    r.AddStruct<Keyframe>("Keyframe");
    r.AddStruct<ClipCurve>("ClipCurve");
    r.AddStruct<AnimationClip>("AnimationClip");
    // The same order again: transitions contain conditions, and layers contain transitions and
    // states, so the controller comes last.
    r.AddStruct<AnimatorParameter>("AnimatorParameter");
    r.AddStruct<AnimatorCondition>("AnimatorCondition");
    r.AddStruct<AnimatorTransition>("AnimatorTransition");
    r.AddStruct<AnimatorState>("AnimatorState");
    r.AddStruct<AnimatorLayer>("AnimatorLayer");
    r.AddStruct<AnimatorController>("AnimatorController");
    r.AddComponent<Animator>("Animator");
    r.AddComponent<AimConstraint>("AimConstraint");
    r.AddComponent<AnimatorTrigger>("AnimatorTrigger");
    // Rig exposes only its weight and RigBuilder has no fields; both Reflect bodies sit beside the
    // aim constraint's.
    r.AddComponent<Rig>("Rig");
    r.AddComponent<RigBuilder>("RigBuilder");
}

}  // namespace engine
