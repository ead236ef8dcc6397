#pragma once
#include <map>
// The autoplay bot: plays a level through the same touch path a finger uses. Every so often it picks a
// target from what is on screen (the prison, the bosses of a boss level, something to hang from when
// the hero is falling or hurt) and taps there: a press and a release of the primary pointer, queued
// into the input layer like live touches.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace engine {
class Transform;
}

namespace game {

class PlayerController;
class Unit;

class AutoplayBot : public engine::Subsystem {
public:
    /// Seconds between the end of one shot and the next decision: long enough for the web to fly and
    /// the spring to drag the hero most of the way.
    static constexpr float DecisionInterval = 0.9f;
    /// Pick-ups this close (metres) are worth a detour.
    static constexpr float PickUpReach = 7;
    /// How long the finger stays down for a tap.
    static constexpr float TapHold = 0.05f;
    /// Within this distance of a foe's body the hero has made its blow and swings clear again.
    static constexpr float BackOffDistance = 2.6f;
    /// A shot whose line passes within this distance of the hero's hips is dodged...
    static constexpr float DodgeWidth = 1.2f;
    /// ...when it is at most this far from them along its line.
    static constexpr float DodgeLookAhead = 7;
    /// Seconds between two dodges.
    static constexpr float DodgeInterval = 0.45f;
    /// Dives in a row at a foe that took no damage before the bot leaves it...
    static constexpr int FutileDives = 5;
    /// ...for this many seconds, while there are others.
    static constexpr float GiveUpSeconds = 8;
    /// Seconds from a press to the panel's reading of it as a tap.
    static constexpr float TouchDelay = 0.2f;
    /// Seconds ahead a moving foe is aimed at: about the web's flight and the first of the pull.
    static constexpr float LeadTime = 0.35f;
    /// Decisions in a row without getting this much closer to the cage...
    static constexpr float ProgressStep = 0.5f;
    /// ...after which a ledge in the way is gone around, or, beside the cage, the hero swings back
    /// for a run-up: a body that only leans on the bars does them no harm.
    static constexpr int NoProgressDecisions = 3;
    /// Within this distance of the cage's middle the hero is beside it.
    static constexpr float BesideCage = 3.5f;
    /// Hero health at or below which it keeps away from foes that are not stunned until it has healed.
    static constexpr float LowHealth = 2;
    /// How far a web aimed at something off the view lands at most (about the half width of a phone's
    /// view at the level camera).
    static constexpr float ShotReach = 6.5f;
    /// A closed door this close to the cage shuts it in.
    static constexpr float DoorGuards = 8;
    /// How far beside a button's ledge a hero below it climbs before dropping onto it.
    static constexpr float ButtonSideStep = 3.5f;

    /// Seconds of game time the bot takes in a finished level of the run before it moves on (the win
    /// or the loss is seen, as a player would).
    static constexpr float MoveOnDelay = 2.5f;

    explicit AutoplayBot(engine::Runtime& runtime) : _runtime(runtime) {}

    /// Adds the bot to a runtime (after the input layer, which must be installed).
    static AutoplayBot& Install(engine::Runtime& runtime);

    void AfterLateUpdate() override;
    void AfterSceneLoad(engine::Scene& scene) override;

    int Taps() const { return _taps; }

    /// The middle of a unit's body: the mean of its colliders (the unit's own position without any).
    static engine::Vector3 BodyCentre(const Unit& unit);
    /// How far a foe strikes or shoots from (its distance checker's), at least 6.
    static float Reach(const Unit& unit);
    /// Whether the unit's graph says it is stunned (false without a graph or the flag).
    static bool IsStunned(const Unit& unit);

private:
    struct Target {
        engine::Vector3 point{0};
        std::string what;
        bool found = false;
        /// Off screen, the tap keeps its direction from `from` (the hero) instead of being clamped.
        bool keepDirection = false;
        engine::Vector3 from{0};
    };
    Target Decide();
    /// While an advertisement covers the screen: waits out a rewarded one, closes an interstitial.
    /// True while one is on screen (nothing else is done then).
    bool WatchAdvertisement(double now);
    /// Presses the bonus-level offer of the start screen, once per scene, as a player would. True
    /// while it holds off the first shot for it.
    bool TakeBonusOffer(double now);
    /// In a run of levels (a level manager exists): once the level is finished, moves on to the next
    /// level after a win or restarts after a loss. True while the level is finished.
    bool MoveOn(double now);
    /// A step out of the way of the shot in flight that will reach the hero soonest (none: not found).
    Target Dodge();
    /// The hero the bot plays for: none once the level is finished or the hero is dead.
    static PlayerController* HeroInPlay();
    /// The foe to go for: on a boss level the living bosses, otherwise any living enemy. Stunned and
    /// weakened foes come first, then the nearest.
    Unit* ChooseFoe(const engine::Vector3& hero, bool bossesOnly) const;
    /// `at` moved on by the foe's motion since the last decision.
    engine::Vector3 Lead(const Unit& foe, const engine::Vector3& at);
    /// Whether a web shot at `point` would hold: neither the touch ray nor the web's way from the hero
    /// meets a non-sticky surface first.
    static bool Holds(const engine::Vector3& hero, const engine::Vector3& point);
    /// The unpressed button whose doors, still closed, shut in the cage at `prison` (none: nothing
    /// stands in the way).
    engine::Transform* GuardingButton(const engine::Vector3& prison) const;
    /// When a web shot straight toward `goal` would meet ice, the first of a few shots turned up or down
    /// from that line that holds (none: the straight shot holds, or nothing does).
    static std::optional<engine::Vector3> AroundIce(const engine::Vector3& hero, const engine::Vector3& goal);
    /// When the hero hangs below the ledge that holds `goal` (the cage on its platform) and a web
    /// toward it only sticks to the ledge's underside or side: first out from under the ledge past its
    /// nearer open edge, then straight up beside it, until the way over the ledge is open (none: the
    /// way to the goal is not shut by a ledge above the hero).
    /// `besideToo`: also the climb beside a ledge (taken only once shots toward the goal got nowhere).
    static std::optional<Target> UnderLedge(const engine::Vector3& hero, const engine::Vector3& goal,
                                            bool besideToo);
    /// The first of a few ways up and away from `from` that holds (up and away when none does).
    static engine::Vector3 SafeRetreat(const engine::Vector3& hero, const engine::Vector3& from);
    /// A point up in the open sky, away from `from`, to hang from while out of reach.
    static engine::Vector3 AwayFrom(const engine::Vector3& hero, const engine::Vector3& from);
    /// Follows the main camera's motion (smoothed), for aiming presses that are read later.
    void TrackCamera(double now);
    void Tap(const engine::Vector3& world, const std::string& what, const engine::Vector3* from = nullptr);
    /// A tap on a screen point (the interface's buttons).
    void TapScreen(const engine::Vector2& screen, const std::string& what);
    /// What a player does with the screens: closes a panel that opened by itself, taps next or retry
    /// once the finish screen has come in. True when it acted (or waits for the screens).
    bool UseScreens(double now);
    bool UseEconomyScreens(double now);
    /// Before the first touch: buys a card it can afford (cheapest first), then presses START. True
    /// while the shop is the bot's business.
    bool UseShop(double now);
    /// On the case screen: opens cases while it may, once watches the try-more offer. True while it
    /// acted or waits for the cases.
    bool UseCases(double now);
    /// Taps the middle of an interface element; false when it is not on the screen.
    bool TapComponent(engine::Component* target, const std::string& what, double now);
    /// Moves a press off the interface's buttons onto the open play area.
    static engine::Vector2 OffButtons(const engine::Vector2& screen, float width, float height);

    engine::Runtime& _runtime;
    engine::RandomSource _random{0xB07u};
    bool _pressing = false;
    engine::Vector2 _pressAt{0};
    double _releaseAt = 0;
    double _nextDecision = 0.6;  // let the level settle (the first web) before the first tap
    double _sceneStart = 0;
    double _finishedAt = -1;  // game time the bot saw the level finished (-1: not yet)
    bool _movedOn = false;
    engine::Vector3 _lastHeroPosition{0};
    int _stuck = 0;
    float _closestToCage = 1e9f;  // the hero's nearest approach to the cage so far this scene
    int _noProgress = 0;          // decisions since it last got closer or struck the cage
    float _cageHealth = 0;        // the cage's health at the last decision
    float _healthAtDecision = 1e9f;  // the hero's health at the last decision
    int _taps = 0;
    bool _adOnScreen = false;
    bool _bonusTried = false;
    bool _multiplierTried = false;  // this finish screen's multiplier was considered
    int _winsSeen = 0;
    double _adCloseAt = 0;
    bool _recovering = false;
    double _nextDodge = 0;
    // Foes are remembered by instance id across frames: a unit may be gone by the next look, and a
    // new one could sit at its address.
    uint64_t _tracked = 0;
    uint64_t _diveFoe = 0;
    float _diveFoeHealth = 0;
    int _futileDives = 0;
    uint64_t _givenUp = 0;
    double _givenUpUntil = -1;
    double _cameraAt = -1;
    engine::Vector3 _cameraPosition{0}, _cameraVelocity{0};
    double _trackedAt = 0;
    engine::Vector3 _trackedPosition{0};
    double _nextScreenTap = 0;  // screens are tapped at most this often
    bool _backHeld = false;
    int _claimVisits = 0;
    int _shopTaps = 0;         // taps given to this scene's shop
    bool _shopBought = false;  // this scene's shop sold it a card
    bool _tryMoreTried = false;  // this case screen's try-more offer was taken
    double _tryMoreSeenAt = -1;  // when the offer came up
    std::map<uint64_t, int> _pickUpTries;  // detours taken for each pick-up of the scene, by instance id
};

}  // namespace game
