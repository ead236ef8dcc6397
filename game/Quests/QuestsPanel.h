#pragma once
// The quests panel: three quest cards, the time left until they renew, and the badge on the quests
// button while there is a reward to collect or quests the player has not looked at.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/Daily/ITimerObserver.h"
#include "game/Frame/CustomBehaviour.h"
#include "game/Quests/QuestData.h"

namespace engine {
class Animator;
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {
class LevelController;
}

namespace game::Quests {

class Quest;
class QuestPanel;

class QuestsPanel : public CustomBehaviour, public ITimerObserver {
public:
    static QuestsPanel* Instance() { return _instance.Get(); }

    const std::vector<engine::Ref<QuestPanel>>& Panels() const { return _panels; }
    /// Sets card `index` (the quest manager, in quest order).
    void SetQuest(int index, QuestType kind, Quest* quest, const RewardData& reward, bool isNew);
    void UpdateState();
    void AddNewQuests();
    void OnShown();
    void OnHidden();
    void Hide();
    void OnTimerPrint(const std::string& timer) override;
    bool IndicatorOn() const;
    void OnLevelStarted();
    /// The quests button's own component (its button), for bots and tests.
    engine::Component* MenuButton() const;

    void LateStart() override;
    static void Reflect(engine::TypeBuilder<QuestsPanel>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<QuestPanel>> _panels;
    engine::Ref<engine::GameObject> _indicator;
    engine::Ref<engine::Text> _timerText;
    /// The quests button of the menu state: it goes away when the level starts.
    engine::Ref<engine::GameObject> _menuButton;
    engine::Ref<LevelController> _level;
    bool _containsNewQuests = false;
    bool _observing = false;
    static inline engine::Ref<QuestsPanel> _instance;
};

}  // namespace game::Quests
