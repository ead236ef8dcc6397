/*
 * Keeps a horizontal row of cards resting with one card in the middle. UpdateScale must run first,
 * because it counts the active children and PositionOf and IndexAt convert between card and scroll
 * position from that count. Update follows the pointer, and a finished drag goes to Snap, which
 * picks the card, starts CorMove and raises CellChanged. SetCellNum uses the same CorMove for
 * moves made by code. The two kinds of move have separate handles so that a snap never interrupts
 * a move made by code.
 */
#include "game/Skins/ScrollRectSelecter.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

void ScrollRectSelecter::Reflect(engine::TypeBuilder<ScrollRectSelecter>& t) {
    t.Field("_sensetivity", &ScrollRectSelecter::_sensetivity)
        .Validate([](const ScrollRectSelecter& s, std::vector<std::string>& faults) {
            if (!(s._sensetivity > 0))
                faults.push_back("_sensetivity: must be above 0 or the carousel never moves");
        });
}

void ScrollRectSelecter::Awake() {
    _rect.Reset(GetComponent<engine::RectTransform>());
    _scrollRect.Reset(GetComponent<engine::ScrollRect>());
    if (_scrollRect && _scrollRect->Content())
        _grid.Reset(_scrollRect->Content()->GetComponent<engine::GridLayoutGroup>());
}

void ScrollRectSelecter::UpdateScale() {
    engine::RectTransform* content = _scrollRect ? _scrollRect->Content() : nullptr;
    if (!content || !_grid) return;
    _childsCount = 0;
    for (engine::Transform* child : content->transform()->Children())
        if (child->gameObject()->ActiveSelf()) ++_childsCount;
    // Distance from one card to the next. With cells of 300, spacing of 20, five cards and a view
    // of 1000, the content is 320 * 4 + 1000 = 2280 wide, which leaves 1280 to scroll: exactly 320
    // for each step.
    _cellSize = _grid->CellSize().x + _grid->Spacing().x;
    engine::RectTransform* view = _scrollRect->Viewport();
    _width = view ? view->Rect().width : 0;
    // Wide enough for the last card to come to the middle too: every card can be centred.
    const float width = _cellSize * static_cast<float>(std::max(_childsCount - 1, 0)) + _width;
    content->SetAnchors({0, content->AnchorMin().y}, {0, content->AnchorMax().y});
    content->SetPivot({0, content->Pivot().y});
    content->SetSizeDelta({width, content->SizeDelta().y});
    content->SetAnchoredPosition({0, 0});
    engine::RectOffset padding = _grid->Padding();
    // Centres the first card at scroll position 0: a view of 1000 and a cell of 300 give a margin
    // of 350.
    padding.left = std::trunc(_width * 0.5f - _grid->CellSize().x * 0.5f);
    _grid->SetPadding(padding);
}

float ScrollRectSelecter::PositionOf(int index) const {
    // Also keeps the division below away from zero.
    if (_childsCount < 2) return 0;
    return static_cast<float>(std::clamp(index, 0, _childsCount - 1)) / static_cast<float>(_childsCount - 1);
}

// Rounds up to the next card. With five cards the stops are 0, 0.25, 0.5, 0.75 and 1, so 0.3 gives
// card 2 and anything above 0.75 gives card 4. The quotient is computed as in PositionOf, so a
// card's own position returns that card.
int ScrollRectSelecter::IndexAt(float position) const {
    if (_childsCount < 2 || position <= 0) return 0;
    for (int i = 1; i <= _childsCount - 2; ++i)
        if (static_cast<float>(i) / static_cast<float>(_childsCount - 1) >= position) return i;
    return _childsCount - 1;
}

void ScrollRectSelecter::StopMoves() {
    StopCoroutine(_snapMove);
    StopCoroutine(_codeMove);
    _snapMove = _codeMove = {};
}

// An inactive object gets its position set at once instead of a coroutine.
void ScrollRectSelecter::SetCellNum(int num) {
    StopMoves();
    if (!_scrollRect) return;
    if (gameObject()->ActiveInHierarchy())
        _codeMove = StartCoroutine(CorMove(PositionOf(num), true));
    else
        _scrollRect->SetHorizontalNormalizedPosition(PositionOf(num));
}

engine::Routine ScrollRectSelecter::CorMove(float target, bool code) {
    float speed = _sensetivity;
    // Leftover inertia would pull against the move, so it is stopped here and again after every
    // step.
    _scrollRect->StopMovement();
    while (_scrollRect) {
        const float at = _scrollRect->HorizontalNormalizedPosition();
        if (std::abs(at - target) <= 0.002f) {
            // Lands exactly: the card stands in the middle, not a hair beside it.
            _scrollRect->SetHorizontalNormalizedPosition(target);
            break;
        }
        // Covers a share of the remaining distance: speed 6 at 60 frames a second gives a tenth
        // per frame, growing slightly each time. The clamp keeps a long frame from overshooting
        // the target.
        const float k = std::clamp(speed * engine::Time::DeltaTime(), 0.0f, 1.0f);
        _scrollRect->SetHorizontalNormalizedPosition(at + (target - at) * k);
        _scrollRect->StopMovement();
        speed *= 1.01f;
        co_await engine::WaitForEndOfFrame();
    }
    (code ? _codeMove : _snapMove) = {};
}

void ScrollRectSelecter::Snap() {
    if (!_scrollRect || _codeMove.IsRunning()) return;
    const int index = IndexAt(_scrollRect->HorizontalNormalizedPosition());
    StopCoroutine(_snapMove);
    _snapMove = StartCoroutine(CorMove(PositionOf(index), false));
    // Raised after the snap has started, so a listener that calls SetCellNum replaces the snap
    // with its own move.
    CellChanged.Invoke(index);
}

void ScrollRectSelecter::Update() {
    if (!_rect) return;
    if (!_isDragged) {
        if (engine::Input::PointerDownThisFrame() &&
            _rect->ContainsWorldPoint(engine::Input::PointerPosition())) {
            // A new press takes over from a snap; a move made by code carries on.
            StopCoroutine(_snapMove);
            _snapMove = {};
            _isDragged = true;
        }
    } else if (!engine::Input::PointerPressed()) {
        _isDragged = false;
        // Only a press that moved the carousel snaps it; a tap on a card is the card's business.
        if (_dragMoved) Snap();
        _dragMoved = false;
    } else if (_scrollRect && _scrollRect->IsDragging()) {
        _dragMoved = true;
    }
}

}  // namespace game
