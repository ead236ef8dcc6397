#pragma once
// The hint at the quests button, shown until the quests panel has been opened once (then never
// again: the progress record's TutorialCompleted). It keeps out of the way of the daily bonus.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShowHideAnimatedPanel;

class QuestsTutorial : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<QuestsTutorial>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDailyShown();
    void OnDailyHidden();
    void OnQuestsShown();
    void Unsubscribe();

    engine::Ref<ShowHideAnimatedPanel> _panel;
    engine::Ref<ShowHideAnimatedPanel> _dailyBonusPanel;
};

}  // namespace game
