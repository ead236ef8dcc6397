// Initializers: the enemy's random animator controller, and the level-end call every initializer gets.
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Units/SimpleUnitInitializer.h"
#include "game/units/UnitFixture.h"

namespace unittest {
namespace {

// Checks two jobs of unit initializers: swapping an enemy's animator controller for a random one
// of those offered, and passing on the end of the level. Controllers are told apart by address, so
// each one has to be an object of its own. The level's events are reached through a link in
// GameplayLinks that all tests share; the destructor resets it so that no later test calls into a
// level that is gone.
class Initializers : public UnitTest {
protected:
    ~Initializers() override { game::GameplayLinks::Reset(); }

    /// An enemy whose object carries an animator (with `own` as its controller) and a
    /// SimpleUnitInitializer offering `offered`.
    engine::Animator* EnemyWith(const std::shared_ptr<engine::AnimatorController>& own,
                                const std::vector<std::shared_ptr<engine::AnimatorController>>& offered) {
        engine::Animator* animator = nullptr;
        // The batch lasts until the function returns, so the animator, its own controller and the
        // offered list are all in place when it ends. Callers read the controller right after the
        // return, without a step, so the draw has to be done by then.
        engine::Runtime::AwakeBatch batch;
        Built b = MakeEnemy({0, 5, 0});
        animator = b.root->AddComponent<engine::Animator>();
        animator->SetController(own);
        auto* init = b.root->AddComponent<game::SimpleUnitInitializer>();
        std::vector<engine::Asset<engine::AnimatorController>> assets;
        for (const auto& o : offered)
            assets.emplace_back(o);
        SetField(static_cast<engine::Component*>(init), "_animatorAssets", assets);
        return animator;
    }
    static std::shared_ptr<engine::AnimatorController> Controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddLayer("Base Layer").AddState("Idle");
        return c;
    }
};

TEST_F(Initializers, NoneOrOneOfferedControllerLeavesTheAnimatorAlone) {
    for (size_t offered : {0u, 1u}) {
        SCOPED_TRACE(offered);
        auto own = Controller();
        std::vector<std::shared_ptr<engine::AnimatorController>> list;
        for (size_t i = 0; i < offered; ++i)
            list.push_back(Controller());
        engine::Animator* animator = EnemyWith(own, list);
        // A single offer is ignored just like an empty list: the animator keeps its own controller
        // although the offered one is a different object.
        EXPECT_EQ(animator->Controller().Get(), own.get());
    }
}

TEST_F(Initializers, SeveralOfferedControllersAreDrawnUniformly) {
    // A fixed seed gives the same draws on every run, so the counts below cannot fail by chance.
    engine::Random::InitState(7);
    const std::vector<std::shared_ptr<engine::AnimatorController>> offered = {Controller(), Controller(),
                                                                              Controller()};
    std::map<const engine::AnimatorController*, int> drawn;
    // Sixty draws from three controllers give about 20 each, so asking for more than 5 is a loose
    // bound. Every enemy starts with a new controller of its own, which would show up as an extra
    // key if it were not replaced.
    for (int i = 0; i < 60; ++i)
        drawn[EnemyWith(Controller(), offered)->Controller().Get()]++;
    ASSERT_EQ(drawn.size(), 3u) << "every offered controller is drawn, and only those";
    for (const auto& o : offered)
        EXPECT_GT(drawn[o.get()], 5);
}

/// Stands in for the level controller's end events.
class Level : public engine::Component {
public:
    engine::Event<> LevelWin;
    engine::Event<> LevelFeild;
};

/// Counts the level-end calls.
class CountingInitializer : public game::UnitInitializer {
public:
    void Initialize(game::Unit*) override {}
    void OnLevelFinishd() override { ++finished; }
    int finished = 0;
};

TEST_F(Initializers, HearTheLevelEndWhetherWonOrLostUntilDestroyed) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<Level>();
    // The link has to be set before the initializer exists, because that is where it finds the
    // events to subscribe to. Both events come with the level that owns them.
    game::GameplayLinks::LevelFinish = [level] {
        return game::LevelFinishEvents{level, &level->LevelWin, &level->LevelFeild};
    };
    auto* init = engine::GameObject::Create("Unit")->AddComponent<CountingInitializer>();
    Step();
    level->LevelWin.Invoke();
    level->LevelFeild.Invoke();
    // Winning and losing lead to the same call, so one of each makes two.
    EXPECT_EQ(init->finished, 2);
    engine::Object::Destroy(init->gameObject());
    // The step carries out the destruction. Both events must then have no listeners, or the next
    // level end would call an object that is gone.
    Step();
    EXPECT_EQ(level->LevelWin.Count(), 0);
    EXPECT_EQ(level->LevelFeild.Count(), 0);
}

}  // namespace
}  // namespace unittest
