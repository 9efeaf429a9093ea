// The widget kit in the running game, on the shipped templates: SetText of a simple family (the
// money button over amounts from 0.5 to 1.8e308) beside writing the same text the plain way
// (RichTextHelper::GetMoneyFormat of ToUnit, assigned to the label: the baseline), and a behaviour
// family's refresh (ESAdCountBtn1.Refresh with ads removed, switching between two counts);
// allocations per call once warm.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>

#include "bench_game.h"
#include "bench_support.h"
#include "framework/asset_container.h"
#include "framework/root.h"
#include "monetisation/ad_component.h"
#include "platform/scene.h"
#include "ui/es_kit_buttons.h"
#include "ui/number_unit_conversion.h"
#include "ui/rich_text_helper.h"
#include "ui/simple_widgets.h"

namespace {

using namespace Velloran;

constexpr double kAmounts[] = {0.5,     999,    1234,    12345,  123456,
                               1234567, 4.56e9, 7.89e15, 1.5e33, std::numeric_limits<double>::max()};
constexpr int kAmountCount = sizeof kAmounts / sizeof kAmounts[0];

// A widget of family W bound to a fresh instance of its shipped template under NormalRoot.
template <class W>
W* Bound(const char* key) {
  Engine::SceneObject* layer = Engine::SceneGraph::Instance().Find("Launcher/UIRoot/NormalRoot", true);
  bench::Require(layer != nullptr, "widget_kit", "no NormalRoot");
  Engine::SceneObject* node = AssetContainerComponentSystem::Instantiate(
      Root::RootScene()->GetComponent<AssetContainerComponent>(), key, layer);
  W* widget = Root::RootScene()->AddChild<W>();
  widget->template AddComponent<typename W::ViewComponentType, Engine::SceneObjectRef>(node->Ref());
  return widget;
}

// Runs `op` with a counter from 0 once per iteration after 1000 warm-up calls; allocs/op.
template <class Op>
void Measure(benchmark::State& state, bench::BenchGameApp& game, Op op) {
  for (int w = 0; w < 1000; ++w) op(w);
  int i = 0;
  const bench::AllocationWindow allocations;
  for (auto _ : state) op(i++);
  state.counters["allocs/op"] = allocations.Per(state.iterations());
  game.RequireNoErrors("widget_kit");
}

void BM_Baseline_MoneyTextThePlainWay(benchmark::State& state) {
  bench::BenchGameApp game{"widget_kit"};
  ESMoneyBtn* button = Bound<ESMoneyBtn>("ES_MoneyBtn");
  Engine::Label* label = button->View()->LabelAt(2);
  Measure(state, game, [label](int i) {
    label->text =
        RichTextHelper::GetMoneyFormat(NumberUnitConversion::ToUnit(kAmounts[i % kAmountCount], 1000, 3));
    benchmark::DoNotOptimize(label->text.data());
  });
}

void BM_SimpleFamilySetText_MoneyBtn(benchmark::State& state) {
  bench::BenchGameApp game{"widget_kit"};
  ESMoneyBtn* button = Bound<ESMoneyBtn>("ES_MoneyBtn");
  bench::CheckOnce("SetText", [&] {
    ESMoneyBtnSystem::SetText(button, 1234);
    bench::Require(button->View()->LabelAt(2)->text == "<sprite name=T_钱> 1.23K", "widget_kit",
                   "1234 is not 1.23K");
    return 0;
  });
  Measure(state, game, [button](int i) { ESMoneyBtnSystem::SetText(button, kAmounts[i % kAmountCount]); });
}

void BM_BehaviourFamilyRefresh_AdCountBtn1(benchmark::State& state) {
  bench::BenchGameApp game{"widget_kit"};
  ESAdCountBtn1* button = Bound<ESAdCountBtn1>("ES_AdCountBtn1");
  AdComponentSystem::RemoveAllAds(AdComponentSystem::Get());
  bench::CheckOnce("Refresh", [&] {
    ESAdCountBtn1System::Refresh(button, 3);
    bench::Require(button->View()->E_AdCountTextText()->text == "3", "widget_kit",
                   "Refresh(3) does not show 3");
    return 0;
  });
  Measure(state, game, [button](int i) { ESAdCountBtn1System::Refresh(button, 3 + (i & 1)); });
}

BENCHMARK(BM_Baseline_MoneyTextThePlainWay);
BENCHMARK(BM_SimpleFamilySetText_MoneyBtn);
BENCHMARK(BM_BehaviourFamilyRefresh_AdCountBtn1);

}  // namespace
