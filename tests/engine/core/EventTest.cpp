// Multicast events: subscription order, snapshot per raise, removal by identity, dead owners skipped.
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Event.h"

using namespace engine;
using coretest::Rec;
using coretest::Take;

namespace {

// Each handler writes its owner, its own letter and the argument, so a line such as "b.G7" tells
// which subscription ran and with what value.
class Listener : public Component {
public:
    void F(int v) { Rec(Name() + ".F" + std::to_string(v)); }
    void G(int v) { Rec(Name() + ".G" + std::to_string(v)); }
};

// Not an engine object: its handlers live as long as the event keeps them.
struct Plain {
    std::string name;
    void F(int v) { Rec(name + ".F" + std::to_string(v)); }
};

class EventTest : public coretest::CoreTest {
protected:
    Listener* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(); }
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderWithTheRaisedArguments) {
    Event<int> e;
    Listener* a = Make("a");
    Listener* b = Make("b");
    Plain p{"p"};
    // b is subscribed before a although it was created later, so the expected order can come only
    // from the subscriptions.
    e.Subscribe(b, &Listener::G);
    e.Subscribe(&p, &Plain::F);
    e.Subscribe([](int v) { Rec("fn" + std::to_string(v)); });
    e.Subscribe(a, &Listener::F);
    e.Invoke(7);
    // The call operator raises the event just as Invoke does.
    e(8);
    EXPECT_EQ(Take(), "b.G7 p.F7 fn7 a.F7 b.G8 p.F8 fn8 a.F8");
}

TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Event<int> e;
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    e.Subscribe(a, &Listener::F);
    e.Subscribe([&](int) {
        // In later raises b is no longer subscribed, and removing it again changes nothing.
        e.Unsubscribe(b, &Listener::F);  // b is in this raise's snapshot: it still runs now
        e.Subscribe(c, &Listener::F);    // c joins after this raise
        Rec("edit");
    });
    e.Subscribe(b, &Listener::F);
    e.Invoke(1);
    EXPECT_EQ(Take(), "a.F1 edit b.F1");
    // The snapshot of raise 2 is a, the editor and one c. The editor then adds a second c, which
    // raise 3 is the first to run.
    e.Invoke(2);
    // The editing handler runs again and adds a second c.
    EXPECT_EQ(Take(), "a.F2 edit c.F2");
    e.Invoke(3);
    EXPECT_EQ(Take(), "a.F3 edit c.F3 c.F3");
}

TEST_F(EventTest, UnsubscribeRemovesTheLastMatchingSubscriptionByOwnerAndMember) {
    struct Case {
        const char* name;
        // The listeners are passed in because the table is built before they exist, and because a
        // lambda without captures converts to a plain function pointer.
        void (*remove)(Event<int>&, Listener* o1, Listener* o2);
        const char* expected;
    };
    const Case cases[] = {
        {"one of two identical",
         [](Event<int>& e, Listener* o1, Listener*) { e.Unsubscribe(o1, &Listener::F); },
         "o1.F0 o2.F0 o1.G0"},
        {"both identical",
         [](Event<int>& e, Listener* o1, Listener*) {
             e.Unsubscribe(o1, &Listener::F);
             e.Unsubscribe(o1, &Listener::F);
         },
         "o2.F0 o1.G0"},
        {"same member, other owner",
         [](Event<int>& e, Listener*, Listener* o2) { e.Unsubscribe(o2, &Listener::F); },
         "o1.F0 o1.F0 o1.G0"},
        {"same owner, other member",
         [](Event<int>& e, Listener* o1, Listener*) { e.Unsubscribe(o1, &Listener::G); },
         "o1.F0 o2.F0 o1.F0"},
        {"never subscribed", [](Event<int>& e, Listener*, Listener* o2) { e.Unsubscribe(o2, &Listener::G); },
         "o1.F0 o2.F0 o1.F0 o1.G0"},
    };
    Listener* o1 = Make("o1");
    Listener* o2 = Make("o2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event<int> e;
        // The full list is o1.F, o2.F, o1.F, o1.G. Removing o1.F once must take the third entry
        // and leave "o1.F0 o2.F0 o1.G0"; taking the first would leave "o2.F0 o1.F0 o1.G0".
        e.Subscribe(o1, &Listener::F);
        e.Subscribe(o2, &Listener::F);
        e.Subscribe(o1, &Listener::F);
        e.Subscribe(o1, &Listener::G);
        c.remove(e, o1, o2);
        Take();
        e.Invoke(0);
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(EventTest, TokensRemoveOnlyTheirOwnCallable) {
    Event<int> e;
    Listener* a = Make("a");
    e.Subscribe(a, &Listener::F);
    auto t1 = e.Subscribe([](int) { Rec("one"); });
    e.Subscribe([](int) { Rec("two"); });
    e.Unsubscribe(t1);
    // A used token matches nothing any more, so the second call must not take "two" or the method
    // handler instead.
    e.Unsubscribe(t1);
    Event<int>::Token neverSet{};  // a field that was never assigned a subscription
    e.Unsubscribe(neverSet);
    e.Invoke(1);
    EXPECT_EQ(Take(), "a.F1 two");
    EXPECT_EQ(e.Count(), 2);
}

TEST_F(EventTest, HandlersOfDestroyedOwnersAreSkipped) {
    Event<int> e;
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    e.Subscribe(a, &Listener::F);
    e.Subscribe(b, &Listener::F);
    // Naming b as the owner ties this lambda to b's life. It is skipped together with b's method
    // handler once b is gone.
    e.Subscribe(b, [](int) { Rec("b.lambda"); });
    e.Subscribe(c, &Listener::F);

    Object::Destroy(b->gameObject());
    e.Invoke(1);
    EXPECT_EQ(Take(), "a.F1 b.F1 b.lambda c.F1") << "b lives until the end of the frame";
    // The end of this frame frees b, so from here on the test must not use the pointer.
    runtime.Tick(0.125f);
    e.Invoke(2);
    EXPECT_EQ(Take(), "a.F2 c.F2");

    // An owner destroyed by an earlier handler of the same raise is skipped at once.
    e.Subscribe([c](int) { Object::DestroyImmediate(c); });
    // Raise 3 runs a.F and c.F in their old places, then the lambda destroys c. This last handler
    // is in the snapshot but its owner is now dead, so no "c.G3" is written.
    e.Subscribe(c, &Listener::G);
    e.Invoke(3);
    EXPECT_EQ(Take(), "a.F3 c.F3");
}

// An event on an object that outlives the levels hears from each level's objects: the handlers of
// those gone are dropped as new ones come, so the list does not grow with every level played.
TEST_F(EventTest, HandlersOfDestroyedOwnersDoNotPileUp) {
    Event<int> e;
    Listener* keeper = Make("keeper");
    e.Subscribe(keeper, &Listener::F);
    for (int level = 0; level < 50; ++level) {
        Listener* l = Make("level" + std::to_string(level));
        e.Subscribe(l, &Listener::F);
        e.Subscribe(l, [](int) {});
        Object::Destroy(l->gameObject());
        runtime.Tick(0.125f);
    }
    EXPECT_LE(e.Count(), 3) << "the keeper and the last level's two";
    e.Invoke(1);
    EXPECT_EQ(Take(), "keeper.F1");
    Listener* late = Make("late");
    e.Subscribe(late, &Listener::G);
    EXPECT_EQ(e.Count(), 2);
}

}  // namespace
