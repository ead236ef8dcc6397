// Interface motion: each component's start and end states, and which clock it runs on. The slide-ins
// of panels (UIMoveTween) run on real time so they still come in over a paused game; the others run
// on game time and stand still while it is paused.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/Frame/MinMaxValue.h"
#include "game/Inputs/AdaptiveScreen.h"
#include "game/Interface/BounceTween.h"
#include "game/Interface/BounceTweenNew.h"
#include "game/Interface/LocalBiasTween.h"
#include "game/Interface/PingPongMoveTween.h"
#include "game/Interface/PingPongScaleTween.h"
#include "game/Interface/ShowIconTween.h"
#include "game/Interface/UIMoveTween.h"
#include "game/interface/InterfaceTestSupport.h"

namespace {

using engine::Vector3;
using uitest::SetField;

// Plays a table of interface motions, each row once with the game running and once with the time
// scale at 0. A row builds its component on an inactive element and hands back the call that
// starts it; two checks describe the element before and after. The test at the bottom owns the
// order of calls: build, activate, one frame, pause if asked, play, check the start, wait, check
// the end. The checks return a bool and put their reason in a string instead of asserting, so the
// same check can be expected to hold in one pass and to fail in the other.
bool Near(const Vector3& a, const Vector3& b, float tolerance = 0.5f) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
}
std::string Text(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

class Motion : public uitest::InterfaceTest {
protected:
    Motion() {
        // Slide offsets are canvas units times the interface canvas's scale factor (0.5 here).
        engine::GameObject* canvas = Canvas();
        // Switched off while the component is added, so its Canvas reference is in place before
        // the object becomes active.
        canvas->SetActive(false);
        SetField(canvas->AddComponent<game::AdaptiveScreen>(), "Canvas",
                 engine::Ref<engine::Canvas>(canvas->GetComponent<engine::Canvas>()));
        canvas->SetActive(true);
        Frames(1);
    }
};

// One row of the table. Its functions take the element as an argument and keep none of their own,
// so the same row serves both passes with a fresh element each time.
struct Case {
    const char* name;
    /// Adds and configures the component on the (inactive) element; returns what starts the motion.
    std::function<std::function<void()>(engine::GameObject*)> build;
    /// The element's state before and after the motion; true when it holds.
    std::function<bool(engine::GameObject*, std::string&)> atStart, atEnd;
    float seconds;  // long enough for the motion to end
    bool realTime;  // runs on while the game is paused
};

Vector3 Local(engine::GameObject* go) {
    return go->transform()->LocalPosition();
}
Vector3 Scale(engine::GameObject* go) {
    return go->transform()->LocalScale();
}
// Writes to why only on a mismatch and never clears it, so a caller that reuses the string has to
// clear it between checks. The default tolerance is much tighter than the one Near has by itself,
// because scales run from 0 to 1 and half a unit would hide a wrong one.
bool Is(const Vector3& actual, const Vector3& expected, std::string& why, float tolerance = 0.01f) {
    if (Near(actual, expected, tolerance)) return true;
    why = Text(actual) + " instead of " + Text(expected);
    return false;
}

std::vector<Case> Cases() {
    return {
        {"bounce in",
         [](engine::GameObject* go) {
             auto* c = go->AddComponent<game::BounceTween>();
             // Fields are set here, before the element is activated; the start check relies on
             // finding the scale at 0.
             SetField(c, "_hideOnAwake", true);
             return std::function<void()>([c] { c->Show(); });
         },
         [](engine::GameObject* go, std::string& w) { return Is(Scale(go), Vector3(0), w); },
         [](engine::GameObject* go, std::string& w) { return Is(Scale(go), Vector3(1), w); }, 1.0f, false},
        {"bounce in, settling at its size",
         [](engine::GameObject* go) {
             auto* c = go->AddComponent<game::BounceTweenNew>();
             SetField(c, "_hideOnAwake", true);
             return std::function<void()>([c] { c->Show(); });
         },
         [](engine::GameObject* go, std::string& w) { return Is(Scale(go), Vector3(0), w); },
         [](engine::GameObject* go, std::string& w) { return Is(Scale(go), Vector3(1), w); }, 1.2f, false},
        {"bounce out, switched off",
         [](engine::GameObject* go) {
             auto* c = go->AddComponent<game::BounceTweenNew>();
             SetField(c, "_deactivateOnHide", true);
             return std::function<void()>([c] { c->Hide(); });
         },
         [](engine::GameObject* go, std::string& w) { return Is(Scale(go), Vector3(1), w); },
         [](engine::GameObject* go, std::string& w) {
             // The comma operator stores the reason first and then returns false, which keeps the
             // check to one statement.
             if (go->ActiveSelf()) return w = "still on", false;
             return Is(Scale(go), Vector3(0), w);
         },
         1.2f, false},
        {"slide in from below (local)",
         [](engine::GameObject* go) {
             auto* c = go->AddComponent<game::LocalBiasTween>();
             // The bias is in canvas units: -300 times the scale factor 0.5 gives the -150 that
             // the start check looks for.
             SetField(c, "_startBias", Vector3(0, -300, 0));
             SetField(c, "_atStartPosition", true);
             return std::function<void()>([c] { c->Show(); });
         },
         [](engine::GameObject* go, std::string& w) { return Is(Local(go), Vector3(0, -150, 0), w); },
         [](engine::GameObject* go, std::string& w) { return Is(Local(go), Vector3(0), w); }, 0.6f, false},
        {"panel slide in from the right",
         [](engine::GameObject* go) {
             auto* c = go->AddComponent<game::UIMoveTween>();
             SetField(c, "_startBias", Vector3(300, 0, 0));
             SetField(c, "_hideScale", Vector3(0.5f));
             SetField(c, "_atStartPosition", true);
             SetField(c, "_local", true);
             return std::function<void()>([c] {
                 // EarlyStart is called by hand ahead of Show. After Show(false) the panel is
                 // still expected at its offset, 300 * 0.5 = 150, and at half size, so this form
                 // of Show plays the slide.
                 c->EarlyStart();
                 c->Show(false);
             });
         },
         [](engine::GameObject* go, std::string& w) {
             // The second comparison runs only if the first holds, so the message names the
             // position when both are wrong.
             return Is(Local(go), Vector3(150, 0, 0), w) && Is(Scale(go), Vector3(0.5f), w);
         },
         [](engine::GameObject* go, std::string& w) {
             return Is(Local(go), Vector3(0), w) && Is(Scale(go), Vector3(1), w);
         },
         0.5f, true},
        {"panel slide out to the right, switched off",
         [](engine::GameObject* go) {
             auto* c = go->AddComponent<game::UIMoveTween>();
             SetField(c, "_startBias", Vector3(300, 0, 0));
             SetField(c, "_hideScale", Vector3(0.5f));
             SetField(c, "_local", true);
             SetField(c, "_deactivateOnHide", true);
             return std::function<void()>([c] {
                 c->EarlyStart();
                 // No frame runs between these three calls, so Show(true) gets no time to animate
                 // before Hide begins the motion under test. The start check still expects the
                 // panel at the origin.
                 c->Show(true);
                 c->Hide();
             });
         },
         [](engine::GameObject* go, std::string& w) { return Is(Local(go), Vector3(0), w); },
         [](engine::GameObject* go, std::string& w) {
             if (go->ActiveSelf()) return w = "still on", false;
             return Is(Local(go), Vector3(150, 0, 0), w) && Is(Scale(go), Vector3(0.5f), w);
         },
         0.5f, true},
        {"pulse",
         [](engine::GameObject* go) {
             auto* c = go->AddComponent<game::PingPongScaleTween>();
             // One leg from 0.9 to 1.1 takes the same half second the row waits, so the end check
             // falls on the far turn. A longer wait would catch the pulse on its way back; the
             // wider tolerance of 0.02 allows for the frames not landing exactly on the turn.
             SetField(c, "_duration", 0.5f);
             SetField(c, "_scaleLimits", game::MinMaxFloatValue{0.9f, 1.1f});
             return std::function<void()>([] {});  // plays by itself
         },
         [](engine::GameObject* go, std::string& w) { return Is(Scale(go), Vector3(0.9f, 0.9f, 0.9f), w); },
         [](engine::GameObject* go, std::string& w) { return Is(Scale(go), Vector3(1.1f), w, 0.02f); }, 0.5f,
         false},
        {"ping-pong move",
         [](engine::GameObject* go) {
             engine::GameObject* mark = engine::GameObject::Create("Mark");
             // The mark shares the element's parent, so its local position can be compared
             // directly with the element's.
             mark->transform()->SetParent(go->transform()->Parent(), false);
             mark->transform()->SetLocalPosition({0, 200, 0});
             auto* c = go->AddComponent<game::PingPongMoveTween>();
             SetField(c, "_targetPoint", engine::Ref<engine::Transform>(mark->transform()));
             // The row waits half of this duration: the element is at the mark right after Play
             // and back at its own place 0.5 s later. The end tolerance of 2 is one percent of the
             // 200 units travelled.
             SetField(c, "_duration", 1.0f);
             // Left to the test's play call, so that the motion begins after the pause has been
             // set.
             SetField(c, "_playOnStart", false);
             return std::function<void()>([c] { c->Play(); });
         },
         [](engine::GameObject* go, std::string& w) { return Is(Local(go), Vector3(0, 200, 0), w); },
         [](engine::GameObject* go, std::string& w) { return Is(Local(go), Vector3(0), w, 2); }, 0.5f, false},
        {"icon eases into place",
         [](engine::GameObject* go) {
             // The group sits on the element itself, because both checks fetch it from there to
             // read the alpha.
             auto* group = go->AddComponent<engine::CanvasGroup>();
             auto* c = go->AddComponent<game::ShowIconTween>();
             SetField(c, "_canvasGroup", engine::Ref<engine::CanvasGroup>(group));
             return std::function<void()>([c] { c->Show(); });
         },
         [](engine::GameObject* go, std::string& w) {
             if (go->GetComponent<engine::CanvasGroup>()->Alpha() > 0.01f) return w = "already visible", false;
             return Is(Local(go), Vector3(0, -60, 0), w) && Is(Scale(go), Vector3(0.3f), w);
         },
         [](engine::GameObject* go, std::string& w) {
             if (go->GetComponent<engine::CanvasGroup>()->Alpha() < 0.99f) return w = "not faded in", false;
             const float z = go->transform()->LocalEulerAngles().z;
             // An angle just below zero may read as nearly a full turn: 359.8 is 0.2 away from 360
             // and passes, while 10 fails both comparisons.
             if (std::abs(z) > 0.5f && std::abs(z - 360) > 0.5f) return w = "still turned", false;
             return Is(Local(go), Vector3(0), w) && Is(Scale(go), Vector3(1), w);
         },
         0.6f, false},
    };
}

TEST_F(Motion, EachMotionEndsWhereItShouldAndRunsOnItsOwnClock) {
    for (const Case& c : Cases()) {
        // Both passes build their own element, so nothing the first one moved or switched off
        // carries over.
        for (bool paused : {false, true}) {
            const std::string label = std::string(c.name) + (paused ? ", game paused" : "");
            engine::GameObject* go = Rect(c.name, {200, 200}, true, nullptr, false);
            const std::function<void()> play = c.build(go);
            go->SetActive(true);
            Frames(1);
            // The pause comes after the activation frame, so the component has started normally; a
            // motion that plays by itself has already had that one frame.
            if (paused) engine::Time::SetTimeScale(0);
            play();
            std::string why;
            EXPECT_TRUE(c.atStart(go, why)) << label << ": start " << why;
            Seconds(c.seconds);
            // The start check may have left its text here, which would otherwise show up in the
            // message for the end.
            why.clear();
            const bool ended = c.atEnd(go, why);
            if (paused && !c.realTime) {
                // Missing the end state is not enough, since a motion that got halfway would miss
                // it too. The start check is therefore repeated below and must still hold.
                EXPECT_FALSE(ended) << label << ": moved though the game stood still";
                why.clear();
                EXPECT_TRUE(c.atStart(go, why)) << label << ": " << why;
            } else {
                EXPECT_TRUE(ended) << label << ": end " << why;
            }
            // The time scale is global. The checks above are EXPECT and not ASSERT, so a failing
            // row still reaches this reset and the next row does not begin paused.
            engine::Time::SetTimeScale(1);
            engine::Object::Destroy(go);
            Frames(1);
        }
    }
}

}  // namespace
