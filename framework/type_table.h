#pragma once
// The ordered catalogue of the game's classes that the event system scans:
// one row per class, in definition order, with its marks and a factory.
// The order of rows is behaviour: the handlers of one event run in it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/object.h"
#include "framework/type_name.h"

namespace Velloran {

// Marks (class attributes). The scan indexes every class that carries a mark
// derived from BaseAttribute.
class BaseAttribute {};
class ObjectSystemAttribute : public BaseAttribute {};
class EventAttribute : public BaseAttribute {};
class InvokeAttribute : public BaseAttribute {};
class NumericWatcherAttribute : public BaseAttribute {};
class AUIEventAttribute : public BaseAttribute {};
class EnableClassAttribute : public BaseAttribute {};
// Shape markers: they change nothing at run time.
class ChildOfAttribute : public BaseAttribute {};
class ComponentOfAttribute : public BaseAttribute {};
class FriendOfAttribute : public BaseAttribute {};
class EnableMethodAttribute : public BaseAttribute {};
class UniqueIdAttribute : public BaseAttribute {};

struct Mark {
  std::type_index kind;      // the mark's class
  bool own = true;           // put on the class itself (false: from a base class)
  std::int32_t value = 0;    // InvokeAttribute id, NumericWatcherAttribute type
  std::string text;          // AUIEventAttribute template key
  std::optional<std::type_index> typeValue;  // AUIEventAttribute window class
};

template <class Kind>
Mark MakeMark(bool own = true, std::int32_t value = 0) {
  Mark m{std::type_index(typeid(Kind)), own, value, std::string(), std::nullopt};
  return m;
}

struct TypeInfo {
  std::string fullName;
  std::type_index type;
  bool isAbstract = false;
  std::vector<Mark> marks;
  std::function<Ref<Object>()> factory;  // the parameterless constructor

  bool HasMark(std::type_index kind) const {
    for (const Mark& m : marks)
      if (m.kind == kind) return true;
    return false;
  }
};

using TypeTable = std::vector<TypeInfo>;

// Row builders for the catalogue.
template <class T>
TypeInfo TypeRow(std::vector<Mark> marks = {}) {
  TypeInfo info{FullTypeName<T>(), std::type_index(typeid(T)), std::is_abstract_v<T>, std::move(marks), nullptr};
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T> && std::is_base_of_v<Object, T>)
    info.factory = [] { return Ref<Object>(new T()); };
  return info;
}
// A system class: ObjectSystemAttribute through its base.
template <class T>
TypeInfo SystemRow() {
  return TypeRow<T>({MakeMark<ObjectSystemAttribute>(false)});
}
// An event handler class: EventAttribute on itself.
template <class T>
TypeInfo EventRow() {
  return TypeRow<T>({MakeMark<EventAttribute>(true)});
}
// An invoke (timer) handler class filed under `id`.
template <class T>
TypeInfo InvokeRow(std::int32_t id) {
  return TypeRow<T>({MakeMark<InvokeAttribute>(true, id)});
}

}  // namespace Velloran
