// Gives each object its live slot and instance id, clears the slot when it dies so weak references read
// empty, and routes Destroy (now or after a delay) and DestroyImmediate to the runtime, ignoring the dead.
#include "engine/core/Object.h"

#include "engine/core/Runtime.h"

namespace engine {

Object::Object() : _slot(std::make_shared<detail::ObjectSlot>()), _instanceId(Runtime::NextInstanceId()) {
    _slot->object = this;
}

Object::~Object() {
    _slot->object = nullptr;
}

void Object::Destroy(Object* object) {
    Destroy(object, 0.0f);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!IsAlive(object)) return;
    Runtime::Get().ScheduleDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    Runtime::Get().DestroyNow(object);
}

}  // namespace engine
