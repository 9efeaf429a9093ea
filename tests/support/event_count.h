#pragma once
// Counts an event's publications in a whole game: a handler appended to the game's catalogue
// (so it runs after the game's own handlers of the event).
#include "app/core/catalogue.h"
#include "framework/event_system.h"
#include "framework/type_table.h"

namespace testsupport {

template <class E>
class EventCount final : public Velloran::AEvent<E> {
 public:
  // Publications seen since the count was last set to 0.
  static int& Count() {
    static int n = 0;
    return n;
  }

 protected:
  ET::ETTask Run(Velloran::EntityScene*, E) override {
    ++Count();
    return ET::ETTask::FromCompleted();
  }
};

// The game's catalogue with a counter for each of the events E; give it to CodeLoader::SetTypeTable
// before the game's first frame. Every count starts at 0.
template <class... E>
Velloran::TypeTable CatalogueCounting() {
  Velloran::TypeTable t = Velloran::GameCatalogue();
  ((EventCount<E>::Count() = 0), ...);
  (t.push_back(Velloran::EventRow<EventCount<E>>()), ...);
  return t;
}

}  // namespace testsupport
