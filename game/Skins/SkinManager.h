#pragma once
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/Frame/CustomBehaviour.h"
#include "game/Skins/SkinType.h"

namespace game {

/// The hero's skins: one hero template per skin, per platform.
class SkinManager : public CustomBehaviour {
public:
    /// The skin manager in use (null before one is initialised).
    static SkinManager* Instance() { return _instance.Get(); }

    /// Makes this the skin manager and takes the platform's list of hero templates.
    void Init();
    /// The first template of the skin; throws "Skin {0} doesn't contains in SkinManager" when none.
    static const engine::Prefab& GetSkin(SkinType skinType);
    /// The skin of every template, in list order (empty without a skin manager).
    static std::vector<SkinType> GetSkinTypes();

    static void Reflect(engine::TypeBuilder<SkinManager>& t);

protected:
    /// A level scene run on its own brings its own skin manager, which initialises itself when no
    /// other has been.
    void Awake() override;
    void OnDestroy() override;

private:
    /// Reads the skin each template carries (once per list).
    void ReadSkinTypes();

    static inline engine::Ref<SkinManager> _instance;
    std::vector<engine::Prefab> _skinsAndroid;
    std::vector<engine::Prefab> _skinsIOS;
    std::vector<engine::Prefab> _skins;
    std::vector<SkinType> _skinTypes;  // parallel to _skins
};

}  // namespace game
