#pragma once
#include "framework/game_var_settings.h"
// Shared pieces of the offer tests: a producer with an id and a level, and
// the save round trip of a record.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/event_system.h"
#include "framework/root.h"
#include "model/config_id_component.h"
#include "model/model_events.h"
#include "model/producer.h"
#include "model/wrap_level_component.h"
#include "save/save_codec.h"

namespace offertest {

// A placement name as the game builds it with the current short name (tests
// in one binary may leave one set).
inline std::string Placement(const std::string& suffix) {
  const Velloran::GameVarSettings* s = Velloran::GameVarSettings::Instance();
  return (s ? s->StoredName() : std::string()) + suffix;
}

// A producer as the feature handlers read it: its ConfigIdComponent and level.
inline Velloran::Producer* MakeProducer(std::int32_t id, std::int32_t level) {
  auto* producer = Velloran::Root::RootScene()->AddChild<Velloran::Producer>();
  producer->AddComponent<Velloran::ConfigIdComponent, std::int32_t>(id);
  producer->AddComponent<Velloran::WrapLevelComponent>()->level = level;
  return producer;
}

inline void PublishLevelUp(Velloran::Producer* producer) {
  Velloran::EntityEventSystem::Instance()->Publish(Velloran::Root::RootScene(),
                                                   Velloran::ProducerLevelUpEvent{producer});
}

inline void PublishMidnight() {
  Velloran::EntityEventSystem::Instance()->Publish(Velloran::Root::RootScene(), Velloran::DailyMidnightCycleEvent{});
}

// The record as a restart reads it back: encoded, then decoded.
template <class R>
std::shared_ptr<R> RoundTrip(const std::shared_ptr<R>& record) {
  const std::vector<std::uint8_t> bytes = Velloran::EncodeSaveRecord(record);
  return Velloran::DecodeSaveRecord<R>(bytes);
}

}  // namespace offertest
