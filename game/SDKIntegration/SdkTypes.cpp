/*
 * Registers this folder's components and settings, with the bonus level components, under the
 * names that content uses. It also builds the name table for key codes and gives the SDK its
 * placement names.
 */
#include "game/SDKIntegration/SdkTypes.h"

#include <typeindex>

#include "engine/content/Reflection.h"
#include "engine/input/KeyCode.h"
#include "game/BonusLevel/BonusLevelButton.h"
#include "game/BonusLevel/TipBonusLevel.h"
#include "game/SDKIntegration/BannerInit.h"
#include "game/SDKIntegration/LevelResult.h"
#include "game/SDKIntegration/Notifications.h"
#include "game/SDKIntegration/ScreenshotTakerSettings.h"
#include "game/SDKIntegration/SdkFacade.h"

namespace game {

void RegisterSdkTypes(engine::TypeRegistry& r) {
    r.AddComponent<LevelResult>("LevelResult");
    // Bonus levels: the offer on the start screen and its tip.
    r.AddComponent<BonusLevelButton>("BonusLevelButton");
    r.AddComponent<TipBonusLevel>("TipBonusLevel");
    r.AddComponent<BannerInit>("BannerInit");
    r.AddComponent<Notifications>("Notifications");
    // The keys a developer tool may sit on.
    std::vector<std::pair<std::string, int64_t>> keys = {
        {"None", static_cast<int64_t>(engine::KeyCode::None)},
        {"Space", static_cast<int64_t>(engine::KeyCode::Space)},
        {"Return", static_cast<int64_t>(engine::KeyCode::Return)},
        {"Tab", static_cast<int64_t>(engine::KeyCode::Tab)},
    };
    // Relies on consecutive function key codes: i = 3 gives F1 + 2, which is F3. F1 and F2 are
    // left out of the table.
    for (int i = 3; i <= 12; ++i)
        keys.emplace_back("F" + std::to_string(i), static_cast<int64_t>(engine::KeyCode::F1) + i - 1);
    // Letters work the same way, as offsets from A: 'C' is A + 2.
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.emplace_back(std::string(1, c), static_cast<int64_t>(engine::KeyCode::A) + (c - 'A'));
    // The key enum may already be registered, in which case that registration stays and this table
    // is dropped. It comes before the settings struct, whose ScreenKey field has this type.
    if (!r.FindEnum(typeid(engine::KeyCode))) r.AddEnum<engine::KeyCode>("KeyCode", keys);
    r.AddStruct<ScreenshotTakerSettings>("ScreenshotTakerSettings");
    SdkFacade::NamePlacements();
}

}  // namespace game
