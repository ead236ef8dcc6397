#include "game/Bot/AutoplayBot.h"

#include <optional>

#include <algorithm>
#include <limits>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSubsystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DemoSdk.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/BController/BehaviourController.h"
#include "game/BonusLevel/BonusLevelButton.h"
#include "game/BonusLevel/BonusLevelController.h"
#include "game/Finish/Prison.h"
#include "game/GameManager/GameController.h"
#include "game/GameManager/GeneralObjects.h"
#include "game/GameManager/LevelController.h"
#include "game/GameManager/LevelManager.h"
#include "game/HitSystem/UnitLayers.h"
#include "game/Inputs/InputPanel.h"
#include "game/Daily/DailyBonusPanel.h"
#include "game/Interface/CustomButton.h"
#include "game/Interface/NextButton.h"
#include "game/Interface/PanelsController.h"
#include "game/Interface/ShowHidePanel.h"
#include "game/Progress/CollectableCurrency.h"
#include "game/Projectiles/Bullet.h"
#include "game/Rewrds/FinishBanconteReward.h"
#include "game/Quests/QuestPanel.h"
#include "game/Quests/QuestsPanel.h"
#include "engine/core/Log.h"
#include "game/Skins/CardsCounter.h"
#include "game/Skins/OpenCaseButton.h"
#include "game/Skins/OpenCasePanel.h"
#include "game/Skins/OpencaseRewardPanel.h"
#include "game/Skins/ScrollRectSelecter.h"
#include "game/Skins/Shop.h"
#include "game/Skins/SkinPanel.h"
#include "game/Skins/TryMoreButton.h"
#include "game/Projectiles/TrajectoryProjectile.h"
#include "game/Traps/ButtonBehaviour.h"
#include "game/Traps/DoorsBeahviour.h"
#include "game/Units/Behavior/PlayerDistanceChecker.h"
#include "game/Units/PlayerController.h"
#include "game/Units/Unit.h"

namespace game {

namespace {

/// Keeps a screen point inside the screen, a margin from its edges: a target off screen is aimed at
/// through the edge nearest to it, as a player would swipe toward it.
engine::Vector2 OnScreen(const engine::Vector3& screen, float width, float height) {
    const float margin = 24;
    return {std::clamp(screen.x, margin, width - margin), std::clamp(screen.y, margin, height - margin)};
}

/// Pulls a screen point that lies off screen back along the line from `from` (on screen) to it, to the
/// margin: the web then flies the same way and the hero covers the rest on the next shot. A clamp
/// would turn the shot and could land it on whatever stands at the screen's edge.
engine::Vector2 OnScreenToward(const engine::Vector3& screen, const engine::Vector3& from, float width,
                               float height) {
    const float margin = 24;
    const engine::Vector2 a(from), b(screen);
    auto inside = [&](const engine::Vector2& p) {
        return p.x >= margin && p.x <= width - margin && p.y >= margin && p.y <= height - margin;
    };
    if (inside(b) || !inside(a)) return OnScreen(screen, width, height);
    float t = 1;
    const engine::Vector2 d = b - a;
    if (d.x > 0) t = std::min(t, (width - margin - a.x) / d.x);
    if (d.x < 0) t = std::min(t, (margin - a.x) / d.x);
    if (d.y > 0) t = std::min(t, (height - margin - a.y) / d.y);
    if (d.y < 0) t = std::min(t, (margin - a.y) / d.y);
    return a + d * std::max(0.0f, t);
}

}  // namespace

namespace {
/// Layers the bot looks through: the hero's own body, ragdolls, dropped weapons and the like.
constexpr int kLooksThrough = (1 << 2) | (1 << 6) | (1 << 22) | (1 << 28) | (1 << 30);

/// The solid thing (no trigger) first met from `from` toward `to`, if any, within their distance.
std::optional<engine::RaycastHit> Blocker(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    const float length = glm::length(d);
    engine::RaycastHit hit;
    if (length < 1e-3f || !engine::Physics::Raycast(from, d / length, hit, length, ~kLooksThrough,
                                                    engine::QueryTriggerInteraction::Ignore))
        return std::nullopt;
    return hit;
}

/// Whether a hit is on the cage or the stand it sits on (its pedestal, its floor).
bool PartOfCage(const engine::RaycastHit& hit) {
    if (!hit.collider) return false;
    if (hit.collider->GetComponentInParent<Prison>()) return true;
    const GeneralObjects* objects = GeneralObjects::Instance();
    const Prison* cage = objects ? objects->Prison() : nullptr;
    return cage && cage->transform()->Root() == hit.collider->transform()->Root() &&
           cage->transform()->Root() != cage->transform();
}
}  // namespace

AutoplayBot& AutoplayBot::Install(engine::Runtime& runtime) {
    return runtime.AddSubsystem<AutoplayBot>(runtime);
}

void AutoplayBot::AfterSceneLoad(engine::Scene&) {
    _sceneStart = _runtime.GetTime().gameTime;
    _finishedAt = -1;
    _movedOn = false;
    _nextDecision = _sceneStart + 0.6;
    _nextDodge = 0;
    _recovering = false;
    _tracked = _diveFoe = _givenUp = 0;
    _givenUpUntil = -1;
    _pressing = false;
    _stuck = 0;
    _closestToCage = 1e9f;
    _noProgress = 0;
    _cageHealth = 0;
    _healthAtDecision = 1e9f;
    _bonusTried = false;
    _multiplierTried = false;
    _nextScreenTap = _sceneStart + 0.6;
    _claimVisits = 0;
    _shopTaps = 0;
    _shopBought = false;
    _tryMoreTried = false;
    _tryMoreSeenAt = -1;
    _pickUpTries.clear();
}

void AutoplayBot::AfterLateUpdate() {
    engine::InputSubsystem* input = engine::InputSubsystem::Current();
    if (!input) return;
    const double now = _runtime.GetTime().gameTime;
    if (WatchAdvertisement(now)) return;
    if (MoveOn(now)) return;
    if (TakeBonusOffer(now)) return;
    TrackCamera(now);
    if (_pressing) {
        if (now >= _releaseAt) {
            input->QueuePointer(engine::PointerAction::Up, _pressAt);
            _pressing = false;
            _nextDecision = now + DecisionInterval;
        }
        return;
    }
    if (UseScreens(now)) return;
    // A shot on its way in is dodged at once, between the regular decisions.
    if (now >= _nextDodge && now >= _sceneStart + 0.6) {
        Target d = Dodge();
        if (d.found) {
            Tap(d.point, d.what, d.keepDirection ? &d.from : nullptr);
            _nextDodge = now + DodgeInterval;
            return;
        }
    }
    if (now < _nextDecision) return;
    Target t = Decide();
    if (!t.found) {
        _nextDecision = now + 0.25;
        return;
    }
    Tap(t.point, t.what, t.keepDirection ? &t.from : nullptr);
}

bool AutoplayBot::WatchAdvertisement(double now) {
    engine::InputSubsystem* input = engine::InputSubsystem::Current();
    if (!engine::Sdk::Get().AdOnScreen()) {
        if (_adOnScreen) {
            // Back from an advertisement: look at the level afresh before the next shot, and at a
            // finish screen's reward (multiplied now) before tapping on.
            _adOnScreen = false;
            _nextDecision = std::max(_nextDecision, now + 0.6);
            if (LevelController* level = GameController::CurrentLevel(); level && level->LevelIsFinished())
                _nextScreenTap = std::max(_nextScreenTap, now + 1.0);
        }
        return false;
    }
    if (!_adOnScreen) _adCloseAt = now + 0.3;  // a player takes in what came up before closing it
    _adOnScreen = true;
    if (_pressing) {
        if (now >= _releaseAt) {
            input->QueuePointer(engine::PointerAction::Up, _pressAt);
            _pressing = false;
        }
        return true;
    }
    // A rewarded advertisement is watched to the end; an interstitial is closed at once, as players do.
    auto* demo = dynamic_cast<engine::DemoSdk*>(&engine::Sdk::Get());
    if (!demo || demo->ShowingNow() != engine::DemoSdk::Showing::Interstitial || !demo->CloseButton()) return true;
    if (now < _adCloseAt) return true;
    auto* rect = demo->CloseButton()->GetComponent<engine::RectTransform>();
    if (!rect) return true;
    const auto corners = rect->WorldCorners();
    TapScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}, "close interstitial");
    _adCloseAt = now + 0.5;  // one press per half second, should the first miss
    return true;
}

bool AutoplayBot::TakeBonusOffer(double now) {
    if (_bonusTried || _pressing) return false;
    BonusLevelController* bonus = BonusLevelController::Instance();
    BonusLevelButton* button = bonus ? bonus->Button() : nullptr;
    if (!button || !button->IsShown()) return false;
    GameController* game = GameController::Instance();
    if (LevelController* level = game ? game->LevelContoller() : nullptr; !level || level->LevelIsStarted)
        return false;
    // The button pops in; it is pressed once it has settled, before the first shot starts the level.
    if (now < _sceneStart + 0.5) return true;
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    _bonusTried = true;
    const auto corners = rect->WorldCorners();
    TapScreen({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}, "bonus level");
    return true;
}

bool AutoplayBot::MoveOn(double now) {
    GameController* game = GameController::Instance();
    LevelController* level = game ? game->LevelContoller() : nullptr;
    if (!level || !level->LevelIsFinished()) return false;
    LevelManager* manager = LevelManager::Instance();
    if (!manager) return false;  // a level played alone: nothing to move on to
    // A level with the finish screens is left by tapping them (UseScreens).
    if (!_runtime.FindObjectsOfType<NextButton>().empty()) return false;
    if (_movedOn) return true;
    if (_finishedAt < 0) _finishedAt = now;
    if (now - _finishedAt < MoveOnDelay) return true;
    _movedOn = true;
    if (level->LevelIsWon())
        level->NextLevel();
    else
        level->RestartLevel();
    return true;
}

PlayerController* AutoplayBot::HeroInPlay() {
    // A finished level (won or lost) is left alone: the finish screens are not the bot's business.
    if (GameController* game = GameController::Instance())
        if (LevelController* level = game->LevelContoller(); level && level->LevelIsFinished())
            return nullptr;
    GeneralObjects* objects = GeneralObjects::Instance();
    PlayerController* hero = objects ? objects->PlayerController() : nullptr;
    return hero && hero->IsAlive() ? hero : nullptr;
}

AutoplayBot::Target AutoplayBot::Decide() {
    Target t;
    PlayerController* hero = HeroInPlay();
    if (!hero) return t;
    engine::Transform* hips = hero->Hips() ? hero->Hips() : hero->transform();
    const engine::Vector3 h = hips->Position();

    // Progress check: a hero that hardly moved over two shots is stuck behind something; aim higher
    // and to the side to get around it.
    if (glm::length(h - _lastHeroPosition) < 0.75f)
        ++_stuck;
    else
        _stuck = 0;
    _lastHeroPosition = h;

    // A hurt hero heals after a pause: it stays out of reach until it is nearly whole again.
    if (hero->CurrentHealth() <= LowHealth) _recovering = true;
    if (hero->CurrentHealth() >= hero->MaxHealth() - 0.5f) _recovering = false;

    const bool bossLevel = BonusLevelController::CurrentIsBossLevel();
    Prison* prison = GeneralObjects::Instance()->Prison();  // HeroInPlay found the registry
    Unit* foe = ChooseFoe(h, bossLevel);
    const bool foeStunned = foe && IsStunned(*foe);
    engine::Vector3 foeAt = foe ? BodyCentre(*foe) : h;
    if (foe) foeAt = Lead(*foe, foeAt);
    const float foeDistance = foe ? glm::length(engine::Vector2(foeAt - h)) : 1e9f;

    // Hurt since the last decision with no foe in reach: a trap (a fire jet, a spark). Up and out of
    // it first, toward the goal, or the hero hangs on in the fire.
    const bool hurt = hero->CurrentHealth() < _healthAtDecision - 0.01f;
    _healthAtDecision = hero->CurrentHealth();
    if (hurt && !(foe && foeDistance < Reach(*foe) + 2)) {
        const engine::Vector3 goal = !bossLevel && prison && !prison->IsBroken()
                                         ? prison->GetTransfrom()->Position()
                                         : (foe ? foeAt : h);
        t.point = h + engine::Vector3(goal.x > h.x ? 3.0f : -3.0f, 6.0f, 0);
        t.what = "out of harm";
        t.found = true;
        return t;
    }
    if (_recovering && foe && !foeStunned && foeDistance < Reach(*foe) + 2) {
        t.point = SafeRetreat(h, foeAt);
        t.what = "away from " + foe->gameObject()->Name();
        t.found = t.keepDirection = true;
        t.from = h;
        return t;
    }
    // A pick-up close by and ahead (toward the cage or the foe) is worth the detour, as it is to a
    // player; each is tried a couple of times at most, so one out of reach does not hold the bot up.
    if (!_recovering && !(foe && foeDistance < Reach(*foe) + 2)) {
        const engine::Vector3 goal = !bossLevel && prison && !prison->IsBroken() ? prison->GetTransfrom()->Position()
                                                                                 : (foe ? foeAt : h);
        CollectableCurrency* best = nullptr;
        float bestDistance = PickUpReach;
        for (CollectableCurrency* c : _runtime.FindObjectsOfType<CollectableCurrency>()) {
            if (c->IsCollected() || _pickUpTries[c->InstanceId()] >= 2) continue;
            const engine::Vector3 at = c->transform()->Position();
            const float d = glm::length(engine::Vector2(at - h));
            const bool ahead = glm::dot(engine::Vector2(goal - h), engine::Vector2(at - h)) > 0;
            if (d < bestDistance && (ahead || d < 3)) {
                best = c;
                bestDistance = d;
            }
        }
        if (best) {
            ++_pickUpTries[best->InstanceId()];
            t.point = best->transform()->Position() + engine::Vector3(0, 0.6f, 0);
            t.what = "pick-up";
            t.found = true;
            return t;
        }
    }
    if (!bossLevel && prison && !prison->IsBroken() && GuardingButton(prison->GetTransfrom()->Position())) {
        // The cage is shut in: its door opens from a button elsewhere, which the hero presses with its
        // body: it hangs in the sky over the button, then pulls itself down onto it.
        const engine::Vector3 button = GuardingButton(prison->GetTransfrom()->Position())->Position();
        const float dx = h.x - button.x;
        if (h.y > button.y + 1 && std::abs(dx) < 2.5f) {
            // Over it: a web just above its trigger (a web that meets the trigger springs back) pulls
            // the body down onto it.
            t.point = button + engine::Vector3(0, 1.1f, 0);
            t.what = "Button";
        } else if (h.y < button.y + 1 && std::abs(dx) < ButtonSideStep) {
            // Under its ledge a web toward it sticks beneath: out to the side and up first.
            t.point = button + engine::Vector3(dx < 0 ? -ButtonSideStep : ButtonSideStep, 5, 0);
            t.what = "Button (from the side)";
        } else {
            t.point = button + engine::Vector3(0, 3.5f, 0);
            t.what = "Button (above it)";
        }
        t.found = t.keepDirection = true;
        t.from = h;
    } else if (!bossLevel && prison && !prison->IsBroken()) {
        const engine::Vector3 cage = prison->GetTransfrom()->Position();
        // Getting no closer shot after shot: something shuts the way (the cage's own ledge above).
        const float toCage = glm::length(engine::Vector2(cage - h));
        const bool struck = prison->CurrentHealth() < _cageHealth - 0.01f;
        _cageHealth = prison->CurrentHealth();
        if (toCage < _closestToCage - ProgressStep || struck) {
            _closestToCage = std::min(_closestToCage, toCage);
            _noProgress = 0;
        } else {
            ++_noProgress;
        }
        // Under the cage's ledge every web toward it sticks beneath: out from under at once.
        if (const auto way = UnderLedge(h, cage, _noProgress >= NoProgressDecisions)) return *way;
        if (_noProgress >= NoProgressDecisions) {
            if (toCage < BesideCage) {
                // Back and up for a run-up; the next dive then comes in with speed.
                _noProgress = 0;
                _closestToCage = 1e9f;
                const float back = h.x < cage.x ? -1.0f : 1.0f;
                t.found = t.keepDirection = true;
                t.from = h;
                t.what = "run-up from the cage";
                for (const engine::Vector3& p : {h + engine::Vector3(back * 4, 5, 0), h + engine::Vector3(0, 6, 0),
                                                 h + engine::Vector3(back * 5, 1, 0)})
                    if (Holds(h, p)) {
                        t.point = p;
                        return t;
                    }
                t.point = h + engine::Vector3(back * 4, 5, 0);
                return t;
            }
        }
        t.point = cage;
        t.what = "Prison";
        t.found = true;
        // Aim a little past the cage so the swing carries the body through it rather than stopping
        // short.
        engine::Vector3 dir = t.point - h;
        dir.z = 0;
        if (glm::length(dir) > 1e-3f) t.point += glm::normalize(dir) * 1.5f;
        // Ice on the straight way there would spring the web back and drop the hero: a player aims
        // over or under it instead.
        if (const auto around = AroundIce(h, t.point)) {
            t.point = *around;
            t.what = "Prison (past the ice)";
            t.keepDirection = true;
            t.from = h;
        }
    } else if (foe) {
        t.keepDirection = true;
        t.from = h;
        if (_recovering && !foeStunned) return t;  // out of reach: hang on and heal
        if (foeDistance < BackOffDistance && !foeStunned) {
            // The blow has landed; swing clear before the foe strikes back, then dive again. A stunned
            // foe can't strike, so the hero stays on it and keeps hitting.
            t.point = SafeRetreat(h, foeAt);
            t.what = "clear of " + foe->gameObject()->Name();
        } else {
            // The middle of the body: a web there sticks to the foe and drags the hero into it.
            t.point = foeAt;
            t.what = foe->gameObject()->Name();
            // A foe that dive after dive takes no damage is out of reach from here (behind something,
            // too high): leave it for a while and go for the others.
            if (foe->InstanceId() == _diveFoe && foe->CurrentHealth() == _diveFoeHealth) {
                if (++_futileDives >= FutileDives) {
                    _givenUp = foe->InstanceId();
                    _givenUpUntil = _runtime.GetTime().gameTime + GiveUpSeconds;
                    _diveFoe = 0;
                }
            } else {
                _diveFoe = foe->InstanceId();
                _diveFoeHealth = foe->CurrentHealth();
                _futileDives = 0;
            }
            // Lying on ice above the foe, every web toward it springs back off the ice: the shot is
            // turned up or down from that line, or goes up off it, to one that holds.
            if (!Holds(h, t.point)) {
                t.found = true;
                if (const auto around = AroundIce(h, t.point)) {
                    t.point = *around;
                    t.what += " (past the ice)";
                    return t;
                }
                for (const engine::Vector3& p : {h + engine::Vector3(0, 6, 0), h + engine::Vector3(4, 5, 0),
                                                 h + engine::Vector3(-4, 5, 0)})
                    if (Holds(h, p)) {
                        t.point = p;
                        t.what += " (off the ice)";
                        return t;
                    }
            }
        }
        t.found = true;
    } else {
        return t;
    }
    if (_stuck >= 2) {
        // Pressed against a wall, a web toward the target sticks to it at arm's length and pulls the
        // hero nowhere: up along the wall (or up and back from it) to where the way is open.
        const auto wall = Blocker(h, t.point);
        if (wall && wall->distance < 1.5f && !PartOfCage(*wall)) {
            const float back = t.point.x > h.x ? -1.0f : 1.0f;
            for (const engine::Vector3& p : {h + engine::Vector3(0, 6, 0), h + engine::Vector3(back * 3, 5, 0),
                                             h + engine::Vector3(-back * 2, 6, 0)}) {
                const auto in = Blocker(h, p);
                if ((!in || in->distance > 3) && Holds(h, p)) {
                    t.point = p;
                    t.what += " (up the wall)";
                    t.keepDirection = true;
                    t.from = h;
                    return t;
                }
            }
        }
        // Right under the target a web aimed higher still meets the ledge above the hero and holds it
        // there: every other pair of stuck shots goes out to one side and up, the sides taking turns.
        const bool overhead = t.point.y > h.y + 1 && std::abs(t.point.x - h.x) < ButtonSideStep;
        if (overhead && (_stuck / 2) % 2 == 1) {
            const float side = (_stuck / 4) % 2 ? -1.0f : 1.0f;
            t.point = h + engine::Vector3(side * 2 * ButtonSideStep, 5, 0);
            t.what += " (out from under)";
            t.keepDirection = true;
            t.from = h;
        } else {
            t.point += engine::Vector3(_random.Range(-3.0f, 3.0f), 3.0f + _random.Range(0.0f, 2.0f), 0);
            t.what += " (around)";
        }
    }
    return t;
}

AutoplayBot::Target AutoplayBot::Dodge() {
    Target t;
    PlayerController* hero = HeroInPlay();
    if (!hero) return t;
    const engine::Vector3 h = (hero->Hips() ? hero->Hips() : hero->transform())->Position();
    float soonest = DodgeLookAhead;
    for (Bullet* b : Bullet::Live()) {
        // Bombs fall in arcs and burst where they land: their line says little, so only straight shots
        // are dodged.
        if (!b->Moving() || dynamic_cast<TrajectoryProjectile*>(b)) continue;
        engine::Vector2 dir(b->Direction());
        if (glm::length(dir) < 1e-3f) continue;
        dir = glm::normalize(dir);
        const engine::Vector2 r(h - b->transform()->Position());
        const float along = glm::dot(r, dir);
        if (along <= 0 || along >= soonest) continue;
        const engine::Vector2 miss = r - dir * along;
        if (glm::length(miss) > DodgeWidth) continue;
        // Step off the shot's line on the side the hero already is, upward when it is dead on.
        engine::Vector2 side(-dir.y, dir.x);
        if (glm::length(miss) > 1e-3f ? glm::dot(side, miss) < 0 : side.y < 0) side = -side;
        engine::Vector3 step = h + engine::Vector3(side * 5.0f, 0) + engine::Vector3(0, 2, 0);
        if (!Holds(h, step)) step = h + engine::Vector3(-side * 5.0f, 0) + engine::Vector3(0, 2, 0);
        soonest = along;
        t.point = step;
        t.what = "dodge";
        t.found = t.keepDirection = true;
        t.from = h;
    }
    return t;
}

Unit* AutoplayBot::ChooseFoe(const engine::Vector3& hero, bool bossesOnly) const {
    Unit* best = nullptr;
    Unit* givenUp = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    const bool givingUp = _runtime.GetTime().gameTime < _givenUpUntil;
    for (Unit* u : _runtime.FindObjectsOfType<Unit>()) {
        if (!u->IsAlive() || dynamic_cast<PlayerController*>(u) || dynamic_cast<Prison*>(u)) continue;
        if (bossesOnly && !u->CompareTag("Boss")) continue;
        if (givingUp && u->InstanceId() == _givenUp) {
            givenUp = u;
            continue;
        }
        const float health =
            u->MaxHealth() > 0 ? std::clamp(u->CurrentHealth() / u->MaxHealth(), 0.0f, 1.0f) : 1;
        const float score = glm::length(engine::Vector2(BodyCentre(*u) - hero)) -
                            (IsStunned(*u) ? 6.0f : 0.0f) - 4 * (1 - health);
        if (score < bestScore) {
            bestScore = score;
            best = u;
        }
    }
    return best ? best : givenUp;
}

engine::Vector3 AutoplayBot::BodyCentre(const Unit& unit) {
    engine::Vector3 sum{0};
    int count = 0;
    for (engine::Collider* c : unit.GetComponentsInChildren<engine::Collider>()) {
        // The chest is the broadest part of a body: a web aimed there sticks more often than one aimed
        // at the mean of thin limbs, which can fall between them.
        if (c->gameObject()->Name() == "Spine") return c->transform()->Position();
        sum += c->transform()->Position();
        ++count;
    }
    return count ? sum / static_cast<float>(count) : unit.transform()->Position();
}

engine::Vector3 AutoplayBot::Lead(const Unit& foe, const engine::Vector3& at) {
    const double now = _runtime.GetTime().gameTime;
    engine::Vector3 velocity{0};
    const double dt = now - _trackedAt;
    // A foe seen moving since the last look is aimed where it will be when the web gets there; a jump
    // (a teleport) or a long gap says nothing about where it goes next.
    if (_tracked == foe.InstanceId() && dt > 0.05 && dt < 2 && glm::length(at - _trackedPosition) < 4)
        velocity = (at - _trackedPosition) / static_cast<float>(dt);
    _tracked = foe.InstanceId();
    _trackedAt = now;
    _trackedPosition = at;
    return at + velocity * LeadTime;
}

float AutoplayBot::Reach(const Unit& unit) {
    const auto* watch = unit.GetComponent<PlayerDistanceChecker>();
    return std::max(6.0f, watch ? watch->DistanceToHit() : 0.0f);
}

bool AutoplayBot::IsStunned(const Unit& unit) {
    const auto* graph = unit.GetComponent<BehaviourController>();
    const BehaviourControllerParameter* p = graph ? graph->Parameters.GetParametr("IsStunned") : nullptr;
    return p && p->ParametrType == ParametrType::Bool && p->BoolValue;
}


std::optional<AutoplayBot::Target> AutoplayBot::UnderLedge(const engine::Vector3& hero,
                                                           const engine::Vector3& goal, bool besideToo) {
    // Only a goal above, behind something that is not the cage itself.
    if (goal.y < hero.y + 1) return std::nullopt;
    // The cage's stand is a ledge like any other: the cage sits on it.
    auto cageItself = [](const std::optional<engine::RaycastHit>& hit) {
        return hit && hit->collider && hit->collider->GetComponentInParent<Prison>();
    };
    const auto shut = Blocker(hero, goal);
    if (!shut || cageItself(shut)) return std::nullopt;
    constexpr float Headroom = 3.5f;
    const engine::Vector3 up(0, Headroom, 0);
    Target t;
    t.found = t.keepDirection = true;
    t.from = hero;
    const auto roof = Blocker(hero, hero + up);
    if (cageItself(roof)) return std::nullopt;  // a web straight up strikes the cage
    // Under something that is not what shuts the way (the foot of a wall beside it): no ledge to leave.
    if (roof && roof->collider != shut->collider) return std::nullopt;
    if (!roof) {
        if (!besideToo) return std::nullopt;
        // Beside the ledge: up along its side until the way over it is open.
        t.point = hero + engine::Vector3(0, 5, 0);
        t.what = "up beside the ledge";
        if (!Holds(hero, t.point)) return std::nullopt;  // the foot of a wall of ice overhead
        return t;
    }
    // Under it: along below it to the nearer open edge (the goal's side when both are as near), then
    // out past it. An edge from beyond which the goal is walled off (a cage open on one side only) is
    // taken only when the other is no way out either.
    const float toward = goal.x >= hero.x ? 1.0f : -1.0f;
    float best = 1e9f, side = toward;
    bool bestOpen = false;
    for (float d : {toward, -toward}) {
        for (float s = 0.75f; s <= 12; s += 0.75f) {
            const engine::Vector3 at = hero + engine::Vector3(d * s, 0, 0);
            if (Blocker(hero, at)) break;  // a wall on this side
            if (Blocker(at, at + up)) continue;
            const engine::Vector3 beside(at.x + d, goal.y, hero.z);
            const auto wall = Blocker(beside, goal);
            const bool open = !wall || PartOfCage(*wall);
            if ((open && !bestOpen) || (open == bestOpen && s < best - 0.5f)) {
                best = s;
                side = d;
                bestOpen = open;
            }
            break;
        }
    }
    if (best > 12) return std::nullopt;
    t.point = hero + engine::Vector3(side * (best + 2), 1, 0);
    if (!Holds(hero, t.point)) t.point.y = hero.y;
    if (!Holds(hero, t.point)) return std::nullopt;
    t.what = "out from under the ledge";
    return t;
}

bool AutoplayBot::Holds(const engine::Vector3& hero, const engine::Vector3& point) {
    // What the panel's touch ray meets, and what the web meets on its way from the hero: a web that
    // reaches a non-sticky surface springs back and the hero falls.
    auto nonSticky = [](const engine::Vector3& from, const engine::Vector3& to) {
        const engine::Vector3 d = to - from;
        const float length = glm::length(d);
        engine::RaycastHit hit;
        return length > 1e-3f &&
               engine::Physics::Raycast(from, d / length, hit, length + 0.5f, ~kLooksThrough) &&
               hit.collider && hit.collider->gameObject()->Layer() == UnitLayers::NotSticky;
    };
    // The web flies to where the touch lands, which is the first surface the camera's ray meets (the
    // near face of a block stands well off the plane the point is on), and it leaves from a hand or a
    // foot, up to about a body's half height off the hips.
    engine::Vector3 landed = point;
    if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 eye = camera->transform()->Position();
        if (nonSticky(eye, point)) return false;
        const engine::Vector3 d = point - eye;
        engine::RaycastHit hit;
        if (glm::length(d) > 1e-3f &&
            engine::Physics::Raycast(eye, glm::normalize(d), hit, glm::length(d), ~kLooksThrough))
            landed = hit.point;
    }
    for (const float lift : {0.0f, 0.6f, -0.6f})
        if (nonSticky(hero + engine::Vector3(0, lift, 0), landed)) return false;
    return true;
}

engine::Transform* AutoplayBot::GuardingButton(const engine::Vector3& prison) const {
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (DoorsBeahviour* door : _runtime.FindObjectsOfType<DoorsBeahviour>()) {
        if (door->IsOpened() ||
            glm::length(engine::Vector2(door->transform()->Position() - prison)) > DoorGuards)
            continue;
        for (ButtonBehaviour* button : _runtime.FindObjectsOfType<ButtonBehaviour>()) {
            if (button->Controller() != door->Controller() || !button->IsActive() || button->IsOpen())
                continue;
            const float d = glm::length(engine::Vector2(button->transform()->Position() - prison));
            if (d < bestDistance) {
                bestDistance = d;
                best = button->transform();
            }
        }
    }
    return best;
}

std::optional<engine::Vector3> AutoplayBot::AroundIce(const engine::Vector3& hero,
                                                      const engine::Vector3& goal) {
    engine::Vector2 dir(goal - hero);
    const float length = glm::length(dir);
    if (length < 1e-3f) return std::nullopt;
    dir /= length;
    // About the half width of the phone's view: where a web aimed that way lands at most.
    const float step = std::min(length, ShotReach);
    auto along = [&](float degrees) {
        const float a = glm::radians(degrees);
        const engine::Vector2 d(dir.x * std::cos(a) - dir.y * std::sin(a),
                                dir.x * std::sin(a) + dir.y * std::cos(a));
        return hero + engine::Vector3(d * step, 0);
    };
    if (Holds(hero, along(0))) return std::nullopt;
    // Turned toward the sky first: height keeps the hero clear of the goo.
    const float up = dir.x >= 0 ? 1.0f : -1.0f;
    for (float degrees : {25.0f, -25.0f, 50.0f, -50.0f, 75.0f})
        if (const engine::Vector3 p = along(up * degrees); Holds(hero, p)) return p;
    return std::nullopt;
}

engine::Vector3 AutoplayBot::SafeRetreat(const engine::Vector3& hero, const engine::Vector3& from) {
    const engine::Vector3 away = AwayFrom(hero, from);
    const engine::Vector3 offset = away - hero;
    const engine::Vector3 ways[] = {away, hero + engine::Vector3(-offset.x, offset.y, 0),
                                    hero + engine::Vector3(0, 7, 0), hero + engine::Vector3(offset.x * 1.5f, 2, 0)};
    // A web that sticks within a couple of metres, or nearer the foe than the hero is (the underside
    // of the ledge the foe stands on), takes the hero nowhere or toward it: a way with room comes first.
    const float fromFoe = glm::length(engine::Vector2(hero - from));
    for (const engine::Vector3& p : ways) {
        const auto near = Blocker(hero, p);
        if (Holds(hero, p) &&
            !(near && (near->distance < 2.5f || glm::length(engine::Vector2(near->point - from)) < fromFoe)))
            return p;
    }
    for (const engine::Vector3& p : ways)
        if (Holds(hero, p)) return p;
    return away;
}

engine::Vector3 AutoplayBot::AwayFrom(const engine::Vector3& hero, const engine::Vector3& from) {
    engine::Vector2 away(hero - from);
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : engine::Vector2(-1, 0);
    // Mostly up: the open sky holds a web, and height keeps the hero clear of the goo below.
    return hero + engine::Vector3(away.x * 4, 6 + std::max(0.0f, away.y) * 2, 0);
}

void AutoplayBot::TrackCamera(double now) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vector3 at = camera->transform()->Position();
    const double dt = now - _cameraAt;
    if (dt > 0 && dt < 0.5)
        _cameraVelocity = glm::mix(_cameraVelocity, (at - _cameraPosition) / static_cast<float>(dt), 0.5f);
    else if (dt >= 0.5)
        _cameraVelocity = engine::Vector3(0);
    _cameraAt = now;
    _cameraPosition = at;
}

void AutoplayBot::Tap(const engine::Vector3& world, const std::string& what, const engine::Vector3* from) {
    engine::Camera* camera = engine::Camera::Main();
    engine::InputSubsystem* input = engine::InputSubsystem::Current();
    if (!camera || !input) return;
    // The panel reads the touch a moment after the press, when the camera following the hero has moved
    // on: the press goes where the target will be on screen then.
    const engine::Vector3 screen =
        camera->WorldToScreenPoint(from ? world - _cameraVelocity * TouchDelay : world);
    const float width = static_cast<float>(camera->PixelWidth()),
                height = static_cast<float>(camera->PixelHeight());
    _pressAt = from ? OnScreenToward(screen, camera->WorldToScreenPoint(*from), width, height)
                    : OnScreen(screen, width, height);
    _pressAt = OffButtons(_pressAt, width, height);
    input->QueuePointer(engine::PointerAction::Down, _pressAt);
    _pressing = true;
    _releaseAt = _runtime.GetTime().gameTime + TapHold;
    ++_taps;
    engine::Vector3 hh{0};
    if (PlayerController* hero = HeroInPlay()) hh = (hero->Hips() ? hero->Hips() : hero->transform())->Position();
    engine::EventLog::Record("BotTap", {{"target", what}, {"x", world.x}, {"y", world.y}, {"hx", hh.x}, {"hy", hh.y}, {"hz", hh.z}});
}

namespace {
// The interface object a press at `screen` would reach first (null: nothing, or the input panel).
engine::GameObject* ButtonUnder(const engine::Vector2& screen) {
    engine::UiSystem* ui = engine::UiSystem::Find();
    if (!ui) return nullptr;
    for (const engine::RaycastResult& hit : ui->RaycastAll(screen)) {
        engine::GameObject* go = hit.gameObject;
        if (!go) continue;
        return go->GetComponent<InputPanel>() ? nullptr : go;
    }
    return nullptr;
}
}  // namespace

engine::Vector2 AutoplayBot::OffButtons(const engine::Vector2& screen, float width, float height) {
    // A finger aiming past a button slides toward the middle of the screen until it is clear of it.
    engine::Vector2 p = screen;
    const engine::Vector2 middle(width * 0.5f, height * 0.5f);
    for (int i = 0; i < 8 && ButtonUnder(p); ++i)
        p += (middle - p) * 0.25f;
    return p;
}

void AutoplayBot::TapScreen(const engine::Vector2& screen, const std::string& what) {
    engine::InputSubsystem* input = engine::InputSubsystem::Current();
    if (!input) return;
    _pressAt = screen;
    input->QueuePointer(engine::PointerAction::Down, _pressAt);
    _pressing = true;
    _releaseAt = _runtime.GetTime().gameTime + TapHold;
    ++_taps;
    engine::EventLog::Record("BotTap", {{"target", what}, {"x", screen.x}, {"y", screen.y}});
}

bool AutoplayBot::TapComponent(engine::Component* target, const std::string& what, double now) {
    if (!target || !target->gameObject()->ActiveInHierarchy()) return false;
    auto* rect = target->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const auto c = rect->WorldCorners();
    TapScreen(engine::Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f), what);
    _nextScreenTap = now + 0.7;
    return true;
}

bool AutoplayBot::UseEconomyScreens(double now) {
    // What a player collects: the daily bonus when its panel is up, and finished quests' rewards
    // before the level starts (the quests button is there only then).
    ShowHidePanel* current = PanelsController::Instance() ? PanelsController::Instance()->CurrentPanel() : nullptr;
    DailyBonusPanel* daily = DailyBonusPanel::Instance();
    if (daily && current && current->IsShown && daily->Panel() == current) {
        if (daily->IsCollected() || now < _nextScreenTap || !PanelsController::Instance()->AllowedToHide())
            return !daily->IsCollected() || now < _nextScreenTap;
        return TapComponent(daily->CollectButton(), "Collect", now);
    }
    Quests::QuestsPanel* quests = Quests::QuestsPanel::Instance();
    LevelController* level = GameController::CurrentLevel();
    if (!quests || !level || level->LevelIsStarted) return false;
    Quests::QuestPanel* claim = nullptr;
    for (const auto& p : quests->Panels())
        if (p && p->QuestPanelState() == Quests::QuestPanelState::NeedEarn) claim = p.Get();
    ShowHidePanel* modal = quests->GetComponent<ShowHidePanel>();
    if (modal && current == modal && modal->IsShown) {
        if (now < _nextScreenTap || !PanelsController::Instance()->AllowedToHide()) return true;
        if (claim) return TapComponent(claim->ClaimButton(), "Claim", now);
        return false;  // nothing left: closed by the back key like any panel
    }
    if (claim && now >= _nextScreenTap && _claimVisits < 3) {
        ++_claimVisits;
        return TapComponent(quests->MenuButton(), "Quests", now);
    }
    return false;
}

namespace {
bool OnScreenWithin(engine::Component* c, engine::RectTransform* area) {
    auto* rect = c ? c->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !area) return false;
    const auto k = rect->WorldCorners();
    return area->ContainsWorldPoint({(k[0].x + k[2].x) * 0.5f, (k[0].y + k[2].y) * 0.5f});
}
}  // namespace

bool AutoplayBot::UseShop(double now) {
    Shop* shop = Shop::Instance();
    LevelController* level = GameController::CurrentLevel();
    if (!shop || shop->Hiding() || !shop->gameObject()->ActiveInHierarchy() || !level || level->LevelIsStarted)
        return false;
    // The shop rises in and its carousel settles before a player reads it.
    if (now < _sceneStart + 0.5 || now < _nextScreenTap) return true;
    ScrollRectSelecter* carousel = shop->Carousel();
    if (carousel && carousel->Moving()) return true;
    auto* area = carousel ? carousel->GetComponent<engine::RectTransform>() : nullptr;
    // The first card it can pay for, in the carousel's order: the cheaper skins come first.
    SkinPanel* want = nullptr;
    for (int position = 0; !want && position < static_cast<int>(shop->SkinPanels().size()); ++position)
        for (const auto& p : shop->SkinPanels())
            if (p && p->transform()->GetSiblingIndex() == position && p->Card() && CardsCounter::CanBuy(*p->Card()))
                want = p.Get();
    // One card a visit: the banknotes also wait for the next skins.
    if (want && _shopTaps < 12 && !_shopBought) {
        ++_shopTaps;
        if (want->IsSelected || OnScreenWithin(want, area)) {
            // A tap selects it; the selected card's tap buys one.
            _shopBought = want->IsSelected;
            TapComponent(want, want->IsSelected ? "buy card" : "select card", now);
            _nextScreenTap = now + 0.3;
            return true;
        }
        // Off the view: step toward it, one neighbouring card at a time.
        const int target = want->transform()->GetSiblingIndex();
        const SkinPanel* selected = shop->Selected();
        const int from = selected ? selected->transform()->GetSiblingIndex() : shop->SelectedIndex();
        for (const auto& p : shop->SkinPanels())
            if (p && p->transform()->GetSiblingIndex() == from + (target > from ? 1 : -1)) {
                TapComponent(p.Get(), "browse cards", now);
                _nextScreenTap = now + 0.3;
                return true;
            }
    }
    CustomButton* start = shop->StartButton();
    if (start && start->Enabled()) TapComponent(start, "START", now);
    _nextScreenTap = now + 0.7;
    return true;
}

bool AutoplayBot::UseCases(double now) {
    for (OpenCasePanel* panel : _runtime.FindObjectsOfType<OpenCasePanel>()) {
        if (!panel->Inited() || !panel->IsShown) continue;
        if (now < _nextScreenTap) return true;
        if (panel->OpensLeft() > 0) {
            for (const auto& c : panel->Cases())
                if (c && !c->IsOpen() && c->Openable() && c->ButtonObject()) {
                    TapComponent(c->ButtonObject()->GetComponent<engine::RectTransform>(), "open case", now);
                    return true;
                }
        }
        // Once per screen the offer of three more is watched, as a keen player would.
        if (panel->TryMoreOffered() && !_tryMoreTried && panel->TryMore() && panel->TryMore()->IsShown()) {
            // The offer and the next button come in (the next one stepping aside) before a press.
            if (_tryMoreSeenAt < 0) _tryMoreSeenAt = now;
            if (now < _tryMoreSeenAt + 1.0) return true;
            _tryMoreTried = true;
            TapComponent(panel->TryMore()->GetComponentInChildren<CustomButton>(), "try more", now);
            _nextScreenTap = now + 1.2;
            return true;
        }
        return false;  // the next button is the way on
    }
    return false;
}

bool AutoplayBot::UseScreens(double now) {
    engine::InputSubsystem* input = engine::InputSubsystem::Current();
    if (_backHeld && input) {
        input->QueueKey(engine::KeyCode::Back, false);
        _backHeld = false;
    }
    // Free cases from a quest or the daily bonus are opened, every one of them.
    if (OpencaseRewardPanel* free = OpencaseRewardPanel::Instance(); free && free->IsShown()) {
        if (now < _nextScreenTap) return true;
        bool closed = false;
        for (const auto& c : free->Cases()) {
            if (!c || c->IsOpen() || !c->Reward() || !c->ButtonObject()) continue;
            closed = true;
            if (TapComponent(c->ButtonObject()->GetComponent<engine::RectTransform>(), "open free case", now))
                return true;
        }
        if (!closed) return true;  // all open: it goes away by itself
    }
    if (UseEconomyScreens(now)) return true;
    // A panel that came up by itself (a daily gift, an offer) is closed the way a player closes it.
    if (PanelsController* panels = PanelsController::Instance();
        panels && panels->CurrentPanel() && panels->CurrentPanel()->IsShown) {
        if (panels->AllowedToHide() && now >= _nextScreenTap && input) {
            input->QueueKey(engine::KeyCode::Back, true);
            _backHeld = true;
            _nextScreenTap = now + 0.6;
            engine::EventLog::Record("BotBack", {{"panel", panels->CurrentPanel()->gameObject()->Name()}});
        }
        return true;
    }
    // The shop comes after the panels: a daily gift or an offer covers it until closed.
    if (UseShop(now)) return true;
    LevelController* level = GameController::CurrentLevel();
    if (!level || !level->LevelIsFinished()) return false;
    // A level played alone ends at its finish screen, as the level tests read it; in a run the bot
    // taps on to the next level or the retry.
    if (!LevelManager::Instance()) return true;
    if (_finishedAt < 0) _finishedAt = now;
    // The finish screen comes in first: a player reads it before tapping on.
    if (now < _finishedAt + 1.5 || now < _nextScreenTap) return true;
    // Every other won level the finish multiplier's advertisement is watched, when it is offered.
    if (level->LevelIsWon() && !_multiplierTried) {
        _multiplierTried = true;
        if (++_winsSeen % 2 == 0)
            for (FinishBanconteReward* reward : _runtime.FindObjectsOfType<FinishBanconteReward>()) {
                engine::GameObject* badge = reward->Offered() ? reward->OfferBadge() : nullptr;
                auto* rect = badge ? badge->GetComponent<engine::RectTransform>() : nullptr;
                if (!rect) continue;
                const auto c = rect->WorldCorners();
                TapScreen({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}, "finish multiplier");
                _nextScreenTap = now + 1;
                return true;
            }
    }
    if (UseCases(now)) return true;
    for (NextButton* next : _runtime.FindObjectsOfType<NextButton>()) {
        CustomButton* button = next->Button();
        if (!next->IsShown() || !button || !button->gameObject()->ActiveInHierarchy()) continue;
        auto* rect = button->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const auto c = rect->WorldCorners();
        const engine::Vector2 centre((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
        TapScreen(centre, button->Label());
        _nextScreenTap = now + 2;
        return true;
    }
    return true;
}

}  // namespace game
