#pragma once
// A pool of IPoolElement components. Elements are handed out oldest first and park themselves: they
// hide and re-parent themselves and call AddElement.
#include <vector>

#include "engine/core/Ref.h"
#include "game/Pools/IElemetsPool.h"
#include "game/Pools/IPoolElement.h"
#include "game/Pools/Pool.h"

namespace game {

namespace detail {
// A class can't declare two GetElement() with different results, so the element version lives here
// and ElementsPool brings it into scope; through a Pool reference the plain-object version answers.
class ElementsPoolInterface : public IElemetsPool {
public:
    IPoolElement* GetElement() final { return TakeElement(); }

protected:
    virtual IPoolElement* TakeElement() = 0;
};
}  // namespace detail

class ElementsPool : public Pool, public detail::ElementsPoolInterface {
public:
    /// The oldest parked element, or a new one. Neither Set nor Reset is called here: the element's
    /// own start operation prepares it. Null when the template lacks IPoolElement.
    using detail::ElementsPoolInterface::GetElement;
    /// Parks `element` (listed once however often it is returned).
    void AddElement(IPoolElement* element) override;
    using Pool::AddElement;
    int ParkedCount() const override;

    static void Reflect(engine::TypeBuilder<ElementsPool>& t);

protected:
    /// Checks the template and creates `_startSize` elements (instead of the plain pool's start).
    void Start() override;
    IPoolElement* TakeElement() override;

private:
    // Instantiates the template, hands the copy to this pool (Set) and lists it.
    IPoolElement* CreateElement();
    bool TemplateHasElement();
    void ReportMissingElement() const;

    std::vector<engine::Ref<IPoolElement>> _elemets;
    bool _templateLacksElement = false;
};

}  // namespace game
