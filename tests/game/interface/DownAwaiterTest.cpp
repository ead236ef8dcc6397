// Hold-to-repeat: a held stepper runs its actions after the first delay, then after each following
// one, the last repeating; the repeats end when the finger lifts or starts scrolling the list.
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "game/Frame/DownAwaiter.h"
#include "game/Interface/ActionList.h"
#include "game/Interface/CustomButton.h"
#include "game/interface/InterfaceTestSupport.h"

namespace {

class HoldToRepeat : public uitest::InterfaceTest {
protected:
    HoldToRepeat() {
        engine::GameObject* host = engine::GameObject::Create("Awaiter");
        host->SetActive(false);
        awaiter = host->AddComponent<game::DownAwaiter>();
        uitest::SetField(awaiter, "_callActionsDelay", std::vector<float>{0.5f, 0.2f, 0.1f});
        host->SetActive(true);
        engine::GameObject* go = Rect("Stepper", {300, 300}, true, nullptr, false);
        button = go->AddComponent<game::CustomButton>();
        uitest::SetField(button, "_repeatWhileHeld", true);
        go->SetActive(true);
        game::ActionList step;
        step.AddListener([this] { calls.push_back(engine::Time::GameTimeExact() - pressedAt); });
        button->SetButton(step, "");
        Frames(2);
    }

    void Press() {
        input->QueuePointer(engine::PointerAction::Down, {270, 480});
        Frames(1);
        ASSERT_TRUE(button->IsPressed());
        pressedAt = engine::Time::GameTimeExact();
    }
    /// Frames until `seconds` after the press.
    void HoldUntil(double seconds) {
        while (engine::Time::GameTimeExact() - pressedAt < seconds - 1e-6) Frames(1);
    }

    game::DownAwaiter* awaiter = nullptr;
    game::CustomButton* button = nullptr;
    std::vector<double> calls;  // seconds after the press
    double pressedAt = 0;
};

TEST_F(HoldToRepeat, AHeldButtonRepeatsFasterAlongItsDelaysUntilTheFingerLifts) {
    Press();
    HoldUntil(1.2);
    const std::vector<double> expected = {0.5, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2};
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(calls[i], expected[i], 0.5 / 60) << "repeat " << i + 1;
    input->QueuePointer(engine::PointerAction::Up, {270, 480});
    Frames(60);
    EXPECT_EQ(calls.size(), expected.size() + 1) << "lifting is also a click, and ends the repeats";
    EXPECT_EQ(awaiter->HeldCount(), 0u);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(HoldToRepeat, ScrollingTheListThatHoldsTheButtonEndsTheRepeatsAndTheClick) {
    // The stepper sits in a scroll view: a finger that starts scrolling is no longer pressing it.
    engine::GameObject* view = Rect("List", {1000, 800}, true, nullptr, false);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    view->SetActive(true);
    engine::GameObject* content = Rect("Content", {1000, 2400}, false, view);
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    scroll->SetAxes(false, true);
    button->transform()->SetParent(content->transform(), false);
    Frames(2);
    Press();
    HoldUntil(0.75);
    input->QueuePointer(engine::PointerAction::Move, {270, 620});  // a scroll up
    HoldUntil(1.5);
    // The two repeats before the scroll, at most the one under way when it began, nothing later.
    ASSERT_GE(calls.size(), 2u);
    ASSERT_LE(calls.size(), 3u);
    EXPECT_NEAR(calls[0], 0.5, 0.5 / 60);
    EXPECT_NEAR(calls[1], 0.7, 0.5 / 60);
    EXPECT_LT(calls.back(), 0.8 + 0.5 / 60);
    const size_t held = calls.size();
    input->QueuePointer(engine::PointerAction::Up, {270, 620});
    Frames(30);
    EXPECT_EQ(calls.size(), held) << "the end of a scroll is no click";
    EXPECT_EQ(awaiter->HeldCount(), 0u);
    EXPECT_FALSE(button->IsPressed());
}

}  // namespace
