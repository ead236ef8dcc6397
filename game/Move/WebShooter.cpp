/*
 * Connects a hero's anchor to what drives it: touches go to the virtual handlers, while level end
 * and the hero's death both let go of the web through the connect joint. Awake gathers the
 * components, Start subscribes and fires the opening web, and OnDestroy undoes the subscriptions.
 * Concrete shooters supply the touch behaviour.
 */
#include "game/Move/WebShooter.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Inputs/GameplayLinks.h"
#include "game/Inputs/InputPanel.h"

namespace game {

void WebShooter::Reflect(engine::TypeBuilder<WebShooter>& t) {
    t.Field("_ignoreRaycast", &WebShooter::_ignoreRaycast);
}

void WebShooter::Awake() {
    _limbConnectionController = GetComponent<LimbConnectionController>();
    if (!_limbConnectionController)
        _limbConnectionController = gameObject()->AddComponent<LimbConnectionController>();
    _jointConnectDetector = GetComponent<JointConnectDetector>();
    if (!_jointConnectDetector) _jointConnectDetector = gameObject()->AddComponent<JointConnectDetector>();
    // Unlike the two components above, a missing joint is not added: Start reports it, and
    // Disconnect and IsConnected check for null.
    _connectJoint = GetComponent<game::ConnectJoint>();
    // The anchor stays put in the world while the hero swings below it.
    transform()->SetParent(nullptr, true);
}

void WebShooter::Start() {
    if (InputPanel* panel = InputPanel::Instance()) {
        // Kept so that OnDestroy unsubscribes from this very panel, whatever Instance returns by
        // then.
        _inputPanel = panel;
        panel->Tap.Subscribe(this, &WebShooter::OnTap);
        panel->TapUp.Subscribe(this, &WebShooter::OnTapUp);
        panel->HoldTap.Subscribe(this, &WebShooter::OnHold);
    }
    LevelFinishEvents level = GameplayLinks::FindLevelFinish();
    if (level.Usable()) {
        // The two event pointers are raw; the owner reference is what tells OnDestroy whether they
        // may still be used.
        _levelOwner = level.Owner;
        _levelWin = level.LevelWin;
        _levelFeild = level.LevelFeild;
        _levelFeild->Subscribe(this, &WebShooter::OnLevelFinish);
        _levelWin->Subscribe(this, &WebShooter::OnLevelFinish);
    }
    if (!_connectJoint) {
        engine::Log::Error("WebShooter {0} has no ConnectJoint", gameObject()->Name());
        return;
    }
    // At level load the hero fires its first web up to the anchor and hangs from it.
    _limbConnectionController->DeactivateAll();
    // GetNearest throws when no limb is left, so the shooter needs at least one limb connection
    // under it.
    _connectedLimb = _limbConnectionController->GetNearest(transform()->Position());
    _connectJoint->Shoot(_connectedLimb.Get(), transform()->Position(), true);
}

void WebShooter::OnDestroy() {
    if (InputPanel* panel = _inputPanel.Get()) {
        panel->Tap.Unsubscribe(this, &WebShooter::OnTap);
        panel->TapUp.Unsubscribe(this, &WebShooter::OnTapUp);
        panel->HoldTap.Unsubscribe(this, &WebShooter::OnHold);
    }
    if (_levelOwner) {
        _levelFeild->Unsubscribe(this, &WebShooter::OnLevelFinish);
        _levelWin->Unsubscribe(this, &WebShooter::OnLevelFinish);
    }
    UnsubscribeHero();
    IsDestroyed = true;
}

// Init calls this before taking a new hero, so one shooter follows one hero at a time. Clearing
// both functions makes a repeat call harmless.
void WebShooter::UnsubscribeHero() {
    if (_unsubscribeHero) _unsubscribeHero();
    _unsubscribeHero = nullptr;
    _isHeroAlive = nullptr;
}

// With no hero set this is true; once a given hero is destroyed, the stored check returns false
// without touching it.
bool WebShooter::IsOwnerAlive() const {
    return !_isHeroAlive || _isHeroAlive();
}

void WebShooter::SetDistance(float distance) {
    if (!_limbConnectionController) return;
    for (const auto& ref : _limbConnectionController->LimbConnections())
        if (LimbConnection* c = ref.Get()) c->SetDistance(distance);
}

void WebShooter::Disconnect() {
    if (_connectJoint) _connectJoint->Disconnect();
}

// False while a web is still in flight: the joint sets its flag only after the limb is tied.
bool WebShooter::IsConnected() const {
    return _connectJoint && _connectJoint->IsConnected;
}

void WebShooter::OnLevelFinish() {
    Disconnect();
}

void WebShooter::OnUnitDie(Unit* /*unit*/) {
    Disconnect();
}

}  // namespace game
