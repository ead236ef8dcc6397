#pragma once
// Marks a breakable object (a shelf) that the destroy-shelves quest counts.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {
class Destructable;
}

namespace game::Quests {

class QuestDestuctable : public engine::Component {
public:
    engine::Event<> Destcructed;
    void OnDestructed();
    static void Reflect(engine::TypeBuilder<QuestDestuctable>&) {}

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<Destructable> _destructable;
};

}  // namespace game::Quests
