#pragma once
// The skin shop of a level's menu state: a carousel with a card per skin (unlocked ones first), the
// hero standing in the selected skin, the keys held and the start button. Choosing an unlocked card
// dresses the hero at once and makes it the saved choice; a locked card shows its price or its
// advertisement and leaves the hero as it was. START hides the shop (the level then waits for its
// first tap); a tap on the level above it starts play and the shop goes the same way.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "game/Skins/ShopBase.h"
#include "game/Skins/SkinType.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CustomButton;
class LevelController;
class ScrollRectSelecter;
class SkinPanel;

class Shop : public ShopBase {
public:
    static Shop* Instance() { return _instance.Get(); }

    void UpdateShop(bool fullUpdate) override;
    void SetChoosen(SkinPanelBase* choosenSkinPanel) override;
    void Show();
    void Hide();
    /// The start button: the shop goes away and the level waits for its first tap.
    void HideStart();
    void StartButtonSetActive(bool active);

    const std::vector<engine::Ref<SkinPanel>>& SkinPanels() const { return _skinPanels; }
    /// The card under the carousel's focus (null when none).
    SkinPanel* Selected() const;
    int SelectedIndex() const { return _selected; }
    ScrollRectSelecter* Carousel() const { return _scrollRectSelecter.Get(); }
    CustomButton* StartButton() const { return _startButton.Get(); }
    bool Hiding() const { return _hiding; }

    static void Reflect(engine::TypeBuilder<Shop>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCellChanged(int num);
    void OnRewardLoaded();
    void OnLevelStarted();
    /// Puts the hero in `skin` when it wears another one.
    static void Dress(SkinType skin);
    void GoAway();

    static inline engine::Ref<Shop> _instance;
    engine::Ref<ScrollRectSelecter> _scrollRectSelecter;
    engine::Prefab _skinPanelTemplate;
    engine::Ref<engine::Text> _bancoteText;
    engine::Ref<engine::Text> _keysText;
    engine::Ref<CustomButton> _startButton;
    engine::Ref<engine::Image> _inactiveStatButton;
    float _currentBancnoteCount = 0;
    int _selected = 0;
    std::vector<engine::Ref<SkinPanel>> _skinPanels;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<LevelController> _level;
    bool _subscribed = false;
    bool _hiding = false;
};

}  // namespace game
