/*
 * Sends one spark along a list of coils, over and over. The coroutine moves it to the current
 * coil, advances the index and pauses; when the index wraps to 0 the path is complete, so the
 * spark is switched off, returned to the first coil and left dark for a longer pause. The current
 * coil and its index change together in SetNextTesla, and the index is what tells the two pauses
 * apart.
 */
#include "game/Traps/TrapTesla.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/content/Reflection.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/Traps/Spark.h"
#include "game/Traps/Tesla.h"
#include "game/Traps/TrapDamager.h"

namespace game {

void TrapTesla::Awake() {
    if (TrapDamager* damager = _trapDamager.Get()) damager->Init(_hitDelay, _damage);
    _currentTeslaNum = 0;
    _currentTesla = _teslas.empty() ? nullptr : _teslas.front().Get();
    if (!_currentTesla.Get() || !_spark.Get()) {
        engine::Log::Error("TrapTesla '{0}' needs its coils and its spark", gameObject()->Name());
        return;
    }
    // The spark starts on the first coil, so the first pass of CorSpark arrives at once and goes
    // on to the short pause or, with a single coil, the long one.
    _spark->SetPosition(_currentTesla->Position());
    StartCoroutine(CorSpark());
}

void TrapTesla::SetNextTesla() {
    if (_teslas.empty()) return;
    _currentTeslaNum = (_currentTeslaNum + 1) % static_cast<int>(_teslas.size());
    _currentTesla = _teslas[static_cast<size_t>(_currentTeslaNum)].Get();
}

engine::Routine TrapTesla::CorSpark() {
    // The spark finds its particles and collider in its own Awake, and SetActive switches nothing
    // before that; the wait leaves time for it.
    co_await engine::WaitForEndOfFrame();
    // Read through the references after every wait: a coil or the spark may leave the scene.
    while (_spark.Get() && _currentTesla.Get()) {
        // Repeated for each coil, yet the sound plays only at the start of a path, because the
        // spark stays on during the short pauses.
        _spark->SetActive(true);
        while (_spark.Get() && _currentTesla.Get() &&
               _spark->MoveAt(_currentTesla->Position(), _sparkSpeed * engine::Time::DeltaTime()))
            co_await engine::WaitForEndOfFrame();
        // The move loop also ends when the spark or the coil is lost. Only a lost spark stops the
        // coroutine here; after a lost coil the path goes on to the next one.
        if (!_spark.Get()) co_return;
        SetNextTesla();
        // With three coils, reaching the last turns index 2 into 0 and ends the path; reaching the
        // others gives 1 or 2 and keeps the spark lit.
        if (_currentTeslaNum != 0) {
            co_await engine::WaitForSeconds(_delay);
        } else {
            _spark->SetActive(false);
            if (Tesla* first = _teslas.front().Get()) _spark->SetPosition(first->Position());
            co_await engine::WaitForSeconds(_fullPathDelay);
        }
    }
}

void TrapTesla::Reflect(engine::TypeBuilder<TrapTesla>& t) {
    t.Base<Trap>()
        .Field("_delay", &TrapTesla::_delay)
        .Field("_sparkSpeed", &TrapTesla::_sparkSpeed)
        .Field("_fullPathDelay", &TrapTesla::_fullPathDelay)
        .Field("_teslas", &TrapTesla::_teslas)
        .Field("_spark", &TrapTesla::_spark)
        .Field("_trapDamager", &TrapTesla::_trapDamager)
        .Validate([](const TrapTesla& t, std::vector<std::string>& faults) {
            // A single coil needs no speed, as the spark is placed on it directly.
            if (t._teslas.size() > 1 && !(t._sparkSpeed > 0))
                faults.push_back(
                    fmt::format("_sparkSpeed must be greater than 0 (got {0}): the spark would never leave "
                                "the first of its {1} "
                                "coils",
                                t._sparkSpeed, t._teslas.size()));
        });
}

}  // namespace game
