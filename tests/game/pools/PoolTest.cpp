/*
 * Checks two kinds of object pool: the plain Pool, which hands out whole game objects with the
 * last parked first, and ElementsPool, which hands out elements with the oldest parked first. The
 * test components record their Set and Reset calls in one shared list, so a test can assert what a
 * pool calls and in what order. The base fixture builds template and pool by hand and ticks one
 * frame, in which the pool's start fills it. A derived fixture gets an ElementsPool from JSON
 * files in a temporary folder instead, so that its template is a file.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameTypes.h"
#include "game/Pools/ElementsPool.h"
#include "game/Pools/Pool.h"

namespace {

using engine::GameObject;

// Static because components created by a pool have no link to the fixture. The list outlives a
// test, so SetUp clears it, or old entries would turn up in the next test.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

/// An effect-like element of a plain pool: it parks itself through Pool::AddElement.
class Effect : public engine::Component, public game::IPoolElement {
public:
    // Null until Set, which a plain pool calls at hand-out and not when it parks its start size.
    // ReturnToPool relies on it, so an Effect can be returned only after GetElement has given it
    // out.
    game::Pool* pool = nullptr;
    void Set(game::Pool* p) override {
        pool = p;
        Calls().push_back(Name() + ".Set");
    }
    void Reset() override { Calls().push_back(Name() + ".Reset"); }
    void Begin() override {}
    void ReturnToPool() override { pool->AddElement(gameObject()); }
};

/// A projectile-like element of a component pool: it hides and re-parents itself.
class Shot : public engine::Component, public game::IPoolElement {
public:
    // Counts over all instances, live templates included, and is set back to zero in SetUp.
    static inline int awakes = 0;
    game::ElementsPool* pool = nullptr;
    void Set(game::Pool* p) override {
        // AddElement(this) needs the derived type, while Set receives the base. Any other kind of
        // pool gives null here, and Park then clears the parent.
        pool = dynamic_cast<game::ElementsPool*>(p);
        Calls().push_back("Set");
        // An ElementsPool calls Set as it creates an element, so a new Shot is hidden under its
        // pool from the beginning.
        Park();
    }
    void Reset() override { Calls().push_back("Reset"); }
    void Begin() override {}
    void ReturnToPool() override {
        Park();
        pool->AddElement(this);
    }

protected:
    void Awake() override { ++awakes; }

private:
    void Park() {
        gameObject()->SetActive(false);
        transform()->SetParent(pool ? pool->transform() : nullptr);
    }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameTypes(engine::TypeRegistry::Instance());
        auto& r = engine::TypeRegistry::Instance();
        r.AddComponent<Effect>("TestEffect");
        r.AddComponent<Shot>("TestShot");
        _rt.CreateScene("Level", 1, "regular");
        Calls().clear();
        Shot::awakes = 0;
    }

    /// A live template object, parked far from play.
    template <class Element>
    GameObject* Template(const std::string& name) {
        GameObject* t = GameObject::Create(name);
        // With void the template stays a bare object without the pooling interface. The branch
        // must be constexpr so that AddComponent<void> is never instantiated.
        if constexpr (!std::is_same_v<Element, void>) t->AddComponent<Element>();
        return t;
    }
    template <class P>
    P* MakePool(GameObject* templ, int startSize) {
        // The order matters: template and size have to be in place before the tick, because the
        // pool's start creates its elements from them.
        P* p = GameObject::Create("Pool")->AddComponent<P>();
        p->SetTemplate(templ);
        p->SetStartSize(startSize);
        Frame();  // its start
        return p;
    }
    void Frame() { _rt.Tick(1.0f / 60); }
    // Joins the recorded calls with spaces and empties the list, so each check sees only what
    // happened since the one before.
    static std::string Take() {
        std::string out;
        for (const auto& c : Calls())
            out += (out.empty() ? "" : " ") + c;
        Calls().clear();
        return out;
    }
    static std::vector<GameObject*> Children(engine::Component* c) {
        std::vector<GameObject*> out;
        for (size_t i = 0; i < c->gameObject()->ChildCount(); ++i)
            out.push_back(c->gameObject()->ChildObject(i));
        return out;
    }

    engine::Runtime _rt;
};

TEST_F(PoolTest, PlainPoolParksItsStartSizeHiddenUnderItselfAndCallsNothingYet) {
    game::Pool* pool = MakePool<game::Pool>(Template<Effect>("Spark"), 3);
    const auto parked = Children(pool);
    ASSERT_EQ(parked.size(), 3u);
    for (GameObject* g : parked) {
        EXPECT_FALSE(g->ActiveSelf());
        EXPECT_NE(g->GetComponent<Effect>(), nullptr);
    }
    EXPECT_EQ(pool->ParkedCount(), 3);
    // A plain pool leaves Set to the hand-out, whereas ElementsPool calls it at creation.
    EXPECT_EQ(Take(), "");
}

TEST_F(PoolTest, PlainPoolHandsOutTheMostRecentlyParkedFirstWithSetThenReset) {
    game::Pool* pool = MakePool<game::Pool>(Template<Effect>("Spark"), 3);
    const auto parked = Children(pool);
    // Gives each instance its index in parking order, so that the call list shows which one was
    // touched.
    for (size_t i = 0; i < parked.size(); ++i)
        parked[i]->SetName("Spark" + std::to_string(i));
    const int objects = _rt.ObjectCount();

    GameObject* a = pool->GetElement();
    EXPECT_EQ(a, parked[2]) << "the last one parked";
    EXPECT_EQ(Take(), "Spark2.Set Spark2.Reset");
    EXPECT_EQ(a->GetComponent<Effect>()->pool, pool);
    EXPECT_FALSE(a->ActiveSelf()) << "the caller shows it";
    EXPECT_EQ(pool->ParkedCount(), 2);

    GameObject* b = pool->GetElement();
    EXPECT_EQ(b, parked[1]);
    // Both are shown first, since they came out hidden and the check that parking hides them would
    // otherwise prove nothing.
    a->SetActive(true);
    b->SetActive(true);
    // b goes back before a, so the pool holds parked[0], b, a, and the requests below take them
    // from the end: a, b, parked[0].
    b->GetComponent<Effect>()->ReturnToPool();
    a->GetComponent<Effect>()->ReturnToPool();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->transform()->Parent(), pool->transform());
    EXPECT_EQ(pool->GetElement(), a) << "a was parked after b";
    EXPECT_EQ(pool->GetElement(), b);
    EXPECT_EQ(pool->GetElement(), parked[0]);
    EXPECT_EQ(_rt.ObjectCount(), objects) << "reuse creates nothing";
}

TEST_F(PoolTest, EmptyPlainPoolCreatesAnInstanceWithSetAndReset) {
    game::Pool* pool = MakePool<game::Pool>(Template<Effect>("Spark"), 0);
    const int objects = _rt.ObjectCount();
    GameObject* a = pool->GetElement();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(_rt.ObjectCount(), objects + 1);
    EXPECT_EQ(Take(), a->Name() + ".Set " + a->Name() + ".Reset");
    // The new instance goes straight to the caller. Were it also listed as parked, the next
    // request would return a again.
    EXPECT_EQ(pool->ParkedCount(), 0);
    GameObject* b = pool->GetElement();
    EXPECT_NE(b, a) << "it grows on every request while empty";
    EXPECT_EQ(_rt.ObjectCount(), objects + 2);
}

TEST_F(PoolTest, PlainPoolListsAnObjectOnceHowEverOftenItIsParked) {
    game::Pool* pool = MakePool<game::Pool>(Template<Effect>("Spark"), 0);
    GameObject* a = pool->GetElement();
    // A second entry for a would let both requests below return the same object.
    pool->AddElement(a);
    pool->AddElement(a);
    EXPECT_EQ(pool->ParkedCount(), 1);
    EXPECT_EQ(pool->GetElement(), a);
    EXPECT_NE(pool->GetElement(), a) << "two callers must never hold the same element";
}

TEST_F(PoolTest, PlainPoolServesObjectsWithoutThePoolingInterfaceAndSkipsDestroyedOnes) {
    game::Pool* pool = MakePool<game::Pool>(Template<void>("Crate"), 2);
    auto parked = Children(pool);
    ASSERT_EQ(parked.size(), 2u);
    // parked[1] was parked last and would be next out, so the pool has to pass over a dead entry
    // to reach parked[0].
    engine::Object::Destroy(parked[1]);
    Frame();
    GameObject* a = pool->GetElement();
    EXPECT_EQ(a, parked[0]) << "the destroyed one is not handed out";
    EXPECT_EQ(Take(), "");
}

TEST_F(PoolTest, ComponentPoolCreatesItsStartSizeEachHandedToThePool) {
    auto* pool = MakePool<game::ElementsPool>(Template<Shot>("Bullet"), 3);
    EXPECT_EQ(Take(), "Set Set Set") << "no Reset at creation";
    EXPECT_EQ(pool->ParkedCount(), 3);
    for (GameObject* g : Children(pool)) {
        EXPECT_FALSE(g->ActiveSelf());
        EXPECT_EQ(g->GetComponent<Shot>()->pool, pool);
    }
}

TEST_F(PoolTest, ComponentPoolHandsOutTheOldestParkedFirstWithoutSetOrReset) {
    auto* pool = MakePool<game::ElementsPool>(Template<Shot>("Bullet"), 3);
    std::vector<Shot*> made;
    for (GameObject* g : Children(pool))
        made.push_back(g->GetComponent<Shot>());
    Take();
    const int objects = _rt.ObjectCount();

    game::IPoolElement* first = pool->GetElement();
    EXPECT_EQ(first, made[0]);
    EXPECT_EQ(Take(), "") << "the element's own start operation prepares it";
    EXPECT_EQ(pool->ParkedCount(), 2);

    // made[1] and made[2] are still waiting, so the returned made[0] queues behind them and the
    // next three requests give 1, 2, 0.
    made[0]->ReturnToPool();
    game::IElemetsPool& asInterface = *pool;
    EXPECT_EQ(asInterface.GetElement(), made[1]);
    EXPECT_EQ(pool->GetElement(), made[2]);
    EXPECT_EQ(pool->GetElement(), made[0]) << "the returned one went to the back";
    EXPECT_EQ(_rt.ObjectCount(), objects);

    // Returned twice (a hit, then the end of its life): still listed once.
    asInterface.AddElement(made[1]);
    made[1]->ReturnToPool();
    EXPECT_EQ(pool->ParkedCount(), 1);
}

TEST_F(PoolTest, EmptyComponentPoolCreatesOneAndHandsItOutAtOnce) {
    auto* pool = MakePool<game::ElementsPool>(Template<Shot>("Bullet"), 0);
    const int objects = _rt.ObjectCount();
    game::IPoolElement* e = pool->GetElement();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(_rt.ObjectCount(), objects + 1);
    EXPECT_EQ(Take(), "Set");
    EXPECT_EQ(pool->ParkedCount(), 0);
    EXPECT_EQ(static_cast<Shot*>(e)->pool, pool);
}

TEST_F(PoolTest, ComponentPoolWhoseTemplateLacksTheInterfaceSaysSoAndStaysEmpty) {
    engine::LogCapture log;
    GameObject* templ = Template<Effect>("Crate");
    // Effect does implement the interface, so it is taken off again, at once, before the pool's
    // start looks at the template.
    engine::Object::DestroyImmediate(templ->GetComponent<Effect>());
    // Built without MakePool because the object count has to be taken before the start runs, and
    // the message must show this object's name.
    auto* pool = GameObject::Create("ShotPool")->AddComponent<game::ElementsPool>();
    pool->SetTemplate(templ);
    pool->SetStartSize(4);
    const int objects = _rt.ObjectCount();
    Frame();
    EXPECT_TRUE(log.Contains("Crate doesn't exitst IPoolElemets in ShotPool", engine::LogLevel::Error));
    EXPECT_EQ(_rt.ObjectCount(), objects);
    // Emptied so that the second check can be met only by the message GetElement itself logs.
    log.Clear();
    EXPECT_EQ(pool->GetElement(), nullptr);
    EXPECT_TRUE(log.Contains("Crate doesn't exitst IPoolElemets in ShotPool", engine::LogLevel::Error));
    EXPECT_EQ(_rt.ObjectCount(), objects);
}

TEST_F(PoolTest, PoolsWithoutATemplateSayWhichAndHandOutNothing) {
    engine::LogCapture log;
    auto* plain = GameObject::Create("Sparks")->AddComponent<game::Pool>();
    plain->SetStartSize(2);
    auto* elements = GameObject::Create("Shots")->AddComponent<game::ElementsPool>();
    elements->SetStartSize(2);
    // Counted before the start, so the final comparison covers the failed filling as well as both
    // failed requests.
    const int objects = _rt.ObjectCount();
    Frame();
    EXPECT_TRUE(log.Contains("Pool Sparks has no elements template", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Pool Shots has no elements template", engine::LogLevel::Error));
    EXPECT_EQ(plain->GetElement(), nullptr);
    EXPECT_EQ(elements->GetElement(), nullptr);
    EXPECT_EQ(_rt.ObjectCount(), objects);
}

// Each test calls Load once, which writes the scene, loads it and sets the pool pointer.
class PoolContentTest : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        // Test name and process id keep parallel runs out of each other's folder.
        _root =
            std::filesystem::temp_directory_path() /
            ("ragline_pools_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "templates");
        std::filesystem::create_directories(_root / "scenes");
        // The only scene listed, so it has index 0, which Load asks for. Its file is not written
        // until Load knows the template and size.
        Write("build.json", R"({"scenes": ["scenes/Level.json"]})");
        Write(
            "templates/Bullet.json",
            R"({"template": "Bullet", "root": {"id": 1, "name": "Bullet", "components": [{"type": "TestShot"}]}})");
        Write("templates/Crate.json", R"({"template": "Crate", "root": {"id": 1, "name": "Crate"}})");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // the library reads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(_root / rel) << text; }
    // Splices the template path and start size into the scene text. A failed assertion returns
    // from Load only: the calling test goes on with pool still null.
    void Load(const std::string& templ, int startSize) {
        Write("scenes/Level.json", R"({"scene": "Level", "kind": "regular", "objects": [
            {"id": 1, "name": "Pool", "components": [{"type": "ElementsPool",
             "_elementsTemplate": {"template": ")" +
                                       templ + R"("}, "_startSize": )" + std::to_string(startSize) + "}]}]}");
        _library = std::make_unique<engine::ContentLibrary>(_root);
        for (const auto& e : _library->CheckAll())
            ADD_FAILURE() << e.ToString();
        ASSERT_TRUE(_library->LoadBuild());
        _rt.SetSceneLoader(_library->Loader());
        ASSERT_TRUE(_rt.LoadSceneNow(0));
        Frame();
        pool = GameObject::Find("Pool")->GetComponent<game::ElementsPool>();
    }

    std::filesystem::path _root;
    std::unique_ptr<engine::ContentLibrary> _library;
    game::ElementsPool* pool = nullptr;
};

TEST_F(PoolContentTest, TemplateFileElementsAreMadeAtStartAndTheCheckWakesNothing) {
    Load("templates/Bullet.json", 2);
    EXPECT_EQ(pool->ParkedCount(), 2);
    // One Awake for each parked element. An instance woken just to check the template would make
    // it 3.
    EXPECT_EQ(Shot::awakes, 2) << "only the two elements woke";
    const int objects = _rt.ObjectCount();
    Frame();
    EXPECT_EQ(_rt.ObjectCount(), objects) << "the template check left nothing behind";
    EXPECT_EQ(Children(pool).size(), 2u);
}

TEST_F(PoolContentTest, TemplateFileWithoutTheInterfaceIsNamedInTheError) {
    engine::LogCapture log;
    // For a template from a file the error gives its path, where a live template is named by its
    // object.
    Load("templates/Crate.json", 2);
    EXPECT_TRUE(
        log.Contains("templates/Crate.json doesn't exitst IPoolElemets in Pool", engine::LogLevel::Error));
    EXPECT_EQ(pool->ParkedCount(), 0);
    EXPECT_EQ(GameObject::Find("Crate(Clone)"), nullptr);
}

}  // namespace
