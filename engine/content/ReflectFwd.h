#pragma once
// What a header needs to declare a type's table, `static void Reflect(TypeBuilder<T>&)`: the builder's
// name. The registry and the field machinery (Reflection.h) are for the .cpp files that fill tables.
namespace engine {

template <class T>
class TypeBuilder;

}  // namespace engine
