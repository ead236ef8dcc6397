#pragma once
// Base of the quest kinds: one component per kind follows the game events of that kind while its
// quest is current and unfinished, and reports each one to the quest manager, which counts it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Quests/QuestType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game::Quests {

class Quest : public engine::Component {
public:
    engine::Event<Quest*> Complete;
    /// The panel's texts before and after the target number ("Kill" 10 "enemies").
    std::string QuestInner;
    std::string QuestOuter;

    virtual QuestType Kind() const = 0;
    virtual float GetTagetStage() const;
    virtual float GetCurrentStage() const;
    virtual bool CheckIsEarned() const;
    virtual bool CheckIsCompleted() const;
    /// Starts following its events; a started quest ignores a further start.
    void StartQuest();
    /// Stops following its events.
    void KillQuest();
    /// Marks the reward collected and saves the quests.
    virtual void Earn();
    virtual void CompleteQuest();
    bool IsStarted() const { return _started; }

    static void Reflect(engine::TypeBuilder<Quest>& t);

protected:
    Quest() = default;
    virtual void OnStart() = 0;
    virtual void OnKill() = 0;
    void OnDestroy() override { KillQuest(); }

private:
    bool _started = false;
};

}  // namespace game::Quests
