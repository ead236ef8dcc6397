/*
 * Shows quest completion toasts one at a time. OnQuestComplete starts a toast at once, or queues
 * the quest while _inProcess is set. CorToast holds the toast, plays the hide animation and calls
 * CompleteProcess, which starts the next queued quest.
 */
#include "game/Quests/QuestCompleteNotify.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Quests/Quest.h"

namespace game::Quests {

void QuestCompleteNotify::Reflect(engine::TypeBuilder<QuestCompleteNotify>& t) {
    t.Field("_animator", &QuestCompleteNotify::_animator)
        .Field("_textTask", &QuestCompleteNotify::_textTask)
        .Field("_goBackDelay", &QuestCompleteNotify::_goBackDelay)
        .Field("_hideDuration", &QuestCompleteNotify::_hideDuration);
}

void QuestCompleteNotify::Awake() {
    _instance.Reset(this);
}

void QuestCompleteNotify::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset(nullptr);
}

void QuestCompleteNotify::Start() {
    if (_animator) {
        // Speed zero holds the animator at the start of "Show" until StartToast sets the speed
        // back to 1.
        _animator->Play("Show", 0, 0.0f);
        _animator->SetSpeed(0);
    }
}

void QuestCompleteNotify::OnQuestComplete(Quest* quest) {
    if (!quest) return;
    if (_inProcess) {
        _completeQuestQueue.emplace_back(quest);
        return;
    }
    StartToast(quest);
}

void QuestCompleteNotify::StartToast(Quest* quest) {
    _inProcess = true;
    // The stage is a float; floored and cast to an integer, 10.0 prints as "10" instead of
    // "10.000000".
    const float target = quest->GetTagetStage();
    if (_textTask)
        _textTask->SetText(quest->QuestInner + " " +
                           std::to_string(static_cast<long long>(std::floor(target))) + " " +
                           quest->QuestOuter);
    if (_animator) {
        _animator->SetSpeed(1);
        _animator->Play("Show", 0, 0.0f);
    }
    engine::EventLog::Record("QuestToast", {{"text", _textTask ? _textTask->GetText() : std::string()}});
    // On an inactive object the toast completes at once instead of waiting in a coroutine.
    // CompleteProcess then calls StartToast again for the next quest, so the whole queue drains
    // within this call.
    if (gameObject()->ActiveInHierarchy())
        StartCoroutine(CorToast());
    else
        CompleteProcess();
}

engine::Routine QuestCompleteNotify::CorToast() {
    // With the default values a toast takes 2 + 0.3 = 2.3 seconds before the next may start.
    co_await engine::WaitForSeconds(_goBackDelay);
    if (_animator) _animator->Play("Hide", 0, 0.0f);
    // The hide animation's end closes the toast.
    co_await engine::WaitForSeconds(_hideDuration);
    CompleteProcess();
}

void QuestCompleteNotify::CompleteProcess() {
    _inProcess = false;
    while (!_completeQuestQueue.empty()) {
        engine::Ref<Quest> next = _completeQuestQueue.front();
        _completeQuestQueue.pop_front();
        // A queued reference that is empty by now is dropped and the loop tries the next one.
        if (next) {
            StartToast(next.Get());
            return;
        }
    }
}

}  // namespace game::Quests
