// The demo advertisements as interface objects: a canvas above the game's, a backdrop that takes every
// touch, title, countdown and close button; the rewarded one pays only when its countdown ends, and a scene
// change that tore the panel down counts as the advertisement gone.
#include "engine/platform/DemoSdk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenMetrics.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Above every canvas of the game: the game's interface tops out in the tens.
constexpr int kAdOrder = 1000;
// Below kAdOrder, so a full-screen advertisement also covers the banner.
constexpr int kBannerOrder = 900;

// Gives the SDK its one Tick per frame. The cast yields null when another kind of SDK is in use,
// and the frame then does nothing here.
class Driver final : public Subsystem {
public:
    void AfterLateUpdate() override {
        if (auto* demo = dynamic_cast<DemoSdk*>(&Sdk::Get())) demo->Tick();
    }
};

// Builds a root canvas marked to survive scene loads, since an advertisement or banner belongs to
// no scene. The order decides what it is drawn above.
GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* go = GameObject::Create(name);
    GameObject::DontDestroyOnLoad(go);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    go->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    return go;
}

// Positions and sizes are relative to the anchors, with the pivot in the middle. Where the anchors
// coincide, size is the full extent; where they span the parent, it is added to that span, so {0,
// 0} fills the parent.
RectTransform* MakeRect(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Image* MakeImage(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                 Vector2 position, Vector2 size, Color color, ImageShape shape = ImageShape::Rectangle) {
    RectTransform* rect = MakeRect(parent, name, anchorMin, anchorMax, position, size);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetShape(shape);
    return image;
}

// Labels never take touches, so a press on the text of the close button reaches the button beneath
// it.
Text* MakeText(GameObject* parent, const std::string& name, const std::string& text, int size, bool bold,
               Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 rectSize, Color color) {
    RectTransform* rect = MakeRect(parent, name, anchorMin, anchorMax, position, rectSize);
    auto* label = rect->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

const Vector2 kCentre{0.5f, 0.5f};

}  // namespace

// The close button's handler holds this object's address, so the panel goes with it. Both removals
// need a current runtime.
DemoSdk::~DemoSdk() {
    DestroyPanel();
    if (_banner && Runtime::Current()) Object::Destroy(_banner.Get());
}

// Adds the driver only once per runtime, so repeated calls don't make Tick run twice a frame.
void DemoSdk::Install(Runtime& runtime) {
    if (!runtime.GetSubsystem<Driver>()) runtime.AddSubsystem<Driver>();
}

double DemoSdk::Now() {
    return Runtime::Current() ? Time::RealTimeExact() : 0.0;
}

// Derived from the clock on each call rather than counted down, so frame length doesn't matter.
// Shown at 10 s and asked at 12 s it gives 3; from 15 s on it stays at 0.
double DemoSdk::SecondsLeft() const {
    if (_showing == Showing::None) return 0;
    return std::max(0.0, AdSeconds - (Now() - _shownAt));
}

Button* DemoSdk::CloseButton() const {
    return _close.Get();
}

GameObject* DemoSdk::Banner() const {
    return _banner.Get();
}

// The order matters: loading first, then the check for a lost panel, the banner, and last the
// countdown, which may end the advertisement. Open also calls this once, outside the driver's
// frame hook.
void DemoSdk::Tick() {
    const double now = Now();
    // The first load is timed from the first tick, not from construction, when there may be no
    // runtime and Now gives 0.
    if (!_started) {
        _started = true;
        _loadAt = now + LoadSeconds;
    }
    // A load that falls due while an advertisement is up waits until it has gone. Setting _loadAt
    // to -1 keeps Loaded from being raised again for the same load.
    if (!_loaded && _loadAt >= 0 && now >= _loadAt && _showing == Showing::None) {
        _loaded = true;
        _loadAt = -1;
        EventLog::Record("AdLoaded", {{"kind", "rewarded"}});
        Loaded.Invoke();
    }
    // A scene change may have torn the panel down with the runtime's objects: the advertisement is gone.
    if (_showing != Showing::None && !_panel) {
        Finish(false);
        return;
    }
    // Rebuilds a wanted banner that was lost, or that was asked for before a runtime existed.
    if (_bannerWanted && !_banner) DoShowBanner();
    if (_showing == Showing::None) return;
    const double left = SecondsLeft();
    if (_countdown) {
        // Rounded up, so 4.2 s left reads "5" and "1" stays until the very end; at 0 the text is
        // empty. The ring shows the exact share, here 0.84.
        const int whole = static_cast<int>(std::ceil(left));
        _countdown->SetText(whole > 0 ? std::to_string(whole) : "");
    }
    if (_ring) _ring->SetFillAmount(static_cast<float>(left / AdSeconds));
    // Interstitials end here too when their time is up, without needing the close button.
    if (left <= 0) Finish(true);
}

// Showing uses up the loaded advertisement, so a second request is refused until Finish has
// started another load and that has completed. The placement is stored before Open, which puts its
// name on the panel and in the log.
bool DemoSdk::DoShowRewarded(int placement) {
    if (!_loaded || _showing != Showing::None || !Runtime::Current()) return false;
    _loaded = false;
    _placement = placement;
    Open(Showing::Rewarded);
    return true;
}

// Leaves _loaded alone: a rewarded advertisement that is ready stays ready behind an interstitial.
void DemoSdk::DoShowInterstitial() {
    if (_showing != Showing::None || !Runtime::Current()) return;
    _placement = -1;
    Open(Showing::Interstitial);
}

void DemoSdk::DoShowBanner() {
    // Set before the early return, so that Tick can carry out a request that can't be met yet.
    _bannerWanted = true;
    if (_banner || !Runtime::Current()) return;
    GameObject* canvas = MakeCanvas("TestBanner", kBannerOrder);
    // The strip sits on the bottom edge of the safe area, clear of a rounded corner or a gesture bar.
    const float w = static_cast<float>(ScreenMetrics::Width());
    const float h = static_cast<float>(ScreenMetrics::Height());
    RectTransform* area = MakeRect(canvas, "SafeArea", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    if (w > 0 && h > 0) {
        const UiRect safe = ScreenMetrics::SafeArea();
        // Anchors are fractions of the screen: on a 1920-high screen, a safe area starting at y 48
        // gives a lower anchor of 0.025. With no known screen size the full-screen anchors stay.
        area->SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
    }
    RectTransform* strip =
        MakeRect(area->gameObject(), "Strip", {0, 0}, {1, 0}, {0, BannerHeight / 2}, {0, BannerHeight});
    auto* back = strip->gameObject()->AddComponent<Image>();
    back->SetColor({0.16f, 0.18f, 0.24f, 1});
    back->SetGradient(true, {0.09f, 0.10f, 0.14f, 1});
    MakeImage(strip->gameObject(), "Badge", {0, 0.5f}, {0, 0.5f}, {90, 0}, {110, 64}, {0.98f, 0.78f, 0.2f, 1},
              ImageShape::RoundedRectangle)
        ->SetRaycastTarget(false);
    MakeText(strip->gameObject(), "BadgeText", "AD", 36, true, {0, 0.5f}, {0, 0.5f}, {90, 0}, {110, 64},
             {0.1f, 0.1f, 0.12f, 1});
    // On a strip 1080 wide the title spans 160 to 1060, clear of the badge, which ends at 145.
    MakeText(strip->gameObject(), "Title", "test advertisement", 44, true, {0, 0}, {1, 1}, {70, 0}, {-180, 0},
             Color::White());
    _banner.Reset(canvas);
    EventLog::Record("AdShown", {{"kind", "banner"}});
}

// Sets the state and start time first, then builds the panel and keeps references to the parts
// Tick updates. Callers must make sure that nothing is showing and that a runtime exists.
void DemoSdk::Open(Showing kind) {
    _showing = kind;
    _shownAt = Now();
    GameObject* canvas =
        MakeCanvas(kind == Showing::Rewarded ? "TestRewardedAd" : "TestInterstitialAd", kAdOrder);
    // The backdrop takes every touch: nothing of the game can be pressed through the advertisement.
    MakeImage(canvas, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.04f, 0.05f, 0.08f, 0.94f});
    Image* card = MakeImage(canvas, "Card", kCentre, kCentre, {0, 40}, {860, 1100}, {0.96f, 0.96f, 0.98f, 1},
                            ImageShape::RoundedRectangle);
    card->SetCornerRadius(48);
    card->SetShadow(true, {0, 0, 0, 0.45f}, {0, -14}, 30);
    GameObject* c = card->gameObject();
    // Inside the 860-wide card this is 780 wide and spans 40 to 220 below the top edge.
    MakeImage(c, "Header", {0, 1}, {1, 1}, {0, -130}, {-80, 180}, {0.98f, 0.78f, 0.2f, 1},
              ImageShape::RoundedRectangle)
        ->SetRaycastTarget(false);
    MakeText(c, "Title", "test advertisement", 64, true, {0, 1}, {1, 1}, {0, -130}, {-120, 160},
             {0.12f, 0.12f, 0.16f, 1});
    const std::string what =
        kind == Showing::Rewarded ? "Rewarded: " + PlacementName(_placement) : "Interstitial";
    MakeText(c, "Kind", what, 44, false, kCentre, kCentre, {0, 260}, {760, 80}, {0.35f, 0.36f, 0.42f, 1});
    Image* ring = MakeImage(c, "Ring", kCentre, kCentre, {0, -10}, {320, 320}, {0.27f, 0.55f, 0.96f, 1},
                            ImageShape::Ring);
    ring->SetRingThickness(26);
    ring->SetType(ImageType::Filled);
    ring->SetFillMethod(FillMethod::Radial360);
    ring->SetFillOrigin(2);
    ring->SetRaycastTarget(false);
    _ring.Reset(ring);
    _countdown.Reset(MakeText(c, "Countdown", "", 110, true, kCentre, kCentre, {0, -10}, {260, 160},
                              {0.12f, 0.12f, 0.16f, 1}));
    MakeText(c, "Caption", kind == Showing::Rewarded ? "seconds to the reward" : "seconds, or close it now",
             40, false, kCentre, kCentre, {0, -220}, {760, 70}, {0.35f, 0.36f, 0.42f, 1});
    Image* closeBack = MakeImage(c, "Close", {0.5f, 0}, {0.5f, 0}, {0, 130}, {420, 130},
                                 {0.85f, 0.28f, 0.3f, 1}, ImageShape::RoundedRectangle);
    closeBack->SetCornerRadius(40);
    MakeText(closeBack->gameObject(), "Label", "Close", 52, true, {0, 0}, {1, 1}, {0, 0}, {0, 0},
             Color::White());
    auto* button = closeBack->gameObject()->AddComponent<Button>();
    button->OnClick.Subscribe(button, [this] { Close(); });
    _close.Reset(button);
    _panel.Reset(canvas);
    EventLog::Record("AdShown", {{"kind", kind == Showing::Rewarded ? "rewarded" : "interstitial"},
                                 {"placement", kind == Showing::Rewarded ? PlacementName(_placement) : ""}});
    // Must come after _panel is set: Tick takes a showing state without a panel for a lost
    // advertisement and would finish it at once.
    Tick();  // the countdown's first text
}

// A press after the time has run out but before the next Tick still counts as completed. With
// nothing showing it does nothing, so a second press can't pay twice.
void DemoSdk::Close() {
    if (_showing == Showing::None) return;
    Finish(SecondsLeft() <= 0);
}

// The single way out for every advertisement. Kind and placement are copied first, and _showing is
// cleared before the reward is raised, so a handler of RewardReceived finds no advertisement on
// screen and may open an interstitial at once.
void DemoSdk::Finish(bool completed) {
    const Showing kind = _showing;
    const int placement = _placement;
    _showing = Showing::None;
    DestroyPanel();
    EventLog::Record("AdClosed", {{"kind", kind == Showing::Rewarded ? "rewarded" : "interstitial"},
                                  {"placement", kind == Showing::Rewarded ? PlacementName(placement) : ""},
                                  {"completed", completed}});
    // Interstitials stop here: they pay nothing and leave the timing of the rewarded load as it
    // was.
    if (kind != Showing::Rewarded) return;
    _loadAt = Now() + LoadSeconds;  // the next one loads while the player goes on
    if (completed) RewardReceived.Invoke(placement);
}

// Drops the references to the parts along with the panel, so CloseButton gives null and Tick has
// no old text or ring to update. Without a current runtime only the references are cleared.
void DemoSdk::DestroyPanel() {
    if (_panel && Runtime::Current()) Object::Destroy(_panel.Get());
    _panel.Reset();
    _countdown.Reset();
    _ring.Reset();
    _close.Reset();
}

}  // namespace engine
