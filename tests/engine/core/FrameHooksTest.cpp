// Per-frame hooks a component's type does not have are left out of the frame; the ones it has run
// in creation order, through additions, removals and the list being compacted.
#include <string>

#include "engine/core/CoreTestSupport.h"

using namespace engine;
using coretest::Rec;
using coretest::Take;

namespace {

class Plain : public Component {};

class UpdateOnly : public Plain {
protected:
    void Update() override { Rec(Name() + ".Update"); }
};

class LateOnly : public Plain {
protected:
    void LateUpdate() override { Rec(Name() + ".Late"); }
};

class FixedOnly : public Component {
protected:
    void FixedUpdate() override { Rec(Name() + ".Fixed"); }
};

/// Adds a component to a new object the first time its own Update runs.
class Spawner : public Component {
protected:
    void Update() override {
        Rec(Name() + ".Update");
        if (!_done) GameObject::Create("late")->AddComponent<LateOnly>();
        _done = true;
    }

private:
    bool _done = false;
};

class FrameHooks : public coretest::CoreTest {};

TEST_F(FrameHooks, OnlyTheHooksATypeHasRunInCreationOrderAsObjectsComeAndGo) {
    GameObject::Create("p0")->AddComponent<Plain>();
    GameObject::Create("u1")->AddComponent<UpdateOnly>();
    GameObject* gone = GameObject::Create("l2");
    gone->AddComponent<LateOnly>();
    GameObject::Create("f3")->AddComponent<FixedOnly>();
    GameObject::Create("p4")->AddComponent<Plain>();
    GameObject::Create("s5")->AddComponent<Spawner>();

    runtime.Tick(0.25f);
    EXPECT_EQ(Take(), "f3.Fixed u1.Update s5.Update l2.Late");
    // The component added during the frame has its hook from the next frame on.
    runtime.Tick(0.125f);
    EXPECT_EQ(Take(), "u1.Update s5.Update l2.Late late.Late");

    // Removed, then the list is compacted at the end of the frame: the rest keep their order.
    Object::DestroyImmediate(gone);
    runtime.Tick(0.0625f);  // no step owed
    EXPECT_EQ(Take(), "u1.Update s5.Update late.Late");
    runtime.Tick(0.25f);
    EXPECT_EQ(Take(), "f3.Fixed u1.Update s5.Update late.Late");
    GameObject::Create("u6")->AddComponent<UpdateOnly>();
    GameObject::Create("p7")->AddComponent<Plain>();
    runtime.Tick(0.03125f);
    EXPECT_EQ(Take(), "u1.Update s5.Update u6.Update late.Late");

    // A second component on an object that had none with the hook.
    GameObject::Find("p0")->AddComponent<LateOnly>();
    runtime.Tick(0.015625f);
    EXPECT_EQ(Take(), "u1.Update s5.Update u6.Update late.Late p0.Late");
}

}  // namespace
