// Type names for logs and messages: the registry's content name through a resolver it installs, else the
// demangled C++ name with its namespaces dropped (kept whole for templates).
#include "engine/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {
// A function-local static is built on first use, so a resolver can be installed even during
// another source file's static initialization.
std::function<const std::string*(const std::type_info&)>& Resolver() {
    static std::function<const std::string*(const std::type_info&)> resolver;
    return resolver;
}
}  // namespace

std::string TypeNames::Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    // A failed demangling keeps the mangled text. Below, "engine::Transform" becomes "Transform",
    // while a name with '<' stays whole because its last "::" may sit inside the template
    // arguments.
    std::string name = status == 0 && out ? out.get() : mangled;
    // Drop namespaces: logs read better with the bare type name.
    if (auto pos = name.rfind("::"); pos != std::string::npos && name.find('<') == std::string::npos)
        name = name.substr(pos + 2);
    return name;
}

std::string TypeNames::Of(const std::type_info& type) {
    if (auto& r = Resolver())
        if (const std::string* name = r(type)) return *name;
    return Demangle(type.name());
}

void TypeNames::SetResolver(std::function<const std::string*(const std::type_info&)> resolver) {
    Resolver() = std::move(resolver);
}

}  // namespace engine
