#pragma once
// The case screen after a won level with three keys or more. It opens over the finish screen with
// six cases; each tap opens one and spends a key, three at most (a key token goes dark each time).
// Then, when a case advertisement is ready and unopened cases remain, TRY MORE offers three more for
// an advertisement; the next button comes back in every case.
//
// The keys are spent one by one from the wallet as cases open, each spend saved at once: keys held
// above the three are never taken away, so nothing depends on giving them back when the screen goes.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "game/Interface/ShowHidePanel.h"
#include "game/SDKIntegration/AdRewardType.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class FinishText;
class GameSettings;
class NextButton;
class OpenCaseButton;
class TryMoreButton;

class OpenCasePanel : public ShowHidePanel {
public:
    void Show() override;

    const std::vector<engine::Ref<OpenCaseButton>>& Cases() const { return _cases; }
    /// Cases that can still be opened now.
    int OpensLeft() const { return _opensLeft; }
    bool Inited() const { return _inited; }
    bool TryMoreOffered() const { return _rewarded; }
    bool TryMoreUsed() const { return _rewardIsGetted; }
    int CardDifference() const { return _cardDifference; }
    TryMoreButton* TryMore() const { return _tryMoreButton.Get(); }

    static void Reflect(engine::TypeBuilder<OpenCasePanel>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnCaseOpen(OpenCaseButton* button);
    void OnRewardReceived(AdRewardType type);
    int KeysForOpen() const;
    void ResetTokens();

    engine::Ref<engine::Animator> _finishPanel;
    engine::Ref<engine::Animator> _levelNumber;
    engine::Ref<engine::Animator> _finishTitle;
    engine::Ref<FinishText> _finishText;
    engine::Asset<GameSettings> _gameSettings;
    engine::Prefab _cardCaseTemplate;
    engine::Prefab _banknoteCaseTemplate;
    std::vector<engine::Ref<OpenCaseButton>> _cases;
    engine::Ref<TryMoreButton> _tryMoreButton;
    engine::Ref<NextButton> _nextButton;
    std::vector<engine::Ref<engine::Animator>> _goldenCards;
    int _cardDifference = 0;
    bool _rewarded = false;
    bool _inited = false;
    bool _rewardIsGetted = false;
    bool _listening = false;
    engine::Ref<engine::Animator> _animator;
    int _goldenCardsNow = 3;
    int _opensLeft = 0;
};

}  // namespace game
