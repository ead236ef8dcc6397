/*
 * Both directions share one Arrange; the two final classes differ only in the axis they pass to
 * the base constructor. The settings are named by width and height, and Arrange maps them to the
 * main or cross axis.
 */
#pragma once
// Children in a row (horizontal) or a column (vertical), with spacing, optional size control and
// expansion into the free space.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);

    float Spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    void SetChildControl(bool width, bool height) {
        _childControlWidth = width;
        _childControlHeight = height;
    }
    void SetChildForceExpand(bool width, bool height) {
        _childForceExpandWidth = width;
        _childForceExpandHeight = height;
    }

    void Arrange() override;

protected:
    // The axis also serves as a vector index, so it must be 0 or 1.
    explicit HorizontalOrVerticalLayoutGroup(int axis) : _axis(axis) {}

private:
    int _axis;  // 0: row, 1: column
    float _spacing = 0;
    // Without control a child keeps its own size on that axis, and expansion then only widens the
    // slot around it on the main axis.
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = false;
    bool _childForceExpandHeight = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

}  // namespace engine
