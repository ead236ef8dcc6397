#pragma once
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Units/ISequenceObserver.h"

namespace game {

class ISequenceElement;

/// The level's objectives in the order the guidance arrow shows them: the prison (or the bosses),
/// then the buttons, which are pointed at first because they come last.
class LevelSequence : public engine::Component, public ISequenceObserver {
public:
    static LevelSequence* Instance() { return _instance.Get(); }

    void Passed(ISequenceElement* element) override;
    /// Points the arrow at the last objective left (nothing when none is left).
    void SetArrowTarget();
    /// Objectives not yet passed, in sequence order.
    const std::vector<ISequenceElement*>& Sequence() const { return _sequence; }

    static void Reflect(engine::TypeBuilder<LevelSequence>&) {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LevelSequence> _instance;
    // Elements are components of this scene; a destroyed one is dropped before use.
    std::vector<ISequenceElement*> _sequence;
    std::vector<engine::Ref<engine::Object>> _lives;  // parallel to _sequence
    void DropDestroyed();
};

}  // namespace game
