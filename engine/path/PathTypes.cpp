// Registers the CurvePath component with the type registry, the one content type the path module has.
#include "engine/path/PathTypes.h"

#include "engine/content/Reflection.h"
#include "engine/path/CurvePath.h"

namespace engine {

void RegisterPathTypes(TypeRegistry& registry) {
    registry.AddComponent<CurvePath>("CurvePath");
}

}  // namespace engine
