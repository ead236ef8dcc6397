// The factory table behind state behaviours: game code registers a maker per type name, and animators
// create a fresh instance by that name for each state that lists it (nothing for an unknown name).
#include "engine/animation/StateMachineBehaviour.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<std::string, std::function<std::unique_ptr<StateMachineBehaviour>()>>& Factories() {
    static std::unordered_map<std::string, std::function<std::unique_ptr<StateMachineBehaviour>()>> f;
    return f;
}
}  // namespace

void StateMachineBehaviour::RegisterFactory(const std::string& typeName,
                                            std::function<std::unique_ptr<StateMachineBehaviour>()> f) {
    Factories()[typeName] = std::move(f);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const std::string& typeName) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second();
}

bool StateMachineBehaviour::IsRegistered(const std::string& typeName) {
    return Factories().count(typeName) > 0;
}

}  // namespace engine
