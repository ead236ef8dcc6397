#pragma once
// The toast that tells a quest was completed; several completions queue and show one after another.
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game::Quests {

class Quest;

class QuestCompleteNotify : public engine::Component {
public:
    static QuestCompleteNotify* Instance() { return _instance.Get(); }
    void Show(Quest* quest) { OnQuestComplete(quest); }
    void OnQuestComplete(Quest* quest);
    /// The end of the hide animation: the next queued toast, if any.
    void CompleteProcess();
    bool InProcess() const { return _inProcess; }
    size_t Queued() const { return _completeQuestQueue.size(); }

    static void Reflect(engine::TypeBuilder<QuestCompleteNotify>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartToast(Quest* quest);
    engine::Routine CorToast();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Text> _textTask;
    float _goBackDelay = 2.0f;
    /// Length of the hide animation; its end completes the toast.
    float _hideDuration = 0.3f;
    std::deque<engine::Ref<Quest>> _completeQuestQueue;
    bool _inProcess = false;
    static inline engine::Ref<QuestCompleteNotify> _instance;
};

}  // namespace game::Quests
