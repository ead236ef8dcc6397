// Weak references: set while the object lives, empty once the frame's destroys have run.
#include <stdexcept>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/Ref.h"

using namespace engine;
using coretest::Probe;

namespace {

class RefTest : public coretest::CoreTest {};

TEST_F(RefTest, ReadsEmptyRightAfterTheFrameThatDestroyedItsObject) {
    Probe* probe = Spawn("a");
    probe->traceUpdates = false;
    Ref<GameObject> object = probe->gameObject();
    Ref<Probe> component = probe;
    // A Ref to a derived type converts to a Ref to its base.
    Ref<Component> base = component;  // converted refs share the object's life
    Ref<Transform> transform = probe->transform();

    // Destroying the object takes its components and Transform along, but nothing is freed before
    // the tick, so all four refs are still set.
    Object::Destroy(probe->gameObject());
    for (bool set : {bool(object), bool(component), bool(base), bool(transform)})
        EXPECT_TRUE(set);
    runtime.Tick(0.125f);
    for (bool set : {bool(object), bool(component), bool(base), bool(transform)})
        EXPECT_FALSE(set);
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_TRUE(object == nullptr);
    EXPECT_EQ(static_cast<GameObject*>(object), nullptr);
}

// The engine's rule: Destroy marks the object at once but frees it at the end of the frame, so a
// reference stays set (and the object usable) for the rest of that frame; IsDestroying tells.
TEST_F(RefTest, ARefToAnObjectDestroyedMidFrameStaysSetUntilTheFrameEnds) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    Ref<Probe> seen = b;
    bool setInUpdate = false, setInLateUpdate = false, markedInLateUpdate = false;
    a->update = [&](Probe&) {
        // The frame check keeps this from running again once seen is empty, when the arrow would
        // throw.
        if (Time::FrameCount() == 1) Object::Destroy(seen->gameObject());
        setInUpdate = bool(seen);
    };
    a->lateUpdate = [&](Probe&) {
        setInLateUpdate = bool(seen);
        // Testing the ref first avoids the throw if it were already empty.
        markedInLateUpdate = seen && seen->IsDestroying();
    };
    runtime.Tick(0.125f);
    EXPECT_TRUE(setInUpdate);
    EXPECT_TRUE(setInLateUpdate);
    EXPECT_TRUE(markedInLateUpdate);
    EXPECT_FALSE(seen);
}

TEST_F(RefTest, ReachingThroughAnEmptyRefThrowsMissingReferenceError) {
    Ref<Probe> unset;
    EXPECT_THROW(unset->Label(), MissingReferenceError);
    try {
        (void)*unset;
        ADD_FAILURE() << "no throw";
    } catch (const MissingReferenceError& e) {
        // The two messages tell a ref that was never set from one whose object is gone.
        EXPECT_STREQ(e.what(), "The reference is not set");
    }

    Probe* probe = Spawn("a");
    Ref<Probe> gone = probe;
    // DestroyImmediate empties the ref at once, with no tick needed.
    Object::DestroyImmediate(probe);
    EXPECT_THROW(gone->Label(), MissingReferenceError);
    try {
        (void)*gone;
        ADD_FAILURE() << "no throw";
    } catch (const MissingReferenceError& e) {
        EXPECT_STREQ(e.what(), "The object of this reference has been destroyed");
    }
}

TEST_F(RefTest, AMissingReferenceInsideACallbackIsLoggedAndTheFrameGoesOn) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    a->traceUpdates = b->traceUpdates = false;
    Ref<Probe> empty;
    // The exception leaves the callback and is caught by the engine, which logs it with "Update
    // failed: " in front.
    a->update = [empty](Probe&) { empty->Label(); };
    runtime.Tick(0.125f);
    runtime.Tick(0.125f);
    // The count reaches 2 although every update threw, so a failing component is not switched off
    // and is called again in the next frame.
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 2) << "the failure of one component's Update doesn't stop the others";
    EXPECT_TRUE(log.Contains("Update failed: The reference is not set", LogLevel::Error));
}

TEST_F(RefTest, RefsCompareByTheObjectTheyReach) {
    Probe* a = Spawn("a");
    Probe* b = Spawn("b");
    Ref<Probe> a1 = a, a2 = a, bRef = b;
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == bRef);
    EXPECT_TRUE(a1 == a);
    // Reset forgets the object instead of ending its life, so the ref reads as null but not as
    // destroyed.
    a2.Reset();
    EXPECT_TRUE(a2 == nullptr);
    EXPECT_FALSE(a2.IsDestroyed()) << "a cleared ref is unset, not destroyed";
}

}  // namespace
