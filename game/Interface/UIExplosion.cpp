/*
 * Spawns icons one at a time at the start point, lets each pop out to a random spot in a circle,
 * then sends them all to the goal with separate flight times. Explose runs this as the coroutine
 * CorExplose, or calls back at once when the object is inactive. The callback fires after the
 * shortest flight, and also when no icon could be spawned.
 */
#include "game/Interface/UIExplosion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Interface/DynamicPanel.h"
#include "game/Interface/UIExplosiveElement.h"

namespace game {

void UIExplosion::Reflect(engine::TypeBuilder<UIExplosion>& t) {
    t.Field("_element", &UIExplosion::_element)
        .Field("_from", &UIExplosion::_from)
        .Field("_to", &UIExplosion::_to)
        .Field("_duration", &UIExplosion::_duration)
        .Field("_firstMoveduration", &UIExplosion::_firstMoveduration)
        .Field("_spawnRadius", &UIExplosion::_spawnRadius)
        .Field("_spawnDelay", &UIExplosion::_spawnDelay)
        .Field("_ease", &UIExplosion::_ease)
        .Field("_elementsCount", &UIExplosion::_elementsCount)
        .Validate([](const UIExplosion& e, std::vector<std::string>& faults) {
            if (e._duration.Min < 0 || e._duration.Max < e._duration.Min)
                faults.push_back("_duration must be 0 <= Min <= Max");
            if (e._spawnDelay < 0) faults.push_back("_spawnDelay must not be negative");
        });
}

void UIExplosion::Explose(std::function<void(int)> onFirstElementReach, int number) {
    if (!gameObject()->ActiveInHierarchy()) {
        // The reward must not be lost because its burst could not be shown.
        engine::Log::Warning("The icon burst on {0} is switched off: the reward is counted at once",
                             gameObject()->Name());
        if (onFirstElementReach) onFirstElementReach(number);
        return;
    }
    StartCoroutine(CorExplose(std::move(onFirstElementReach), number));
}

engine::Routine UIExplosion::CorExplose(std::function<void(int)> onFirstElementReach, int number) {
    // Starting at the maximum leaves a valid wait when there are no icons.
    float earliest = _duration.Max;
    const engine::Vector3 start = _from ? _from->Position() : transform()->Position();
    std::vector<engine::Ref<UIExplosiveElement>> elements;
    for (int i = 0; i < _elementsCount; ++i) {
        if (_element) {
            engine::GameObject* go = engine::Instantiate(_element, start, engine::Quaternion(1, 0, 0, 0));
            UIExplosiveElement* element = go ? go->GetComponent<UIExplosiveElement>() : nullptr;
            if (element) {
                element->SetParent(DynamicPanel::Transform() ? DynamicPanel::Transform() : transform());
                // Set after the change of parent, so the icon begins at the world start point
                // under either parent.
                go->transform()->SetPosition(start);
                go->transform()->SetLocalScale(engine::Vector3(1));
                const float angle = engine::Random::Range(0.0f, 6.2831853f);
                // The square root spreads icons evenly over the circle's area instead of crowding
                // its middle: at radius 90 a draw of 0.25 gives 45, and the circle of that radius
                // holds a quarter of the area.
                const float radius = _spawnRadius * std::sqrt(engine::Random::Range(0.0f, 1.0f));
                element->MoveFirst(start + engine::Vector3(std::cos(angle), std::sin(angle), 0) * radius, _ease,
                                   _firstMoveduration);
                elements.emplace_back(element);
            }
        }
        co_await engine::WaitForSeconds(_spawnDelay);
    }
    co_await engine::WaitForSeconds(_spawnDelay);
    // Read after the spawning, so a goal that moved meanwhile is taken where it is now. With 8
    // icons and 0.03 s the flights start about 0.27 s after the first spawn.
    const engine::Vector3 goal = _to ? _to->Position() : start;
    for (const auto& element : elements) {
        const float flight = _duration.Value();
        earliest = std::min(earliest, flight);
        if (element) element->MoveSecond(goal, _ease, flight);
    }
    co_await engine::WaitForSeconds(earliest);
    if (onFirstElementReach) onFirstElementReach(number);
}

}  // namespace game
