#pragma once
// A unit with a behaviour graph built in code: the controller, the entry, any-state and exit nodes,
// and named state nodes that write their hooks and evaluations into one trace.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/BController/AnyStateBehaviour.h"
#include "game/BController/BaseBehaviour.h"
#include "game/BController/BehaviourController.h"
#include "game/BController/EnterBehaviour.h"
#include "game/BController/ExitBehaviour.h"
#include "game/GameTypes.h"

namespace graphtest {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> lines;
    return lines;
}

/// Returns the trace as one space-separated string and clears it.
inline std::string Take() {
    std::string out;
    for (const auto& l : Trace())
        out += (out.empty() ? "" : " ") + l;
    Trace().clear();
    return out;
}

/// A state node that records "<name>.<Hook>" for its hooks and "<name>.Eval" for each evaluation.
class State : public game::BaseBehaviour {
public:
    int evaluations = 0;
    std::function<void()> onEval;  // runs at the start of each evaluation

    void UpdateState() override {
        ++evaluations;
        Trace().push_back(BehaviorName + ".Eval");
        if (onEval) onEval();
        BaseBehaviour::UpdateState();
    }
    void OnEnter() override { Trace().push_back(BehaviorName + ".OnEnter"); }
    void OnExit() override { Trace().push_back(BehaviorName + ".OnExit"); }
    void OnDeactivate() override { Trace().push_back(BehaviorName + ".OnDeactivate"); }
    void OnActivate() override { Trace().push_back(BehaviorName + ".OnActivate"); }

    using BaseBehaviour::SetIsActive;
};

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        _rt.CreateScene("Level", 1, "regular");
        Trace().clear();
    }

    /// Opens the unit: object, controller, entry / any-state / exit nodes and `states`, in that order
    /// of Behaviours. The graph starts (controller Awake) when `Start()` closes the batch.
    void Open(std::vector<std::string> states) {
        _batch.emplace();
        unit = engine::GameObject::Create("Enemy");
        controller = unit->AddComponent<game::BehaviourController>();
        enter = unit->AddComponent<game::EnterBehaviour>();
        any = unit->AddComponent<game::AnyStateBehaviour>();
        exit = unit->AddComponent<game::ExitBehaviour>();
        enter->BehaviorName = "Enter";
        any->BehaviorName = "Any";
        exit->BehaviorName = "Exit";
        controller->Behaviours = {enter, any, exit};
        for (const auto& name : states) {
            State* s = unit->AddComponent<State>();
            s->BehaviorName = name;
            controller->Behaviours.emplace_back(s);
            _states.push_back(s);
        }
    }
    void Start() { _batch.reset(); }

    State* S(const std::string& name) {
        for (State* s : _states)
            if (s->BehaviorName == name) return s;
        ADD_FAILURE() << "no state " << name;
        return nullptr;
    }

    game::BehaviourControllerParameter& Param(const std::string& name, game::ParametrType type) {
        game::BehaviourControllerParameter& p = controller->Parameters.Add(type);
        controller->Parameters.RenameParameter(p.Name, name);
        return controller->Parameters[name];
    }

    /// A connection from `from` to `to`, with one condition "name == true" when `boolName` is given.
    game::BehaviourConnection& Connect(game::BaseBehaviour* from, game::BaseBehaviour* to,
                                       const std::string& boolName = "") {
        game::BehaviourConnection c(to, from);
        if (!boolName.empty()) {
            game::Condition& cond = c.Add(controller->Parameters[boolName]);
            cond.TargetBool = true;
        }
        from->Connections.Add(std::move(c));
        return from->Connections.Connections.back();
    }

    /// Which of `names` are active, as "A B".
    std::string Active(std::vector<std::string> names) {
        std::string out;
        for (const auto& n : names)
            if (S(n)->IsActive()) out += (out.empty() ? "" : " ") + n;
        return out;
    }

    void Frame() { _rt.Tick(1.0f / 60.0f); }

    engine::Runtime _rt;
    engine::GameObject* unit = nullptr;
    game::BehaviourController* controller = nullptr;
    game::EnterBehaviour* enter = nullptr;
    game::AnyStateBehaviour* any = nullptr;
    game::ExitBehaviour* exit = nullptr;

private:
    std::optional<engine::Runtime::AwakeBatch> _batch;
    std::vector<State*> _states;
};

}  // namespace graphtest
