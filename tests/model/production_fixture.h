/*
 * Sets up a game scene with the five components the production tests work on, and gives short
 * lookups from ids to worlds, lines and producers. The tables are filled first, then edited by a
 * derived fixture. Recorders registered as event rows append to one shared log, which is emptied
 * around each test so that tests don't see each other's events.
 */
#pragma once
// The production model's test fixture over the small kitchen of
// production_tables.h.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event_system.h"
#include "model/chef.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/model_events.h"
#include "model/model_services.h"
#include "model/numerical_calculation_component.h"
#include "model/offline_revenue_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "model/production_line.h"
#include "model/world.h"
#include "model/wrap_level_component.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_star_component.h"
#include "model/production_tables.h"
#include "support/game_fixture.h"

namespace testsupport {

// One log of event names across event types, in the order they arrive.
inline std::vector<std::string>& EventOrder() {
  // A static local of an inline function is one object across all translation units, so every
  // recorder and test sees the same log.
  static std::vector<std::string> order;
  return order;
}

template <class E>
class OrderRecorder final : public Velloran::AEvent<E> {
 public:
  // Held per event type E, so registering a second name for the same E replaces the first.
  static inline const char* name = "";

 protected:
  ET::ETTask Run(Velloran::EntityScene*, E) override {
    EventOrder().push_back(name);
    return ET::ETTask::FromCompleted();
  }
};

class ProductionFixture : public GameFixture {
 protected:
  // The kitchen is loaded before EditTables, so a derived fixture finds its rows in place.
  void ConfigureTables(FixtureTables& t) override {
    ConfigureProductionTables(t);
    EditTables(t);
  }
  // Further edits by a derived fixture.
  virtual void EditTables(FixtureTables&) {}

  void SetUp() override {
    GameFixture::SetUp();
    // Emptied after the base set-up but before the components are added, so events raised by
    // adding them stay in the log.
    EventOrder().clear();
    Velloran::ModelServices::Reset();
    wallet = Scene()->AddComponent<Velloran::PlayerInfoComponent>();
    stats = Scene()->AddComponent<Velloran::GameStatsComponent>();
    numerical = Scene()->AddComponent<Velloran::NumericalCalculationComponent>();
    offline = Scene()->AddComponent<Velloran::OfflineRevenueComponent>();
    worlds = Scene()->AddComponent<Velloran::WorldComponent>();
  }
  void TearDown() override {
    Velloran::ModelServices::Reset();
    GameFixture::TearDown();
    EventOrder().clear();
  }

  template <class E>
  static void RecordOrder(Velloran::TypeTable& t, const char* name) {
    // Only the pointer is kept, so the text must outlive the events; a string literal does.
    OrderRecorder<E>::name = name;
    t.push_back(Velloran::EventRow<OrderRecorder<E>>());
  }

  Velloran::World* World1() const { return Velloran::WorldComponentSystem::GetChild(worlds, 1); }
  Velloran::World* World2() const { return Velloran::WorldComponentSystem::GetChild(worlds, 2); }
  Velloran::ProductionLineComponent* Lines(Velloran::World* w = nullptr) const {
    return Velloran::WorldSystem::GetProductionLineComponent(w ? w : World1());
  }
  Velloran::ProductionLine* Line(std::int32_t id) const {
    for (auto* w : {World1(), World2()})
      if (auto* l = Velloran::ProductionLineComponentSystem::GetChild(Lines(w), id)) return l;
    return nullptr;
  }
  Velloran::Producer* ProducerOf(std::int32_t id) const {
    // The kitchen's three line ids are fixed here; producers on a line added through EditTables
    // are not found.
    for (std::int32_t line : {10, 11, 20})
      if (auto* p = Velloran::ProductionLineSystem::GetChild(Line(line), id)) return p;
    return nullptr;
  }
  Velloran::CuttingBoardComponent* Boards() const { return Velloran::WorldSystem::GetCuttingBoardComponent(World1()); }
  void SetMoney(double v) { Velloran::PlayerInfoComponentSystem::SetMoney(wallet, v); }
  void SetGem(std::int32_t v) { Velloran::PlayerInfoComponentSystem::SetGem(wallet, v); }
  // Unlocks line 10 with producers 100 and 101 (72 money).
  // Line 10 with its producers, 1000 - 72 money left. Completing a line buys the next one when
  // the player can pay (the line views' chain): the money comes after, line 11 stays locked.
  void UnlockFirstLine() {
    const double price = Velloran::ProducerSystem::GetUnlockCost(ProducerOf(101)).moneyValue;
    SetMoney(price);
    Velloran::ProductionLineComponentSystem::UnlockFirstChild(Lines());
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(Velloran::ProductionLineSystem::UnlockChild(Line(10), 101));
    SetMoney(1000 - price);
  }

  Velloran::PlayerInfoComponent* wallet = nullptr;
  Velloran::GameStatsComponent* stats = nullptr;
  Velloran::NumericalCalculationComponent* numerical = nullptr;
  Velloran::OfflineRevenueComponent* offline = nullptr;
  Velloran::WorldComponent* worlds = nullptr;

};

}  // namespace testsupport
