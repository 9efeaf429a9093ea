#pragma once
// Run-time class names: "Velloran.Producer" (full) and "Producer" (short), as
// the framework's messages use them.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Velloran {

// Full name of a class, namespaces joined with '.': "Velloran.Event.X".
std::string FullTypeName(const std::type_info& type);
std::string FullTypeName(std::type_index type);
// The last part of the full name, without namespaces: "X".
std::string ShortTypeName(const std::type_info& type);
std::string ShortTypeName(std::type_index type);

template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace Velloran
