// Registers the skeletal curve and shape enums, the bone, slot, key, timeline, animation and figure structs
// of the "SkeletalFigureData" asset, and the SkeletalFigure and SkeletalGraphic components.
#include "engine/skeletal/SkeletalTypes.h"

#include "engine/content/Reflection.h"
#include "engine/skeletal/SkeletalFigure.h"
#include "engine/skeletal/SkeletalFigureData.h"
#include "engine/skeletal/SkeletalGraphic.h"

namespace engine {

void RegisterSkeletalTypes(TypeRegistry& r) {
    // These numbers must equal the enumerator values, which follow from the declaration order in
    // SkeletalFigureData.h; inserting a curve in the middle there means renumbering here.
    r.AddEnum<SkeletalCurve>(
        "SkeletalCurve", {{"Linear", 0}, {"Stepped", 1}, {"EaseIn", 2}, {"EaseOut", 3}, {"EaseInOut", 4}});
    r.AddEnum<SkeletalShapeKind>("SkeletalShapeKind", {{"Polygon", 0}, {"Circle", 1}, {"RoundedRect", 2}});
    // The registered name is a string of its own and need not match the C++ type: the bone, slot
    // and animation structs drop their "Data" suffix, while SkeletalFigureData keeps it.
    r.AddStruct<SkeletalBoneData>("SkeletalBone");
    r.AddStruct<SkeletalShape>("SkeletalShape");
    r.AddStruct<SkeletalSlotData>("SkeletalSlot");
    r.AddStruct<SkeletalFloatKey>("SkeletalFloatKey");
    r.AddStruct<SkeletalVector2Key>("SkeletalVector2Key");
    r.AddStruct<SkeletalColorKey>("SkeletalColorKey");
    r.AddStruct<SkeletalVisibleKey>("SkeletalVisibleKey");
    r.AddStruct<SkeletalBoneTimeline>("SkeletalBoneTimeline");
    r.AddStruct<SkeletalSlotTimeline>("SkeletalSlotTimeline");
    r.AddStruct<SkeletalAnimationData>("SkeletalAnimation");
    r.AddStruct<SkeletalFigureData>("SkeletalFigureData");
    r.AddComponent<SkeletalFigure>("SkeletalFigure");
    r.AddComponent<SkeletalGraphic>("SkeletalGraphic");
}

}  // namespace engine
