// Lays children out in equal cells: the column count fixed, derived from a fixed row count, or as many as
// fit the width (never more than there are children), filled row by row from the upper left.
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("spacing", &GridLayoutGroup::_spacing)
        .Field("constraint", &GridLayoutGroup::_constraint)
        .Field("constraintCount", &GridLayoutGroup::_constraintCount);
}

void GridLayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const auto children = LayoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    const UiRect r = self->Rect();
    int columns = 1;
    if (_constraint == GridConstraint::FixedColumnCount) {
        columns = std::max(1, _constraintCount);
    } else if (_constraint == GridConstraint::FixedRowCount) {
        // Rounds up so the rows suffice: 7 children in 3 rows give (7 + 3 - 1) / 3 = 3 columns.
        columns = (n + std::max(1, _constraintCount) - 1) / std::max(1, _constraintCount);
    } else {
        const float inner = r.width - _padding.left - _padding.right;
        const float step = _cellSize.x + _spacing.x;
        // The last column needs no gap after it, hence the added spacing: 320 wide with cells of
        // 100 and gaps of 10 fits 330 / 110 = 3. A step of 0 or less can't be divided by and gives
        // one column.
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor((inner + _spacing.x) / step))) : 1;
    }
    columns = std::min(columns, n);
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        Place(*children[static_cast<size_t>(i)], _padding.left + col * (_cellSize.x + _spacing.x),
              _padding.top + row * (_cellSize.y + _spacing.y), _cellSize.x, _cellSize.y);
    }
}

}  // namespace engine
