#include "game/Move/WebShooterOneTap.h"

#include "game/Audio/GameSounds.h"

#include <exception>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Inputs/GameplayLinks.h"

namespace game {

void WebShooterOneTap::Reflect(engine::TypeBuilder<WebShooterOneTap>& t) {
    t.Base<WebShooter>().Field("_randomTapScale", &WebShooterOneTap::_randomTapScale);
}

void WebShooterOneTap::Start() {
    WebShooter::Start();
}

void WebShooterOneTap::OnTapUp(const InputData& inputData) {
    if (!IsOwnerAlive() || !_connectJoint) return;
    if (_connectJoint->IsConnected) _connectJoint->Disconnect();
    engine::Vector3 p = inputData.Point;
    // Side heroes aim near the touch, so a group of heroes spreads over the wall. Without a hero
    // registry every hero counts as the main one.
    engine::Component* mainHero = GameplayLinks::FindMainHero();
    if (mainHero && mainHero != _playerController.Get()) {
        const engine::Vector2 r = engine::Random::InsideUnitCircle();
        const float s = static_cast<float>(_randomTapScale.Value());
        p += engine::Vector3(r.x * s, r.y * s, 0);
    }
    try {
        _connectedLimb = _limbConnectionController->GetNearest(p);
    } catch (const std::exception& e) {
        // This hero can't shoot; the other heroes listening to the same touch still do.
        engine::Log::Error(e.what());
        return;
    }
    bool connect = true;
    const engine::Vector3 point = _jointConnectDetector->GetConnectPoint(
        _connectedLimb->Position(), inputData, p, connect, _ignoreRaycast);
    _connectJoint->Shoot(_connectedLimb.Get(), point, connect);
    GameSounds::Play("WebFired", _connectedLimb->Position());
}

}  // namespace game
