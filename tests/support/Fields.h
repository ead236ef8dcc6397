#pragma once
// Tests set a component's serialised fields the way content loading does: through the type registry,
// so a renamed or retyped field fails the test instead of going unnoticed.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/content/Reflection.h"
#include "engine/core/Component.h"

namespace support {

/// Writes `value` into the serialised field `field` of `component`; fails the test when the component
/// type is not registered, has no such field, or the field is of another type.
template <class V>
void SetField(engine::Component* component, const std::string& field, const V& value) {
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(typeid(*component));
    ASSERT_NE(info, nullptr) << "unregistered component";
    const engine::FieldInfo* f = info->FindField(field);
    ASSERT_NE(f, nullptr) << "no field " << field;
    ASSERT_TRUE(f->type->cppType == typeid(V)) << field << " is not of the given type";
    *static_cast<V*>(f->access(info->fromComponent(component))) = value;
}

}  // namespace support
