#pragma once
// ComponentKey: a class as a lookup key, its type with the hash computed once.
// The typed lookups use one key per class made on first use, so finding a
// component, a class's systems or its pool queue hashes no type name.
#include <cstddef>
#include <cstdint>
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

// What a singleton found for a class, kept beside the class so that the next use
// looks nothing up: valid while `owner` is that singleton's id, which is unique in
// the process (0: nothing kept). The singleton keeps what it points to in place for
// as long as it lives.
struct ClassCache {
  mutable const void* found = nullptr;
  mutable std::uint64_t owner = 0;
};
// A class's key with one such cache, made on first use.
struct KeyedClass {
  const ComponentKey& key;
  ClassCache cache;
};
template <class T>
const KeyedClass& KeyedClassOf() {
  static const KeyedClass c{ComponentKeyOf<T>(), {}};
  return c;
}

}  // namespace Velloran
