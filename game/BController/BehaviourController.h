#pragma once
// A unit's behaviour graph: its parameters and nodes. The graph is evaluated when a parameter is set
// (once, at the end of that frame, with the final values), never by polling. Its object also carries
// an EnterBehaviour, an ExitBehaviour and an AnyStateBehaviour.
#include <string>
#include <vector>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/BController/BehaviourControllerParameters.h"

namespace game {

class BaseBehaviour;
class BehaviourVariables;
class EnterBehaviour;
class AnyStateBehaviour;

class BehaviourController : public engine::Component {
public:
    BehaviourController();

    // Each of these throws std::runtime_error "Parameter {name} not found." or "Parameter {name} is
    // not bool." (int, float, string) and then changes and schedules nothing.
    /// Sets a Bool parameter and schedules one evaluation at the end of the frame.
    void SetBool(const std::string& name, bool value);
    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetString(const std::string& name, std::string value);
    bool GetBool(const std::string& name) const;
    int GetInt(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    const std::string& GetString(const std::string& name) const;

    /// Evaluates now: every active node with connections, in the order of Behaviours.
    virtual void UpdateState();
    /// Replaces any pending evaluation by one at the end of the current frame.
    void UpdateNextFrame();

    static void Reflect(engine::TypeBuilder<BehaviourController>& t);

    /// The graph's parameters. A direct write to a value field schedules nothing.
    BehaviourControllerParameters Parameters;
    /// Every node of the graph, in evaluation order.
    std::vector<engine::Ref<BaseBehaviour>> Behaviours;
    /// The node holding the graph's shared variables.
    engine::Ref<game::BehaviourVariables> BehaviourVariables;

protected:
    /// Starts the graph: activates the any-state and entry nodes, evaluates the entry node, then binds
    /// every node of Behaviours.
    void Awake() override;

private:
    friend class BehaviourControllerParameters;
    BehaviourControllerParameter& Find(const std::string& name, ParametrType type, const char* typeText);
    const BehaviourControllerParameter& Find(const std::string& name, ParametrType type,
                                             const char* typeText) const;
    void OnParameterRenamed(const std::string& pastName, const std::string& newName);
    engine::Routine CorUpdateNextFrame();

    engine::Ref<EnterBehaviour> _enterBehaviour;
    engine::Ref<AnyStateBehaviour> _anyStateBehaviour;
};

}  // namespace game
