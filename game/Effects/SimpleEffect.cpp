#include <fmt/format.h>

#include <cmath>

#include "game/Effects/SimpleEffect.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameManager/TrashCollector.h"
#include "game/Pools/Pool.h"

namespace game {

void SimpleEffect::Awake() {
    _particleSystem.Reset(GetComponent<engine::ParticleSystem>());
    Reset();
    if (engine::ParticleSystem* ps = _particleSystem.Get()) ps->Stop();
}

void SimpleEffect::Start() {
    // An effect placed in a scene by hand parks itself; one a pool handed out plays its first show in full.
    if (!_pool) ReturnToPool();
}

void SimpleEffect::Set(Pool* pool) {
    _pool.Reset(pool);
}

void SimpleEffect::Reset() {
    Restart(TrashCollector::Node(), true);
}

void SimpleEffect::Restart(engine::Transform* parent, bool rewind) {
    transform()->SetPosition(engine::Vector3(0));
    transform()->SetParent(parent);
    gameObject()->SetActive(true);
    if (engine::ParticleSystem* ps = _particleSystem.Get()) {
        if (rewind) ps->SetTime(0);
        ps->Stop(true, true);
        ps->Play();
    }
    // A second hand-out before the first play time ended restarts the clock rather than racing it.
    if (_playTime) StopCoroutine(_playTime);
    _playTime = StartCoroutine(CorReturnToPool());
    _inPool = false;
}

engine::Routine SimpleEffect::CorReturnToPool() {
    co_await engine::WaitForSeconds(_returnToPoolTime);
    ReturnToPool();
}

void SimpleEffect::ReturnToPool() {
    _playTime = {};
    gameObject()->SetActive(false);
    if (Pool* pool = _pool.Get()) pool->AddElement(gameObject());
    _inPool = true;
}

void SimpleEffect::Reflect(engine::TypeBuilder<SimpleEffect>& t) {
    t.Field("_returnToPoolTime", &SimpleEffect::_returnToPoolTime)
        .Validate([](const SimpleEffect& e, std::vector<std::string>& faults) {
            if (!std::isfinite(e._returnToPoolTime) || e._returnToPoolTime < 0)
                faults.push_back(
                    fmt::format("_returnToPoolTime must be 0 or more (got {0})", e._returnToPoolTime));
        });
}

}  // namespace game
