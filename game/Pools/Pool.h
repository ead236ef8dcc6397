#pragma once
// A scene component that parks instances of one template (hidden, under itself) and hands them out
// again, so objects that come and go during a fight are never created or destroyed then.
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Pools/IPool.h"

namespace game {

class Pool : public engine::Component, public IPool {
public:
    /// The most recently parked object, or a new instance; its IPoolElement (if any) gets Set(this)
    /// then Reset(). The caller shows and starts it. Null only when the template is missing.
    engine::GameObject* GetElement() override;
    /// Parks `object`: hidden and parented under the pool. An object already parked is not listed twice.
    void AddElement(engine::GameObject* object);

    /// The template file whose instances are the elements.
    void SetTemplate(engine::Prefab prefab);
    /// A live object whose copies are the elements (used when no template file is set).
    void SetTemplate(engine::GameObject* object);
    void SetStartSize(int startSize) { _startSize = startSize; }
    /// Number of parked elements.
    virtual int ParkedCount() const;

    static void Reflect(engine::TypeBuilder<Pool>& t);

protected:
    /// Creates `_startSize` instances and parks them.
    void Start() override;

    /// A new instance of the template (null, with an error line, when there is no template).
    engine::GameObject* CreateInstance();
    /// The template's name for messages: the live object's name or the template file's path.
    std::string TemplateName() const;

    engine::Prefab _elementsTemplate;
    engine::Ref<engine::GameObject> _elementsTemplateObject;
    int _startSize = 0;

private:
    std::vector<engine::Ref<engine::GameObject>> _elementsGO;
};

}  // namespace game
