#pragma once
// The SDK stand-in that makes every advertisement path playable on this machine (`--ads demo`, the
// default). A rewarded advertisement loads LoadSeconds after the first frame and again after each one
// shown; showing one covers the screen with a test advertisement drawn by the interface toolkit (a
// "test advertisement" title, a countdown, a close button). The reward, with the placement asked for,
// arrives when the countdown ends; closing before that grants nothing. Interstitials are the same
// panel, closable at once. The banner is a strip at the bottom of the screen, inside the safe area.
// Time is the real-time clock, which in headless runs is the frames' own time, so a bot can watch an
// advertisement to the end there.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Sdk.h"

namespace engine {

class Button;
class GameObject;
class Runtime;
class Text;
class Image;

class DemoSdk final : public Sdk {
public:
    /// Seconds from the first frame (and from the end of each rewarded advertisement) to a loaded one.
    static constexpr double LoadSeconds = 1.0;
    /// Length of a test advertisement.
    static constexpr double AdSeconds = 5.0;
    /// Height of the banner strip in reference-canvas units (1080 x 1920).
    static constexpr float BannerHeight = 150;

    enum class Showing { None, Rewarded, Interstitial };

    DemoSdk() = default;
    ~DemoSdk() override;

    /// Adds the per-frame driver of the demo SDK to a runtime (the SDK in use is looked up each frame,
    /// so another SDK put in use later is simply not driven).
    static void Install(Runtime& runtime);

    bool IsRewardedAvailable() const override { return _loaded; }
    bool AdOnScreen() const override { return _showing != Showing::None; }

    Showing ShowingNow() const { return _showing; }
    /// Seconds left on the countdown of the advertisement on screen (0 without one).
    double SecondsLeft() const;
    /// The close button of the advertisement on screen (null without one).
    Button* CloseButton() const;
    /// The banner's strip once shown (null before).
    GameObject* Banner() const;
    /// What the close button does: the advertisement goes; a rewarded one whose countdown has not
    /// ended grants nothing.
    void Close();
    /// One frame of the stand-in: loading, the countdown, the reward.
    void Tick();

protected:
    bool DoShowRewarded(int placement) override;
    void DoShowInterstitial() override;
    void DoShowBanner() override;

private:
    void Open(Showing kind);
    void Finish(bool completed);
    void DestroyPanel();
    static double Now();

    bool _started = false;
    bool _loaded = false;
    double _loadAt = -1;  // real time the next rewarded advertisement is loaded (-1: not loading)
    Showing _showing = Showing::None;
    int _placement = -1;  // the rewarded advertisement's placement (-1: an interstitial)
    double _shownAt = 0;
    bool _bannerWanted = false;
    Ref<GameObject> _panel;
    Ref<Text> _countdown;
    Ref<Image> _ring;
    Ref<Button> _close;
    Ref<GameObject> _banner;
};

}  // namespace engine
