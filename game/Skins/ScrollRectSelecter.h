#pragma once
// The shop's carousel: a horizontal scroll view whose grid holds one card per skin. A release after a
// drag snaps to the card at or after where it was let go and reports that card; the shop moves it to
// a card by code. Card k is centred at the normalised position k / (N - 1): the content is as wide as
// the cards' steps plus the view, and the grid's left margin puts the first card in the middle.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ScrollRectSelecter : public engine::Component {
public:
    /// Raised with the card's index when a drag snaps to it.
    engine::Event<int> CellChanged;

    /// Moves the carousel to card `num` (no CellChanged).
    void SetCellNum(int num);
    /// Sizes the content for the cards it holds and centres the first one.
    void UpdateScale();
    /// The normalised position of card `index` (0 with fewer than two cards).
    float PositionOf(int index) const;
    /// The card a drag released at `position` snaps to: the one at or after it.
    int IndexAt(float position) const;
    int ChildsCount() const { return _childsCount; }
    bool Moving() const { return _codeMove.IsRunning() || _snapMove.IsRunning(); }
    engine::ScrollRect* Scroll() const { return _scrollRect.Get(); }

    static void Reflect(engine::TypeBuilder<ScrollRectSelecter>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine CorMove(float target, bool code);
    void StopMoves();
    void Snap();

    float _sensetivity = 6;
    bool _isDragged = false;
    bool _dragMoved = false;  // the press being followed dragged the content
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::GridLayoutGroup> _grid;
    int _childsCount = 0;
    float _cellSize = 0;
    float _width = 0;
    engine::RoutineHandle _snapMove;
    engine::RoutineHandle _codeMove;
};

}  // namespace game
