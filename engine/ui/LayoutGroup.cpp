// What all layout groups share: which children take part (active, not ignored by a LayoutElement), their
// preferred size (a text's own, overridden by a LayoutElement), placing a child by its top-left corner, and
// the alignment factor per axis.
#include "engine/ui/LayoutGroup.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Supplies the steps a concrete group combines in its Arrange: collect the children, find their
// sizes, then place each one. Place writes through the child's RectTransform setters, replacing
// its anchors, size delta and anchored position, so values set there by hand do not survive a
// layout. The pivot is kept and compensated for.
void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
    t.Field("ignoreLayout", &LayoutElement::_ignoreLayout)
        .Field("preferredWidth", &LayoutElement::_preferredWidth)
        .Field("preferredHeight", &LayoutElement::_preferredHeight);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::_padding).Field("childAlignment", &LayoutGroup::_childAlignment);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->Children()) {
        GameObject* go = c->gameObject();
        if (!go->ActiveInHierarchy() || go->IsDestroying()) continue;
        // A disabled LayoutElement is disregarded, so its child takes part in the layout again.
        if (auto* le = go->GetComponent<LayoutElement>(); le && le->Enabled() && le->IgnoreLayout()) continue;
        if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// Later sources overwrite earlier ones, and the element overrides each axis separately: a width of
// 80 with a height of -1 changes only the width. Zero counts as set.
Vector2 LayoutGroup::PreferredSize(RectTransform& child) {
    Vector2 size = child.Rect().Size();
    if (auto* text = child.GetComponent<Text>()) size = {text->PreferredWidth(), text->PreferredHeight()};
    if (auto* le = child.GetComponent<LayoutElement>(); le && le->Enabled()) {
        if (le->PreferredWidth() >= 0) size.x = le->PreferredWidth();
        if (le->PreferredHeight() >= 0) size.y = le->PreferredHeight();
    }
    return size;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float width, float height) {
    const Vector2 pivot = child.Pivot();
    // With both anchors on the parent's upper-left corner, the anchors span nothing, so the size
    // delta is the size itself and the position is measured from that corner.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta({width, height});
    // The anchored position locates the pivot and y points up, hence the negation. A 100 by 40
    // child at (10, 20) with a centred pivot gets (60, -40).
    child.SetAnchoredPosition({x + width * pivot.x, -(y + height * (1 - pivot.y))});
}

float LayoutGroup::AlignmentFactor(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    // The remainder picks the column and the integer division the row, so the division must happen
    // before the cast. Value 5 gives 1 along x and 0.5 along y.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

}  // namespace engine
