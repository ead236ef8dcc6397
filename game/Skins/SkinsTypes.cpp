#include "game/Skins/SkinsTypes.h"

#include "engine/content/Reflection.h"
#include "game/Skins/CardsReward.h"
#include "game/Skins/FinishSkinPanel.h"
#include "game/Skins/OpenCaseButton.h"
#include "game/Skins/PursachedCardsCount.h"
#include "game/Skins/ShopBase.h"
#include "game/Skins/SkinPanelBase.h"
#include "game/Skins/SkinPanelOpenCase.h"
#include "game/Skins/SkinReward.h"
#include "game/Rewrds/BanknoteReward.h"

namespace game {

void RegisterSkinsTypes(engine::TypeRegistry& r) {
    r.AddComponent<ShopBase>("ShopBase");
    r.AddComponent<SkinPanelBase>("SkinPanelBase");
    r.AddComponent<FinishSkinPanel>("FinishSkinPanel");
    r.AddComponent<CardsReward>("CardsReward");
    r.AddComponent<PursachedCardsCount>("PursachedCardsCount");
    r.AddComponent<SkinPanelOpenCase>("SkinPanelOpenCase");
    r.AddComponent<SkinReward>("SkinReward");
    r.AddComponent<BanknoteReward>("BanknoteReward");
    r.AddComponent<OpenCaseButton>("OpenCaseButton");
}

}  // namespace game
