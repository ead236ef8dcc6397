#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Advertising and analytics, notifications and the screenshot tool's settings.
void RegisterSdkTypes(engine::TypeRegistry& r);

}  // namespace game
