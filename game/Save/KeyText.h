#pragma once
// The text of a map key in messages: numbers as written, enums by their registered name (else their
// number), strings as they are, object references by the object's name.
#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/content/Reflection.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeNames.h"

namespace game {

template <class T>
std::string KeyText(const T& key) {
    if constexpr (std::is_same_v<T, std::string>) {
        return key;
    } else if constexpr (std::is_same_v<T, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        const auto value = static_cast<int64_t>(key);
        if (const engine::EnumInfo* info = engine::TypeRegistry::Instance().FindEnum(typeid(T)))
            if (const std::string* name = info->NameOf(value)) return *name;
        return std::to_string(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("{}", key);
    } else if constexpr (engine::IsRef<T>::value || std::is_pointer_v<T>) {
        const auto* target = [&] {
            if constexpr (std::is_pointer_v<T>)
                return key;
            else
                return key.Get();
        }();
        if (!target) return "null";
        using Target = std::remove_cvref_t<decltype(*target)>;
        if constexpr (std::is_base_of_v<engine::Object, Target>)
            return target->Name();
        else
            return engine::TypeNames::Of(typeid(Target));
    } else {
        return engine::TypeNames::Of(typeid(T));
    }
}

}  // namespace game
