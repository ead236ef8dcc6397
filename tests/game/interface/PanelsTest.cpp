// The panel rules a player meets: the one registered panel closes on the back key or a tap on the
// background, not within its first half second (which stands still while the game is paused); a
// second panel takes the claim; showing twice is one show; a panel shown again while it is still
// playing out ends up shown.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentLibrary.h"
#include "game/Interface/ActionList.h"
#include "game/Interface/CustomButton.h"
#include "game/Interface/ShowHideAnimatedPanel.h"
#include "game/interface/InterfaceTestSupport.h"

namespace {

using uitest::InterfaceTest;

class Panels : public InterfaceTest {
protected:
    Panels() { PanelMachinery(); }

    /// A panel of `size` canvas units in the middle of the screen, with an optional pop animator.
    game::ShowHideAnimatedPanel* Panel(const std::string& name, bool animated = false,
                                       engine::Vector2 size = {400, 400}) {
        engine::GameObject* go = Rect(name, size, true, nullptr, false);
        auto* panel = go->AddComponent<game::ShowHideAnimatedPanel>();
        if (animated) {
            auto* animator = go->AddComponent<engine::Animator>();
            animator->SetController(Library().LoadAsset<engine::AnimatorController>("animation/ui/Pop.json"));
            uitest::SetField(panel, "_animator", engine::Ref<engine::Animator>(animator));
        }
        go->SetActive(true);
        Frames(1);
        return panel;
    }
    engine::ContentLibrary& Library() {
        if (!_library)
            _library = std::make_unique<engine::ContentLibrary>(std::filesystem::path(RAGLINE_SOURCE_DIR) /
                                                                "content");
        return *_library;
    }
    int Count(const char* event, const std::string& name) const {
        int n = 0;
        for (const engine::EventEntry* e : events.All(event))
            n += std::get<std::string>(*e->Find("name")) == name;
        return n;
    }

    std::unique_ptr<engine::ContentLibrary> _library;
};

TEST_F(Panels, TheBackKeyClosesTheCurrentPanelOnceItsFirstHalfSecondHasGone) {
    struct Case {
        const char* name;
        float wait;   // seconds between the show and the back key
        bool paused;  // the game stands still meanwhile
        bool closes;
    };
    for (const Case& c : {Case{"at once", 0.1f, false, false}, Case{"a little before", 0.4f, false, false},
                          Case{"after half a second", 0.6f, false, true},
                          Case{"a second of pause", 1.0f, true, false}}) {
        game::ShowHideAnimatedPanel* panel = Panel(std::string("Panel ") + c.name);
        panel->Show();
        ASSERT_EQ(panels->CurrentPanel(), panel) << c.name;
        if (c.paused) engine::Time::SetTimeScale(0);
        uitest::InterfaceTest::Seconds(c.wait);
        PressBack();
        EXPECT_EQ(!panel->IsShown, c.closes) << c.name;
        EXPECT_EQ(Count("PanelHidden", panel->gameObject()->Name()), c.closes ? 1 : 0) << c.name;
        engine::Time::SetTimeScale(1);
        Seconds(0.6f);
        if (panel->IsShown) {
            PressBack();
            EXPECT_FALSE(panel->IsShown) << c.name << ": a later press closes it";
        }
        EXPECT_EQ(panels->CurrentPanel(), nullptr);
    }
}

TEST_F(Panels, ASecondPanelTakesTheClaimAndTheFirstStaysOpenWithoutIt) {
    game::ShowHideAnimatedPanel* a = Panel("A");
    game::ShowHideAnimatedPanel* b = Panel("B");
    a->Show();
    Seconds(0.7f);
    b->Show();
    EXPECT_EQ(panels->CurrentPanel(), b);
    Seconds(0.7f);
    PressBack();
    EXPECT_FALSE(b->IsShown);
    EXPECT_TRUE(a->IsShown) << "the back key closes only the current panel";
    EXPECT_EQ(panels->CurrentPanel(), nullptr);
    Seconds(0.7f);
    PressBack();
    EXPECT_TRUE(a->IsShown) << "nothing holds the claim any more";
}

TEST_F(Panels, ATapOnTheBackgroundClosesThePanelButATapOnThePanelItselfDoesNot) {
    // Full-screen background whose tap asks the gameplay layer to close the current panel, as the
    // level interface binds it; the panel sits on top of it in the middle.
    engine::GameObject* background = Rect("Background", {0, 0}, true, nullptr, false);
    auto* bg = background->GetComponent<engine::RectTransform>();
    bg->SetAnchors({0, 0}, {1, 1});
    auto* button = background->AddComponent<game::CustomButton>();
    background->SetActive(true);
    game::ActionList close;
    close.AddListener([this] { gameplay->HideCurrentPanel(); });
    button->SetButton(close, "");
    game::ShowHideAnimatedPanel* panel = Panel("Panel", false, {400, 400});
    panel->Show();
    Frames(2);

    Touch({60, 900});  // the background, right away
    EXPECT_TRUE(panel->IsShown) << "the tap that opened a panel never closes it";
    Seconds(0.6f);
    Touch({270, 480});  // the panel's middle
    EXPECT_TRUE(panel->IsShown) << "taps on the panel are the panel's";
    Touch({60, 900});
    EXPECT_FALSE(panel->IsShown) << "a tap beside it closes it";
    EXPECT_EQ(events.Count("ButtonClicked"), 2) << "both background taps reached the background";
}

TEST_F(Panels, ShowingTwiceIsOneShowAndTheGameplayLayerStepsAsideMeanwhile) {
    int layerHidden = 0, layerShown = 0;
    const auto layerHiddenToken = gameplay->Hidden.Subscribe([&] { ++layerHidden; });
    const auto layerShownToken = gameplay->Shown.Subscribe([&] { ++layerShown; });
    game::ShowHideAnimatedPanel* panel = Panel("Panel");
    int shown = 0, hidden = 0;
    panel->Shown.Subscribe([&] { ++shown; });
    panel->Hidden.Subscribe([&] { ++hidden; });
    panel->Hide();
    EXPECT_EQ(hidden, 0) << "hiding a hidden panel does nothing";
    panel->Show();
    panel->Show();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count("PanelShown", "Panel"), 1);
    EXPECT_GE(layerHidden, 1) << "the gameplay layer goes away under a panel";
    panel->Hide();
    panel->Hide();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(layerShown, 1) << "and is announced again when it closes";
    gameplay->Hidden.Unsubscribe(layerHiddenToken);
    gameplay->Shown.Unsubscribe(layerShownToken);
}

TEST_F(Panels, APanelShownAgainWhileItIsPlayingOutEndsUpShownAndCurrent) {
    game::ShowHideAnimatedPanel* panel = Panel("Popup", true);
    engine::Transform* t = panel->transform();
    EXPECT_NEAR(t->LocalScale().x, 0, 1e-4f) << "it rests on the first frame of its show";
    panel->Show();
    Seconds(1);
    EXPECT_NEAR(t->LocalScale().x, 1, 1e-3f) << "shown";

    struct Case {
        const char* name;
        float showAgainAfter;  // seconds into the hide (negative: never)
        float endScale;
        bool shown;
    };
    for (const Case& c : {Case{"hidden for good", -1, 0, false}, Case{"shown again mid-hide", 0.1f, 1, true},
                          Case{"shown again at once", 0, 1, true}}) {
        Seconds(0.6f);
        panel->Hide();
        if (c.showAgainAfter >= 0) {
            Seconds(c.showAgainAfter);
            panel->Show();
        }
        Seconds(1.5f);
        EXPECT_EQ(panel->IsShown, c.shown) << c.name;
        EXPECT_NEAR(t->LocalScale().x, c.endScale, 1e-3f) << c.name;
        EXPECT_EQ(panels->CurrentPanel(), c.shown ? panel : nullptr) << c.name;
        if (!c.shown) {
            panel->Show();
            Seconds(1);
        }
    }
}

}  // namespace
