/*
 * Hands out pooled components in first-in, first-out order, using a list separate from the base
 * pool's list of plain objects. Start checks that the template carries the interface before
 * filling the list, and a failed check is remembered so that later requests report it instead of
 * making useless copies. CreateElement lists what it makes, and TakeElement then removes the front
 * entry, whether it was parked or just created.
 */
#include "game/Pools/ElementsPool.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

bool ElementsPool::TemplateHasElement() {
    if (!_elementsTemplate) return GetPoolElement(_elementsTemplateObject.Get()) != nullptr;
    // Look inside the template file through a copy under a hidden holder: nothing in it wakes, and
    // the copy goes with the holder.
    engine::GameObject* holder =
        engine::GameObject::Create(Name() + " template check", gameObject()->GetScene());
    // The holder must be inactive before the copy is made under it, or the copy's components could
    // wake.
    holder->SetActive(false);
    engine::GameObject* copy = engine::Instantiate(_elementsTemplate, holder->transform());
    const bool has = GetPoolElement(copy) != nullptr;
    engine::Object::Destroy(holder);
    return has;
}

void ElementsPool::ReportMissingElement() const {
    engine::Log::Error("{0} doesn't exitst IPoolElemets in {1}", TemplateName(), Name());
}

void ElementsPool::Start() {
    // The lacking flag stays unset here, so a template supplied later can still serve requests.
    if (!_elementsTemplate && !_elementsTemplateObject) {
        engine::Log::Error("Pool {0} has no elements template", Name());
        return;
    }
    if (!TemplateHasElement()) {
        _templateLacksElement = true;
        ReportMissingElement();
        return;
    }
    for (int i = 0; i < _startSize; ++i)
        if (!CreateElement()) return;
}

IPoolElement* ElementsPool::CreateElement() {
    engine::GameObject* go = CreateInstance();
    if (!go) return nullptr;
    IPoolElement* element = GetPoolElement(go);
    if (!element) {
        // Nothing could ever give this copy back; don't leave it in the scene.
        _templateLacksElement = true;
        ReportMissingElement();
        engine::Object::Destroy(go);
        return nullptr;
    }
    // The element learns its pool before it can be handed out, since it needs that to park itself.
    // It is neither hidden nor re-parented here.
    element->Set(this);
    _elemets.emplace_back(element);
    return element;
}

IPoolElement* ElementsPool::TakeElement() {
    // Dropping dead references first ensures that the front entry is live. With A and B parked, a
    // take gives A; once A is returned the list is B, A, so the next take gives B.
    std::erase_if(_elemets, [](const engine::Ref<IPoolElement>& r) { return !r; });
    if (_elemets.empty()) {
        if (_templateLacksElement) {
            ReportMissingElement();
            return nullptr;
        }
        if (!CreateElement()) return nullptr;
    }
    IPoolElement* element = _elemets.front().Get();
    _elemets.erase(_elemets.begin());
    return element;
}

void ElementsPool::AddElement(IPoolElement* element) {
    if (!element) return;
    if (std::find(_elemets.begin(), _elemets.end(), element) == _elemets.end())
        _elemets.emplace_back(element);
}

// Dead references stay listed until the next take, so they are left out of the count.
int ElementsPool::ParkedCount() const {
    return static_cast<int>(std::count_if(_elemets.begin(), _elemets.end(),
                                          [](const engine::Ref<IPoolElement>& r) { return bool(r); }));
}

void ElementsPool::Reflect(engine::TypeBuilder<ElementsPool>& t) {
    t.Base<Pool>();
}

}  // namespace game
