#pragma once
// "+N" that pops up over a shop card when its count rose, then goes away.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class PursachedCardsCount : public engine::Component {
public:
    void Show(int count);

    static void Reflect(engine::TypeBuilder<PursachedCardsCount>& t);

private:
    engine::Ref<engine::Text> _text;
    engine::Vector2 _startPosition{0, 0};
};

}  // namespace game
