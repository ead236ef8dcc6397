/*
 * Registers the shop, card and case components with the type registry under string names, then
 * registers the methods that screen buttons may call. Both lists pair a C++ type or method with a
 * literal name, so renaming a class leaves its registered name as it was. A new component or
 * button action of this group needs its own entry here.
 */
#include "game/Skins/SkinsTypes.h"

#include "engine/content/Reflection.h"
#include "game/Interface/ActionList.h"
#include "game/Rewrds/BanknoteReward.h"
#include "game/Skins/CardsReward.h"
#include "game/Skins/FinishSkinPanel.h"
#include "game/Skins/OpenCaseButton.h"
#include "game/Skins/OpenCasePanel.h"
#include "game/Skins/OpencaseRewardPanel.h"
#include "game/Skins/PursachedCardsCount.h"
#include "game/Skins/ScrollRectSelecter.h"
#include "game/Skins/Shop.h"
#include "game/Skins/ShopBase.h"
#include "game/Skins/SkinPanel.h"
#include "game/Skins/SkinPanelBase.h"
#include "game/Skins/SkinPanelOpenCase.h"
#include "game/Skins/SkinReward.h"
#include "game/Skins/TryMoreButton.h"

namespace game {

void RegisterSkinsTypes(engine::TypeRegistry& r) {
    r.AddComponent<ShopBase>("ShopBase");
    r.AddComponent<SkinPanelBase>("SkinPanelBase");
    r.AddComponent<FinishSkinPanel>("FinishSkinPanel");
    r.AddComponent<CardsReward>("CardsReward");
    r.AddComponent<PursachedCardsCount>("PursachedCardsCount");
    // The string is independent of the class name; content that uses the old string has to change
    // along with it.
    r.AddComponent<SkinPanelOpenCase>("SkinPanelOpenCase");
    r.AddComponent<SkinReward>("SkinReward");
    r.AddComponent<BanknoteReward>("BanknoteReward");
    r.AddComponent<OpenCaseButton>("OpenCaseButton");
    r.AddComponent<SkinPanel>("SkinPanel");
    r.AddComponent<ScrollRectSelecter>("ScrollRectSelecter");
    r.AddComponent<Shop>("Shop");
    r.AddComponent<OpenCasePanel>("OpenCasePanel");
    r.AddComponent<OpencaseRewardPanel>("OpencaseRewardPanel");
    r.AddComponent<TryMoreButton>("TryMoreButton");
    // What the screens' buttons call
    ActionMethods::Register<Shop>("HideStart", &Shop::HideStart);
    ActionMethods::Register<Shop>("Show", &Shop::Show);
    ActionMethods::Register<Shop>("Hide", &Shop::Hide);
    // Of this button's methods, just the advertisement request is exposed here; its Show and Hide
    // are not.
    ActionMethods::Register<TryMoreButton>("ShowReward", &TryMoreButton::ShowReward);
    // "Hide" is also registered for Shop, so the name alone does not tell which method is meant:
    // the class given as the template argument does.
    ActionMethods::Register<OpencaseRewardPanel>("Hide", &OpencaseRewardPanel::Hide);
}

}  // namespace game
