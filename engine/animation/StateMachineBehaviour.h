#pragma once
// Script hooks attached to animator states by type name. Each animator gets its own instance per
// state. Order: enter when the state starts (at the start of a cross-fade into it), update every
// frame it plays (both states during a cross-fade), exit when it is left (at the end of the fade).
//
//   class HideBehaviour : public engine::StateMachineBehaviour { ... };
//   engine::StateMachineBehaviour::Register<HideBehaviour>("HideBehaviour");
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string name;      // the state's short name
    std::string fullPath;  // "Layer Name.State Name"
    int shortNameHash = 0;
    int fullPathHash = 0;
    /// Plays passed: 0 at the start, 1 at the end of one play, above 1 after (loops keep counting).
    float normalizedTime = 0;
    /// Clip length in seconds (1 for a state without a clip).
    float length = 1;
    /// The state's speed.
    float speed = 1;
    /// The animator's speed multiplier.
    float speedMultiplier = 1;
    bool loop = false;
    /// Matches the short name or the full path.
    bool IsName(const std::string& n) const { return n == name || n == fullPath; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}

    template <class T>
    static void Register(const std::string& typeName) {
        RegisterFactory(typeName, [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }
    static void RegisterFactory(const std::string& typeName,
                                std::function<std::unique_ptr<StateMachineBehaviour>()> f);
    /// A new behaviour of a registered type, or null.
    static std::unique_ptr<StateMachineBehaviour> Create(const std::string& typeName);
    static bool IsRegistered(const std::string& typeName);
};

}  // namespace engine
