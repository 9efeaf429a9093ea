/*
 * Joins the binding tables of the simple families with those of the families that have behaviour,
 * then derives one template entry per family from the joined list. Each list is built on the first
 * call to its function and is static, so the spans handed out stay valid after the call. Both keep
 * the same order, so index i means the same family in either.
 */
#include "ui/widget_kit.h"

#include <vector>

#include "ui/es_close_btn2.h"
#include "ui/es_close_widgets.h"
#include "ui/es_kit_buttons.h"
#include "ui/es_progress_bar_with_item.h"
#include "ui/es_reward_item1.h"
#include "ui/es_star_bar.h"
#include "ui/es_time_img.h"
#include "ui/es_toggle_group.h"
#include "ui/simple_widgets.h"

namespace Velloran {
namespace {

// The families with behaviour of their own.
constexpr Engine::ViewBindings kBehaviourFamilies[] = {
    BindingsOf<ESBlackBGCloseViewComponent>("ESBlackBGClose"),
    BindingsOf<ESCloseBtn1ViewComponent>("ESCloseBtn1"),
    BindingsOf<ESCloseBtn2ViewComponent>("ESCloseBtn2"),
    BindingsOf<ESNoThanksBtnViewComponent>("ESNoThanksBtn"),
    BindingsOf<ESMessageNoThanksBtnViewComponent>("ESMessageNoThanksBtn"),
    kAdCountBtn1Bindings,
    kGemGrayBtnBindings,
    BindingsOf<ESToggleGroupViewComponent>("ESToggleGroup"),
    BindingsOf<ESStarBarViewComponent>("ESStarBar"),
    BindingsOf<ESProgressBarWithItemViewComponent>("ESProgressBarWithItem"),
    BindingsOf<ESRewardItem1ViewComponent>("ESRewardItem1"),
    BindingsOf<ESTimeImgViewComponent>("ESTimeImg"),
};

}  // namespace

std::span<const Engine::ViewBindings> WidgetKitTables() {
  static const std::vector<Engine::ViewBindings> all = [] {
    std::vector<Engine::ViewBindings> v(SimpleFamilyBindings().begin(), SimpleFamilyBindings().end());
    v.insert(v.end(), std::begin(kBehaviourFamilies), std::end(kBehaviourFamilies));
    return v;
  }();
  return all;
}

std::span<const Engine::TemplateView> WidgetKitTemplates() {
  static const std::vector<Engine::TemplateView> all = [] {
    // Static because the entries may keep views into these strings, which a local vector would
    // destroy when the lambda returns.
    static std::vector<std::string> keys;  // "ES_" and the family name without "ES"
    const std::span<const Engine::ViewBindings> families = WidgetKitTables();
    keys.reserve(families.size());
    // "ESCloseBtn2" becomes "ES_CloseBtn2". A name shorter than two characters would make substr
    // throw.
    for (const Engine::ViewBindings& f : families) keys.push_back("ES_" + std::string(f.name.substr(2)));
    std::vector<Engine::TemplateView> v;
    // Runs only once all keys are in place: a vector that grows moves its strings, and views of
    // short ones would then dangle.
    for (std::size_t i = 0; i < families.size(); ++i) v.push_back({keys[i], families[i].name});
    return v;
  }();
  return all;
}

}  // namespace Velloran
