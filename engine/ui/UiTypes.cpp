// Registers the interface enums (render and scale modes, shapes, fills, text anchors, scroll movement,
// grid constraints), the icon, sprite and padding structs and every interface component with the registry.
#include "engine/ui/UiTypes.h"

#include "engine/content/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/IconShape.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

// Each enum pair ties a registered name to a number written out by hand, so the numbers have to
// agree with the enumerators in the headers. A new enumerator needs its own pair here, or the
// registry has no name for it.
void RegisterUiTypes(TypeRegistry& r) {
    r.AddEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}, {"WorldSpace", 1}});
    r.AddEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    r.AddEnum<ImageShape>(
        "ImageShape", {{"Rectangle", 0}, {"RoundedRectangle", 1}, {"Circle", 2}, {"Ring", 3}, {"Icon", 4}});
    r.AddEnum<ImageType>("ImageType", {{"Simple", 0}, {"Filled", 1}});
    r.AddEnum<FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    // The numbers run row by row from the upper left, three to a row: row times 3 plus column.
    // MiddleRight is row 1, column 2, which gives 5.
    r.AddEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                         {"UpperCenter", 1},
                                         {"UpperRight", 2},
                                         {"MiddleLeft", 3},
                                         {"MiddleCenter", 4},
                                         {"MiddleRight", 5},
                                         {"LowerLeft", 6},
                                         {"LowerCenter", 7},
                                         {"LowerRight", 8}});
    r.AddEnum<MovementType>("MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    r.AddEnum<GridConstraint>("GridConstraint",
                              {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    // Structs and components go through separate calls, so a new type has to be added with the
    // call that fits its kind.
    r.AddStruct<IconPolygon>("IconPolygon");
    r.AddStruct<IconDot>("IconDot");
    r.AddStruct<IconShape>("IconShape");
    r.AddStruct<Sprite>("Sprite");
    r.AddStruct<RectOffset>("RectOffset");
    r.AddComponent<RectTransform>("RectTransform");
    r.AddComponent<Canvas>("Canvas");
    r.AddComponent<CanvasScaler>("CanvasScaler");
    r.AddComponent<CanvasGroup>("CanvasGroup");
    // Registered in its own right beside Image: the raycast in UiSystem collects components as
    // Graphic and only then checks whether one is an Image.
    r.AddComponent<Graphic>("Graphic");
    r.AddComponent<Image>("Image");
    r.AddComponent<Text>("Text");
    r.AddComponent<Button>("Button");
    r.AddComponent<ScrollRect>("ScrollRect");
    // The field list for this one is in Mask::Reflect, which is defined in UiSystem.cpp.
    r.AddComponent<Mask>("Mask");
    // The layout pass asks for components by this type and calls Arrange on each enabled one,
    // without naming the horizontal, vertical or grid kinds.
    r.AddComponent<LayoutGroup>("LayoutGroup");
    r.AddComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    r.AddComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    r.AddComponent<GridLayoutGroup>("GridLayoutGroup");
    r.AddComponent<LayoutElement>("LayoutElement");
}

}  // namespace engine
