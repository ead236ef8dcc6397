#include "game/Quests/Quest.h"

#include "engine/content/Reflection.h"
#include "game/Quests/QuestCompleteNotify.h"
#include "game/Quests/QuestManager.h"

namespace game::Quests {

namespace {
/// The quest manager, once it has read its record. A second manager (a level systems object copied
/// twice by broken content) takes over the instance before it has loaded anything.
QuestManager* Loaded() {
    QuestManager* m = QuestManager::Instance();
    return m && m->HasData() ? m : nullptr;
}
}  // namespace

void Quest::Reflect(engine::TypeBuilder<Quest>& t) {
    t.Field("QuestInner", &Quest::QuestInner).Field("QuestOuter", &Quest::QuestOuter);
}

float Quest::GetTagetStage() const {
    QuestManager* m = Loaded();
    return m ? static_cast<float>(m->Target(Kind())) : 0.0f;
}

float Quest::GetCurrentStage() const {
    QuestManager* m = Loaded();
    return m ? static_cast<float>(m->Counter(Kind())) : 0.0f;
}

bool Quest::CheckIsEarned() const {
    QuestManager* m = Loaded();
    return m && m->Earned(Kind());
}

bool Quest::CheckIsCompleted() const {
    QuestManager* m = Loaded();
    return m && m->Counter(Kind()) >= m->Target(Kind());
}

void Quest::StartQuest() {
    if (_started) return;
    _started = true;
    OnStart();
}

void Quest::KillQuest() {
    if (!_started) return;
    _started = false;
    OnKill();
}

void Quest::Earn() {
    QuestManager* m = Loaded();
    if (!m) return;
    m->Earned(Kind()) = true;
    m->Save();
}

void Quest::CompleteQuest() {
    Complete.Invoke(this);
    if (QuestCompleteNotify* notify = QuestCompleteNotify::Instance()) notify->OnQuestComplete(this);
}

}  // namespace game::Quests
