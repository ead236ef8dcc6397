#pragma once
// Readable names for C++ types: the registered content name when there is one, else the demangled name.
#include <functional>
#include <string>
#include <typeinfo>

namespace engine {

class TypeNames {
public:
    static std::string Of(const std::type_info& type);
    /// The content layer installs its registry here so logs use registered names.
    static void SetResolver(std::function<const std::string*(const std::type_info&)> resolver);
    static std::string Demangle(const char* mangled);
};

}  // namespace engine
