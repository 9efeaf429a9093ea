#pragma once
// ComponentKey: a class as a lookup key, its type with the hash computed once.
// The typed lookups use one key per class made on first use, so finding a
// component, a class's systems or its pool queue hashes no type name.
#include <cstddef>
#include <functional>
#include <typeindex>
#include <typeinfo>

namespace Velloran {

struct ComponentKey {
  std::type_index type;
  std::size_t hash;
  explicit ComponentKey(std::type_index t) : type(t), hash(std::hash<std::type_index>{}(t)) {}
  bool operator==(const ComponentKey& o) const { return hash == o.hash && type == o.type; }
};
struct ComponentKeyHash {
  std::size_t operator()(const ComponentKey& k) const noexcept { return k.hash; }
};
template <class T>
const ComponentKey& ComponentKeyOf() {
  static const ComponentKey key{std::type_index(typeid(T))};
  return key;
}

}  // namespace Velloran
