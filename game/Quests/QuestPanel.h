#pragma once
// One quest card: the task, a progress bar that fills, the reward, and a claim button once the target
// is met. Claiming marks the quest earned and flies the reward to the wallet.
#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/Quests/QuestData.h"
#include "game/Quests/QuestPanelState.h"
#include "game/Save/SerializableDictionary.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game::Quests {

class Quest;

class QuestPanel : public engine::Component {
public:
    void SetQuest(QuestType questType, Quest* quest, const RewardData& questRewardData, bool isNew);
    void UpdateSelf();
    /// The claim button.
    void Earn();
    Quests::QuestPanelState QuestPanelState() const { return _questPanelState; }
    QuestType Type() const { return _questType; }
    const RewardData& Reward() const { return _questRewardData; }
    engine::Transform* RewardPoint() const { return _createRewardPoint.Get(); }
    /// The card's claim button (bots and tests tap it).
    engine::Component* ClaimButton() const { return _claimButton.Get(); }

    static void Reflect(engine::TypeBuilder<QuestPanel>& t);

private:
    void ShowCompleted();

    engine::Ref<engine::Transform> _createRewardPoint;
    engine::Ref<engine::Text> _tastText;
    engine::Ref<engine::Text> _textProgress;
    engine::Ref<engine::GameObject> _progressBar;
    engine::Ref<engine::GameObject> _checkmark;
    engine::Ref<engine::GameObject> _arrows;
    engine::Ref<engine::Image> _progressBarFill;
    engine::Ref<engine::Image> _panelImage;
    engine::Ref<engine::Text> _textGiftValue;
    SerializableDictionary<RewardType, engine::Ref<engine::GameObject>> _rewardImages;
    engine::Asset<engine::Sprite> _completedSprite;
    engine::Asset<engine::Sprite> _needEarnSprite;
    engine::Asset<engine::Sprite> _inProcessSprite;
    engine::Ref<engine::Component> _claimButton;

    engine::Ref<Quest> _quest;
    Quests::QuestPanelState _questPanelState = Quests::QuestPanelState::InProcess;
    RewardData _questRewardData;
    QuestType _questType = QuestType::SaveGirl;
    bool _isInited = false;
};

}  // namespace game::Quests
