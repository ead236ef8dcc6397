/*
 * Parks copies of one template, inactive and under the pool's own transform, and hands them out
 * again last in, first out. Start fills the list, GetElement takes from its back or makes a new
 * copy when it is empty, and AddElement puts objects back. The list holds only parked objects: the
 * pool keeps no record of those in use, so the user must return them.
 */
#include "game/Pools/Pool.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/Pools/IPoolElement.h"

namespace game {

// Setting one kind of template doesn't clear the other; while a template file is set, it wins over
// the live object.
void Pool::SetTemplate(engine::Prefab prefab) {
    _elementsTemplate = std::move(prefab);
}

void Pool::SetTemplate(engine::GameObject* object) {
    _elementsTemplateObject.Reset(object);
}

std::string Pool::TemplateName() const {
    if (_elementsTemplate) return _elementsTemplate.Path();
    if (engine::GameObject* o = _elementsTemplateObject.Get()) return o->Name();
    return "(no template)";
}

engine::GameObject* Pool::CreateInstance() {
    if (_elementsTemplate) return engine::Instantiate(_elementsTemplate);
    if (engine::GameObject* o = _elementsTemplateObject.Get()) return engine::Instantiate(o);
    engine::Log::Error("Pool {0} has no elements template", Name());
    return nullptr;
}

void Pool::Start() {
    for (int i = 0; i < _startSize; ++i) {
        engine::GameObject* go = CreateInstance();
        // Stopping at the first failure gives one error line for a missing template instead of one
        // per requested copy.
        if (!go) return;
        go->SetActive(false);
        go->transform()->SetParent(transform());
        _elementsGO.emplace_back(go);
    }
}

engine::GameObject* Pool::GetElement() {
    // Parked objects destroyed by someone else would be handed out dead; forget them.
    std::erase_if(_elementsGO, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    // With A and B parked in that order, B goes out first. A new copy was never listed, so the
    // search below finds nothing to erase for it.
    engine::GameObject* go = _elementsGO.empty() ? CreateInstance() : _elementsGO.back().Get();
    if (!go) return nullptr;
    if (auto it = std::find(_elementsGO.begin(), _elementsGO.end(), go); it != _elementsGO.end())
        _elementsGO.erase(it);
    // Plain objects without the pooling interface are handed out as they are.
    if (IPoolElement* element = GetPoolElement(go)) {
        // Set comes before Reset, so the element already knows its pool while it resets. The
        // object isn't activated or moved out from under the pool here.
        element->Set(this);
        element->Reset();
    }
    return go;
}

void Pool::AddElement(engine::GameObject* object) {
    if (!engine::IsAlive(object)) return;
    // A second park of the same object would let two callers take it at once.
    if (std::find(_elementsGO.begin(), _elementsGO.end(), object) == _elementsGO.end())
        _elementsGO.emplace_back(object);
    // This also runs for an object that was already listed, so one shown again in the meantime is
    // hidden and brought back under the pool.
    object->SetActive(false);
    object->transform()->SetParent(transform());
}

int Pool::ParkedCount() const {
    return static_cast<int>(std::count_if(_elementsGO.begin(), _elementsGO.end(),
                                          [](const engine::Ref<engine::GameObject>& r) { return bool(r); }));
}

void Pool::Reflect(engine::TypeBuilder<Pool>& t) {
    t.Field("_elementsTemplate", &Pool::_elementsTemplate)
        .Field("_elementsTemplateObject", &Pool::_elementsTemplateObject)
        .Field("_startSize", &Pool::_startSize);
}

}  // namespace game
