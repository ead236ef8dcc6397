#pragma once
// The free-case panel that quests and the daily bonus open: a number of free cases (one to three), or
// one case holding the locked skin closest to nothing (a banknote case when every skin is unlocked).
// Once all of its cases are open it hides itself after a moment and raises Hidden.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class OpenCaseButton;
class ShowHideAnimatedPanel;
struct SkinCard;

class OpencaseRewardPanel : public engine::Component {
public:
    engine::Event<> Hidden;

    static OpencaseRewardPanel* Instance() { return _instance.Get(); }

    /// Shows `blistersCount` free cases (at most as many as it has).
    void Show(int blistersCount);
    /// Shows one case holding a whole skin: one of the locked skins with the fewest cards held.
    void ShowOneSkin();
    void Hide();

    /// The skins a one-skin case chooses from: the locked ones holding the fewest cards.
    static std::vector<const SkinCard*> LeastCollected(const std::vector<const SkinCard*>& locked);
    const std::vector<engine::Ref<OpenCaseButton>>& Cases() const { return _cases; }
    int CasesCount() const { return _casesCount; }
    /// Whether the panel is up.
    bool IsShown() const;

    static void Reflect(engine::TypeBuilder<OpencaseRewardPanel>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Listen(OpenCaseButton* button);
    void OnCaseOpen(OpenCaseButton* button);
    engine::Routine CorHide();
    void ShowPanel();
    void Centre(const std::vector<OpenCaseButton*>& used);

    static inline engine::Ref<OpencaseRewardPanel> _instance;
    engine::Prefab _cardCaseTemplate;
    engine::Prefab _skinCaseTemplate;
    engine::Prefab _banknoteCaseTemplate;
    std::vector<engine::Ref<OpenCaseButton>> _cases;
    engine::Ref<ShowHideAnimatedPanel> _showHideAnimatedPanel;
    float _hideDelay = 1.5f;
    int _casesCount = 0;
    int _openCasesCount = 0;
    float _step = 0;  // distance between two cases, read from the first two
};

}  // namespace game
