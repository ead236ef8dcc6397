// Lays children out along one axis: preferred or current sizes plus spacing, the free space shared out
// when expansion is on, otherwise the whole run placed at the child alignment; the cross axis aligns too.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/content/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Measures every child first and places them second, because the space left over has to be known
// before the first position can be set. The children come from LayoutChildren and the results go
// out through Place, both from the base group. The axis index, 0 for x and 1 for y, selects vector
// components, so the same arithmetic serves rows and columns.
void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::_spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::_childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::_childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::_childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::_childForceExpandHeight);
}
void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>();
}
void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Base<HorizontalOrVerticalLayoutGroup>();
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const UiRect r = self->Rect();
    const Vector2 inner(r.width - _padding.left - _padding.right, r.height - _padding.top - _padding.bottom);
    // The axis must be 0 or 1, since it indexes vectors and the cross axis is computed as its
    // complement.
    const int main = _axis, cross = 1 - _axis;
    const bool controlMain = main == 0 ? _childControlWidth : _childControlHeight;
    const bool controlCross = cross == 0 ? _childControlWidth : _childControlHeight;
    const bool expandMain = main == 0 ? _childForceExpandWidth : _childForceExpandHeight;
    const bool expandCross = cross == 0 ? _childForceExpandWidth : _childForceExpandHeight;

    std::vector<Vector2> sizes;
    // There is one gap fewer than there are children. The early return on an empty list matters
    // here: the size is unsigned, so subtracting one from zero would wrap to a huge number.
    float used = _spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        // PreferredSize answers for both axes at once, so an axis the group does not control is
        // put back to the child's current size afterwards.
        Vector2 s = controlMain || controlCross ? PreferredSize(*c) : c->Rect().Size();
        if (!controlMain) s[main] = c->Rect().Size()[main];
        if (!controlCross) s[cross] = c->Rect().Size()[cross];
        sizes.push_back(s);
        used += s[main];
    }
    // With 400 inside, three children of 100 and a spacing of 10, 320 is used and 80 is free.
    // Expansion adds about 26.7 to each slot; without it, centre alignment starts the run 40 past
    // the padding. When the result is negative nothing shrinks: the run starts at the padding and
    // overflows the far end.
    const float free = inner[main] - used;
    float extraEach = expandMain && free > 0 ? free / static_cast<float>(children.size()) : 0;
    // Without expansion the whole row sits at the alignment inside the free space.
    float pos = (main == 0 ? _padding.left : _padding.top) +
                (extraEach == 0 && free > 0 ? free * AlignmentFactor(main) : 0);
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = sizes[i];
        float slot = s[main] + extraEach;
        // A controlled child grows to fill its slot. An uncontrolled one keeps its size and is
        // aligned within the slot below.
        if (controlMain) s[main] = slot;
        if (controlCross && expandCross) s[cross] = inner[cross];
        // A child larger than the inner space makes the difference negative, so centring 140 in
        // 100 starts it 20 before the padding edge.
        const float crossStart =
            (cross == 0 ? _padding.left : _padding.top) + (inner[cross] - s[cross]) * AlignmentFactor(cross);
        const float mainPos = pos + (slot - s[main]) * AlignmentFactor(main);
        if (main == 0)
            Place(*children[i], mainPos, crossStart, s.x, s.y);
        else
            Place(*children[i], crossStart, mainPos, s.x, s.y);
        // Advances by the slot rather than the child's size, so a child smaller than its slot does
        // not pull the next one closer.
        pos += slot + _spacing;
    }
}

}  // namespace engine
