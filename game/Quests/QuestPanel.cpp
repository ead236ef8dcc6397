/*
 * Draws one quest card and handles the claiming of its reward. SetQuest stores the quest and
 * reward, fills in the texts, animates the bar and picks one of three looks: in process, waiting
 * to be claimed, or completed. UpdateSelf replays SetQuest with the stored values after progress,
 * and Earn moves a finished card to the completed look and hands the reward to RewardCreator.
 * Progress itself is read from the quest each time, so the card holds no counts.
 */
#include "game/Quests/QuestPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/content/Reflection.h"
#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Quests/Quest.h"
#include "game/Rewrds/RewardCreator.h"

namespace game::Quests {

namespace {
// Whole stages are written without decimals ("10"), others with what they need ("2.5").
std::string Stage(float v) {
    // A value equal to its floor is whole, so 10.0 goes through the integer path. For the rest, %g
    // drops trailing zeros and keeps at most six significant digits.
    if (std::floor(v) == v) return std::to_string(static_cast<long long>(v));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}
const char* RewardName(RewardType t) {
    switch (t) {
        case RewardType::Money:
            return "Money";
        case RewardType::Packs:
            return "Packs";
        case RewardType::Keys:
            return "Keys";
        case RewardType::Skin:
            return "Skin";
    }
    return "Money";
}
}  // namespace

void QuestPanel::Reflect(engine::TypeBuilder<QuestPanel>& t) {
    t.Field("_createRewardPoint", &QuestPanel::_createRewardPoint)
        .Field("_tastText", &QuestPanel::_tastText)
        .Field("_textProgress", &QuestPanel::_textProgress)
        .Field("_progressBar", &QuestPanel::_progressBar)
        .Field("_checkmark", &QuestPanel::_checkmark)
        .Field("_arrows", &QuestPanel::_arrows)
        .Field("_progressBarFill", &QuestPanel::_progressBarFill)
        .Field("_panelImage", &QuestPanel::_panelImage)
        .Field("_textGiftValue", &QuestPanel::_textGiftValue)
        .Field("_rewardImages", &QuestPanel::_rewardImages)
        .Field("_completedSprite", &QuestPanel::_completedSprite)
        .Field("_needEarnSprite", &QuestPanel::_needEarnSprite)
        .Field("_inProcessSprite", &QuestPanel::_inProcessSprite)
        .Field("_claimButton", &QuestPanel::_claimButton);
}

void QuestPanel::SetQuest(QuestType questType, Quest* quest, const RewardData& questRewardData, bool isNew) {
    // A new quest makes the bar start from empty. UpdateSelf passes false, so a refresh animates
    // on from the fill already shown.
    if (isNew) _isInited = false;
    // When called from UpdateSelf, the parameter refers to this same member, so the member must
    // not be cleared before the parameter is read.
    _questRewardData = questRewardData;
    _questType = questType;
    _quest.Reset(quest);
    if (!_isInited && _progressBarFill) _progressBarFill->SetFillAmount(0);
    // Keys and values are matched by index, and only the image of the current reward type is left
    // active.
    for (size_t i = 0; i < _rewardImages.Keys().size(); ++i)
        if (auto& image = _rewardImages.Values()[i])
            image->SetActive(_rewardImages.Keys()[i] == questRewardData.QuestRewardType);
    if (_textGiftValue) _textGiftValue->SetText(std::to_string(questRewardData.Reward));
    // Without a quest both values are 0: the text reads "0/0", the task text is left alone and the
    // card stays in process.
    const float target = quest ? quest->GetTagetStage() : 0;
    const float current = quest ? quest->GetCurrentStage() : 0;
    if (_tastText && quest)
        _tastText->SetText(quest->QuestInner + " " + Stage(target) + " " + quest->QuestOuter);
    // The shown count is capped, so 12 of 10 reads "10/10".
    if (_textProgress) _textProgress->SetText(Stage(std::min(current, target)) + "/" + Stage(target));
    if (_progressBarFill) {
        // A fill still running from an earlier refresh is stopped, or two tweens would drive the
        // same bar.
        engine::Tweens::Kill(_progressBarFill.Get());
        // 3 of 4 fills to 0.75, and overshoot stops at 1. A target of 0 gives a full bar and
        // avoids the division.
        engine::Tweens::Fill(_progressBarFill.Get(), target > 0 ? std::min(1.0f, current / target) : 1.0f,
                             0.75f)
            .SetEase(engine::Ease::InOutSine);
    }
    const bool completed = quest && quest->CheckIsCompleted();
    const bool earned = quest && quest->CheckIsEarned();
    if (!completed) {
        if (_progressBar) _progressBar->SetActive(true);
        if (_panelImage && _inProcessSprite) _panelImage->SetSprite(_inProcessSprite);
        _questPanelState = QuestPanelState::InProcess;
        if (_arrows) _arrows->SetActive(false);
        if (_checkmark) _checkmark->SetActive(false);
    } else if (!earned) {
        if (_progressBar) _progressBar->SetActive(false);
        if (_panelImage && _needEarnSprite) _panelImage->SetSprite(_needEarnSprite);
        _questPanelState = QuestPanelState::NeedEarn;
        if (_arrows) _arrows->SetActive(true);
        if (_checkmark) _checkmark->SetActive(false);
    } else {
        ShowCompleted();
    }
    _isInited = true;
}

// Shared by SetQuest, for a quest already earned, and Earn, so a claimed card looks the same at
// once and after a reload.
void QuestPanel::ShowCompleted() {
    if (_progressBar) _progressBar->SetActive(false);
    if (_panelImage && _completedSprite) _panelImage->SetSprite(_completedSprite);
    _questPanelState = QuestPanelState::Completed;
    if (_arrows) _arrows->SetActive(false);
    if (_checkmark) _checkmark->SetActive(true);
}

void QuestPanel::UpdateSelf() {
    // Does nothing until a quest is set, or once the reference is empty.
    if (_quest) SetQuest(_questType, _quest.Get(), _questRewardData, false);
}

void QuestPanel::Earn() {
    // Collected once: a second tap finds the quest earned.
    if (!_quest || !_quest->CheckIsCompleted() || _quest->CheckIsEarned()) return;
    // The quest is marked earned before the reward is created, so a repeated call is stopped by
    // the check above.
    _quest->Earn();
    ShowCompleted();
    engine::EventLog::Record("QuestRewardCollected", {{"type", RewardName(_questRewardData.QuestRewardType)},
                                                      {"amount", _questRewardData.Reward},
                                                      {"slot", transform()->GetSiblingIndex()}});
    // The reward starts from its own point if one is set, otherwise from the card. The sibling
    // index serves as the slot number, so it depends on the order of the cards under their parent.
    if (RewardCreator* creator = RewardCreator::Instance())
        creator->Create(_questRewardData.QuestRewardType, _questRewardData.Reward,
                        _createRewardPoint ? _createRewardPoint.Get() : transform(),
                        transform()->GetSiblingIndex());
}

}  // namespace game::Quests
