/*
 * Keeps the hero templates of the running platform and finds one by its skin. Init picks the
 * platform's list and briefly instantiates each template to learn which skin it carries. The
 * static lookups then search those results through the shared instance, so Init must have run
 * before GetSkin can succeed.
 */
#include "game/Skins/SkinManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/Frame/PlatformSelector.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Move/WebShooter.h"
#include "game/Units/PlayerController.h"

namespace game {

void SkinManager::Awake() {
    // An instance already in place is kept here, whereas a direct call to Init replaces it.
    if (!Instance()) Init();
}

void SkinManager::OnDestroy() {
    // Destroying a manager that is not the current one leaves the current one in place.
    if (_instance.Get() == this) _instance.Reset();
}

void SkinManager::Init() {
    _instance.Reset(this);
    _skins = PlatformSelector::PlatformType() == PlatformType::IOS ? _skinsIOS : _skinsAndroid;
    ReadSkinTypes();
}

void SkinManager::ReadSkinTypes() {
    _skinTypes.clear();
    // A template's skin is a field of its hero: read it from a dormant copy that never wakes.
    engine::GameObject* holder = engine::GameObject::Create("SkinManager templates");
    // Switched off before it gets a parent or children, so no copy is ever active in the
    // hierarchy.
    holder->SetActive(false);
    holder->transform()->SetParent(transform());
    for (const engine::Prefab& skin : _skins) {
        SkinType type = SkinType::DefaultHero;
        engine::GameObject* copy = skin ? engine::Instantiate(skin, holder->transform()) : nullptr;
        const PlayerController* hero = copy ? copy->GetComponentInChildren<PlayerController>(true) : nullptr;
        if (hero)
            type = static_cast<SkinType>(hero->SkinType());
        else
            engine::Log::Error("The skin template {0} holds no PlayerController",
                               skin ? skin.Path() : "(none)");
        // Pushed even when no hero was found, because index i here must match the template at
        // index i in _skins.
        _skinTypes.push_back(type);
    }
    engine::Object::Destroy(holder);
}

const engine::Prefab& SkinManager::GetSkin(SkinType skinType) {
    // The reference returned points into _skins, so it holds only until another Init replaces that
    // list.
    if (SkinManager* m = Instance())
        for (size_t i = 0; i < m->_skins.size() && i < m->_skinTypes.size(); ++i)
            if (m->_skinTypes[i] == skinType) return m->_skins[i];
    throw std::runtime_error(fmt::format("Skin {0} doesn't contains in SkinManager", SkinTypeName(skinType)));
}

std::vector<SkinType> SkinManager::GetSkinTypes() {
    SkinManager* m = Instance();
    return m ? m->_skinTypes : std::vector<SkinType>{};
}

void SkinManager::Reflect(engine::TypeBuilder<SkinManager>& t) {
    t.Field("_skinsAndroid", &SkinManager::_skinsAndroid).Field("_skinsIOS", &SkinManager::_skinsIOS);
}

}  // namespace game
