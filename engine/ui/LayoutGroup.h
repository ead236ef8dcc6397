#pragma once
// Base of the layout groups: arranges the element's active children inside its rectangle, less the
// padding. Runs in the interface layout pass, before positions are written.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void Reflect(TypeBuilder<RectOffset>& t);
};

class LayoutGroup : public Component {
public:
    static void Reflect(TypeBuilder<LayoutGroup>& t);

    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& p) { _padding = p; }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }

    /// Places the children (the layout pass calls it).
    virtual void Arrange() {}

protected:
    /// Active children with a rectangle that take part in the layout, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    /// Preferred size of a child: a layout element's, else a text's, else its current size.
    static Vector2 PreferredSize(RectTransform& child);
    /// Puts a child's upper-left corner at (x, y) below the parent's top-left, with a size.
    static void Place(RectTransform& child, float x, float y, float width, float height);
    /// 0, 0.5 or 1 along an axis (0: x, 1: y from the top) for the child alignment.
    float AlignmentFactor(int axis) const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace engine
