#pragma once
// Children in equal cells, row by row from the upper left (a carousel is one row of cards).
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

    const Vector2& CellSize() const { return _cellSize; }
    void SetCellSize(const Vector2& s) { _cellSize = s; }
    const Vector2& Spacing() const { return _spacing; }
    void SetSpacing(const Vector2& s) { _spacing = s; }
    void SetConstraint(GridConstraint c, int count) {
        _constraint = c;
        _constraintCount = count > 0 ? count : 1;
    }
    void Arrange() override;

private:
    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 1;
};

}  // namespace engine
