/*
 * Turns a compile-time family id into an entity type, a view type and a set of operations. A call
 * such as SetText checks the family's row in its requires clause, follows the row index through
 * the view's getters to an element, and hands that element to WidgetText. Switching nodes, adding
 * listeners and finding labels go through the virtuals of SimpleWidgetBase, so one body runs for
 * every family. Enum order, table order and the order of binding rows are tied together by plain
 * indexes, so a change to one must be carried through to the others.
 */
#pragma once
// The simple widget families: the price buttons, value labels and the plain progress bar, each
// one row of kSimpleFamilies (its binding table, the nodes SetViewActive switches, its button,
// its labels with their formats, its filled image), all served by SimpleWidgetSystem.
//
//   ESMoneyBtn* money = view->ESMoneyBtn();
//   ESMoneyBtnSystem::SetText(money, 1234);           // "<sprite name=T_钱> 1.23K"
//   ESMoneyBtnSystem::SetViewActive(money, true);     // "E_MoneyButton" shown
//
// An operation that a family's row does not offer does not compile (SetText of an ESAdBtn).
// A widget whose node is missing still works: its getters log "uiTransform is null." and its
// operations then do nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "framework/entity.h"
#include "framework/type_table.h"
#include "platform/template_lint.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"
#include "ui/widget_text.h"

namespace Velloran {

// The numeric value is the index into kSimpleFamilies, so a new family goes at the same position
// in both. MoneyText, for example, is 18 in each.
enum class SimpleFamilyId : std::uint8_t {
  AdBtn,
  AdCountBtn,
  AdCountGrayBtn,
  AdCurrencyValueBtn,
  AdSkipBtn,
  AdText,
  CanNotUnlockBtn,
  DiscountDoubleText,
  FreeBtn,
  GemBtn,
  GemText,
  GetBtn,
  LevelText,
  MaxBtn,
  MessageAdBtn,
  MoneyAdBtn,
  MoneyBtn,
  MoneyGrayBtn,
  MoneyText,
  MoneyUnlockBtn,
  MoneyUnlockGrayBtn,
  ProgressBar,
  RealCurrencyBtn,
  ResetBtn,
  TimeText,
  // Must stay last: its value is the number of families before it, 25, and it is not a family
  // itself.
  Count_
};
inline constexpr std::size_t kSimpleFamilyCount = static_cast<std::size_t>(SimpleFamilyId::Count_);

// A label of a family: its row and format; `nested` >= 0 when the row is a nested simple widget
// (its SimpleFamilyId) whose first label takes the text.
struct SimpleTextSlot {
  // The same value as kNoRow, which is declared further down; Label compares the two.
  std::int8_t row = -1;
  // None marks a slot without a text operation, even when the family does bind a label.
  WidgetFormat format = WidgetFormat::None;
  // Stays -1 when the row is itself a label, which Label then returns directly.
  std::int8_t nested = -1;
};

// Real rows count from 0, so negative values are free for markers. Both markers must be handled
// before a row is cast to std::size_t.
inline constexpr std::int8_t kNoRow = -1;
inline constexpr std::int8_t kRootNode = -2;  // the widget's own node

// Filled by position in kSimpleFamilies, so reordering these members shifts the values of every
// entry; members left out at the end keep the defaults given here.
struct SimpleFamily {
  // Goes into the binding table and into the text of the std::logic_error thrown for a missing
  // button or label. The rows below it are a view of a static array, not a copy.
  std::string_view name;  // "ESAdBtn"
  std::span<const Engine::BindingRow> rows;
  std::array<std::int8_t, 2> main{kNoRow, kNoRow};  // nodes of SetViewActive (rows, or kRootNode)
  // Set separately from the rows: ESMaxBtn binds a Button in row 0 but leaves this at kNoRow, so
  // it takes no listener.
  std::int8_t button = kNoRow;                      // the button of AddListener
  std::array<SimpleTextSlot, 2> text{};  // SetText (and SetDoubleText) 0; SetMulText, SetOriginText 1
  std::int8_t fill = kNoRow;             // the image of SetFillAmount
};

namespace simple_rows {
using R = Engine::BindingRow;
// Each row gives a name, a node path and an element kind. Families refer to rows by position, so
// inserting one moves the indexes in kSimpleFamilies. Rows 0 and 1 share a path, as one node
// carries both the Button and the Image.
inline constexpr R kAdBtn[] = {{"E_AdButtonButton", "E_AdButton", "Button"},
                               {"E_AdButtonImage", "E_AdButton", "Image"},
                               {"E_AdTextText", "E_AdButton/E_AdText", "Label"}};
inline constexpr R kAdCountBtn[] = {{"E_AdCountButtonButton", "E_AdCountButton", "Button"},
                                    {"E_AdCountButtonImage", "E_AdCountButton", "Image"},
                                    {"E_AdCountTextText", "E_AdCountButton/E_AdCountText", "Label"}};
inline constexpr R kAdCountGrayBtn[] = {
    {"E_AdCountGrayButtonButton", "E_AdCountGrayButton", "Button"},
    {"E_AdCountGrayButtonImage", "E_AdCountGrayButton", "Image"},
    {"E_AdCountGrayTextText", "E_AdCountGrayButton/E_AdCountGrayText", "Label"}};
// Both labels have paths outside the button's node, so main row 0 covers the button and its image
// but not these texts. Rows 2 and 3 are text slots 0 and 1.
inline constexpr R kAdCurrencyValueBtn[] = {
    {"E_AdCurrencyValueButtonButton", "E_AdCurrencyValueButton", "Button"},
    {"E_AdCurrencyValueButtonImage", "E_AdCurrencyValueButton", "Image"},
    {"E_AdRewardValueText", "E_AdRewardValue", "Label"},
    {"E_AdMulValueText", "MulBg/E_AdMulValue", "Label"}};
inline constexpr R kAdSkipBtn[] = {{"E_AdSkipBtnButton", "E_AdSkipBtn", "Button"},
                                   {"E_AdSkipBtnImage", "E_AdSkipBtn", "Image"},
                                   {"E_AdSkipDescText", "E_AdSkipBtn/E_AdSkipDesc", "Label"}};
inline constexpr R kAdText[] = {{"E_AdTextText", "E_AdText", "Label"}};
inline constexpr R kCanNotUnlockBtn[] = {{"E_CanNotUnlockButtonButton", "E_CanNotUnlockButton", "Button"},
                                         {"E_CanNotUnlockButtonImage", "E_CanNotUnlockButton", "Image"}};
// The two labels are siblings with no shared parent row, which is why this family's main node is
// kRootNode: switching the root switches both.
inline constexpr R kDiscountDoubleText[] = {{"E_DoubleTextText", "E_DoubleText", "Label"},
                                            {"E_OriginTextText", "E_OriginText", "Label"}};
inline constexpr R kFreeBtn[] = {{"E_FreeButtonButton", "E_FreeButton", "Button"},
                                 {"E_FreeButtonImage", "E_FreeButton", "Image"},
                                 {"E_FreeTextText", "E_FreeButton/E_FreeText", "Label"}};
inline constexpr R kGemBtn[] = {{"E_GemButtonButton", "E_GemButton", "Button"},
                                {"E_GemButtonImage", "E_GemButton", "Image"},
                                {"E_GemValueText", "E_GemButton/E_GemValue", "Label"}};
// Row 0 is both the main node and the text slot, so NodeAt reaches the node through its Label.
inline constexpr R kGemText[] = {{"E_GemValueTextText", "E_GemValueText", "Label"}};
inline constexpr R kGetBtn[] = {{"E_GetButtonButton", "E_GetButton", "Button"},
                                {"E_GetButtonImage", "E_GetButton", "Image"},
                                {"E_GetTextText", "E_GetButton/E_GetText", "Label"}};
inline constexpr R kLevelText[] = {{"E_LevelTextText", "E_LevelText", "Label"}};
inline constexpr R kMaxBtn[] = {{"E_MaxButtonButton", "E_MaxButton", "Button"},
                                {"E_MaxButtonImage", "E_MaxButton", "Image"},
                                {"E_MaxTextText", "E_MaxButton/E_MaxText", "Label"}};
// Shared by ESMessageAdBtn and ESMoneyAdBtn, so an edit here changes both. Their text slot is row
// 2; the label in row 3 has no slot.
inline constexpr R kAdRewardBtn[] = {{"E_AdButtonButton", "E_AdButton", "Button"},
                                     {"E_AdButtonImage", "E_AdButton", "Image"},
                                     {"E_AdRewardValueText", "E_AdButton/E_AdRewardValue", "Label"},
                                     {"E_AdTextText", "E_AdButton/E_AdText", "Label"}};
inline constexpr R kMoneyBtn[] = {{"E_MoneyButtonButton", "E_MoneyButton", "Button"},
                                  {"E_MoneyButtonImage", "E_MoneyButton", "Image"},
                                  {"E_MoneyValueText", "E_MoneyButton/E_MoneyValue", "Label"}};
inline constexpr R kMoneyGrayBtn[] = {
    {"E_MoneyGrayButtonButton", "E_MoneyGrayButton", "Button"},
    {"E_MoneyGrayButtonImage", "E_MoneyGrayButton", "Image"},
    {"E_MoneyGrayValueText", "E_MoneyGrayButton/E_MoneyGrayValue", "Label"}};
inline constexpr R kMoneyText[] = {{"E_MoneyValueTextText", "E_MoneyValueText", "Label"}};
// Row 2 is a nested widget rather than an element. Its text slot therefore also stores the family
// number of ESMoneyText, which must agree with the kind written here.
inline constexpr R kMoneyUnlockBtn[] = {{"E_MoneyUnlockButtonButton", "E_MoneyUnlockButton", "Button"},
                                        {"E_MoneyUnlockButtonImage", "E_MoneyUnlockButton", "Image"},
                                        {"ESMoneyText", "E_MoneyUnlockButton/ES_MoneyText", "ESMoneyText"}};
inline constexpr R kMoneyUnlockGrayBtn[] = {
    {"E_MoneyUnlockGrayButtonButton", "E_MoneyUnlockGrayButton", "Button"},
    {"E_MoneyUnlockGrayButtonImage", "E_MoneyUnlockGrayButton", "Image"},
    {"ESMoneyText", "E_MoneyUnlockGrayButton/ES_MoneyText", "ESMoneyText"}};
// Row 0 is the filled image; both rows are main nodes, so the bar and its background are switched
// together.
inline constexpr R kProgressBar[] = {{"E_ProgressImage", "E_Progress", "Image"},
                                     {"E_ProgressBgImage", "E_ProgressBg", "Image"}};
inline constexpr R kRealCurrencyBtn[] = {
    {"E_RealCurrencyButtonButton", "E_RealCurrencyButton", "Button"},
    {"E_RealCurrencyButtonImage", "E_RealCurrencyButton", "Image"},
    {"E_RealCurrencyTextText", "E_RealCurrencyButton/E_RealCurrencyText", "Label"}};
inline constexpr R kResetBtn[] = {{"E_RestButtonButton", "E_RestButton", "Button"},
                                  {"E_RestButtonImage", "E_RestButton", "Image"},
                                  {"E_ResetTextText", "E_RestButton/E_ResetText", "Label"}};
inline constexpr R kTimeText[] = {{"E_TimeTextText", "E_TimeText", "Label"}};
}  // namespace simple_rows

namespace simple_detail {
using F = WidgetFormat;
// The narrowing holds while ids stay below 128, and a valid id is never negative, so it cannot be
// mistaken for "not nested".
constexpr std::int8_t Id(SimpleFamilyId f) {
  return static_cast<std::int8_t>(f);
}
// Main(0) gives {0, -1} and Main(0, 1) gives {0, 1}; the unused entry is skipped by SetViewActive.
constexpr std::array<std::int8_t, 2> Main(std::int8_t a, std::int8_t b = kNoRow) {
  return {a, b};
}
// A slot left out has row -1 and format None, so Text({2, F::Count}) describes row 2 as slot 0 and
// leaves slot 1 empty.
constexpr std::array<SimpleTextSlot, 2> Text(SimpleTextSlot a, SimpleTextSlot b = {}) {
  return {a, b};
}
// For families without a node to switch: ESAdText, ESLevelText and ESRealCurrencyBtn.
constexpr std::array<std::int8_t, 2> kNoMain{kNoRow, kNoRow};
}  // namespace simple_detail

// The 25 families, in SimpleFamilyId order.
inline constexpr std::array<SimpleFamily, kSimpleFamilyCount> kSimpleFamilies = [] {
  using namespace simple_rows;
  using namespace simple_detail;
  const SimpleTextSlot none{};
  // Stored as the nested id of the two unlock buttons, whose price label lives inside an
  // ESMoneyText.
  const std::int8_t money = Id(SimpleFamilyId::MoneyText);
  // Entries match the enum by position alone. One too many fails to compile, but one too few
  // leaves an empty family at the end. Read an entry as name, rows, main nodes, button row, text
  // slots and fill row; ESProgressBar is the one that sets the last.
  return std::array<SimpleFamily, kSimpleFamilyCount>{{
      {"ESAdBtn", kAdBtn, Main(0), 0, Text(none)},
      {"ESAdCountBtn", kAdCountBtn, Main(0), 0, Text({2, F::Count})},
      {"ESAdCountGrayBtn", kAdCountGrayBtn, Main(0), kNoRow, Text({2, F::Count})},
      {"ESAdCurrencyValueBtn", kAdCurrencyValueBtn, Main(0), kNoRow,
       Text({2, F::AdMoney}, {3, F::Multiplier})},
      {"ESAdSkipBtn", kAdSkipBtn, Main(0), 0, Text(none)},
      {"ESAdText", kAdText, kNoMain, kNoRow, Text(none)},
      {"ESCanNotUnlockBtn", kCanNotUnlockBtn, Main(0), kNoRow, Text(none)},
      {"ESDiscountDoubleText", kDiscountDoubleText, Main(kRootNode), kNoRow,
       Text({0, F::Integer}, {1, F::Integer})},
      {"ESFreeBtn", kFreeBtn, Main(0), 0, Text(none)},
      {"ESGemBtn", kGemBtn, Main(0), 0, Text({2, F::Gem})},
      {"ESGemText", kGemText, Main(0), kNoRow, Text({0, F::Gem})},
      {"ESGetBtn", kGetBtn, Main(0), 0, Text(none)},
      {"ESLevelText", kLevelText, kNoMain, kNoRow, Text({0, F::Level})},
      {"ESMaxBtn", kMaxBtn, Main(0), kNoRow, Text(none)},
      {"ESMessageAdBtn", kAdRewardBtn, Main(0), kNoRow, Text({2, F::Money})},
      {"ESMoneyAdBtn", kAdRewardBtn, Main(0), kNoRow, Text({2, F::Money})},
      {"ESMoneyBtn", kMoneyBtn, Main(0), 0, Text({2, F::Money})},
      {"ESMoneyGrayBtn", kMoneyGrayBtn, Main(0), kNoRow, Text({2, F::Money})},
      {"ESMoneyText", kMoneyText, Main(0), kNoRow, Text({0, F::Money})},
      {"ESMoneyUnlockBtn", kMoneyUnlockBtn, Main(0), 0, Text({2, F::Money, money})},
      {"ESMoneyUnlockGrayBtn", kMoneyUnlockGrayBtn, Main(0), kNoRow, Text({2, F::Money, money})},
      {"ESProgressBar", kProgressBar, Main(0, 1), kNoRow, Text(none), 0},
      {"ESRealCurrencyBtn", kRealCurrencyBtn, kNoMain, 0, Text({2, F::Price})},
      {"ESResetBtn", kResetBtn, Main(0), 0, Text(none)},
      {"ESTimeText", kTimeText, Main(kRootNode), kNoRow, Text({0, F::Time})},
  }};
}();

// Valid for ids below Count_. Evaluated at compile time, as in the requires clauses, an id out of
// range is a compile error; at run time the index is not checked.
constexpr const SimpleFamily& FamilyOf(SimpleFamilyId f) {
  return kSimpleFamilies[static_cast<std::size_t>(f)];
}

// Declared early because SimpleWidgetBase returns a pointer to it before the class is defined.
class SimpleWidgetView;

// Base of every simple widget entity.
class SimpleWidgetBase : public Entity {
 public:
  // Lets code that holds only a base pointer read the row of the actual family.
  virtual const SimpleFamily& Family() const = 0;
  // The shared bodies dereference the result without a test, so the view component must be
  // attached before an operation is called.
  virtual SimpleWidgetView* BaseView() const = 0;
};

// The view component of a simple family: its row's binding table.
class SimpleWidgetView : public ViewComponent {
 public:
  // The node of row `row` (kRootNode: uiTransform) through its element getter; null when absent.
  Engine::SceneObject* NodeAt(std::int8_t row);
  // The row is an index into this family's binding table, so a kNoRow has to be ruled out before
  // the call. SimpleWidgetSystem tests the returned pointer, as the element may be absent.
  Engine::Button* ButtonAt(std::size_t row) { return Element<Engine::Button>(row); }
  Engine::Image* ImageAt(std::size_t row) { return Element<Engine::Image>(row); }
  Engine::Label* LabelAt(std::size_t row) { return Element<Engine::Label>(row); }
  // W must be known at compile time; a family number known only at run time goes through the table
  // of makers in the source file.
  template <class W>
  W* WidgetAt(std::size_t row) {
    return Widget<W>(row);
  }

 protected:
  // Protected, so a view is built through a SimpleWidgetViewOf, which supplies the rows that
  // belong to its id.
  explicit SimpleWidgetView(std::span<const Engine::BindingRow> rows) : ViewComponent(rows) {}
};

// Adds no behaviour, but gives each family its own component type, which is what GetComponent uses
// to tell them apart.
template <SimpleFamilyId F>
class SimpleWidgetViewOf final : public SimpleWidgetView {
 public:
  // Needs no arguments, as F alone finds the rows.
  SimpleWidgetViewOf() : SimpleWidgetView(FamilyOf(F).rows) {}
};

// Binds an id to its entity and view types. Because the id is part of the type, a requires clause
// can look up the family's row before a call is accepted.
template <SimpleFamilyId F>
class SimpleWidget final : public SimpleWidgetBase {
 public:
  using ViewComponentType = SimpleWidgetViewOf<F>;
  static constexpr SimpleFamilyId kId = F;
  const SimpleFamily& Family() const override { return FamilyOf(F); }
  ViewComponentType* View() const { return GetComponent<ViewComponentType>(); }
  // Passes on the typed view as its base class; a null view stays null.
  SimpleWidgetView* BaseView() const override { return View(); }
};

namespace simple_detail {
// Looks at the first entry only, so a family with a single main node must put it there. kRootNode
// is -2 and counts as a node.
constexpr bool HasMain(SimpleFamilyId f) {
  return FamilyOf(f).main[0] != kNoRow;
}
constexpr bool HasButton(SimpleFamilyId f) {
  return FamilyOf(f).button != kNoRow;
}
// Tells whether the slot's format is one of those listed, which decides the SetText overload a
// family gets.
constexpr bool TextIs(SimpleFamilyId f, int slot, WidgetFormat a, WidgetFormat b = WidgetFormat::None,
                      WidgetFormat c = WidgetFormat::None) {
  const WidgetFormat x = FamilyOf(f).text[static_cast<std::size_t>(slot)].format;
  // The None test is needed because b and c default to None: without it, a family with an empty
  // slot, such as ESAdBtn, would match every list shorter than three.
  return x != WidgetFormat::None && (x == a || x == b || x == c);
}
}  // namespace simple_detail

// The one implementation of the simple families' operations. Each template offers the operation
// only to the families whose row has it, and forwards to the row-driven body.
class SimpleWidgetSystem {
 public:
  // Shows or hides the family's main node(s); each is written only when it differs.
  template <SimpleFamilyId F>
  requires(simple_detail::HasMain(F)) static void SetViewActive(SimpleWidget<F>* self, bool active) {
    // The cast selects the non-template overload below. Without it the template is the better
    // match and would call itself without end.
    SetViewActive(static_cast<SimpleWidgetBase*>(self), active);
  }
  // Adds a click listener to the main button; listeners accumulate.
  template <SimpleFamilyId F>
  requires(simple_detail::HasButton(F)) static void AddListener(SimpleWidget<F>* self,
                                                                std::function<void()> action) {
    // Cast for the same reason as in SetViewActive; the listener was taken by value, so it can be
    // moved on.
    AddListener(static_cast<SimpleWidgetBase*>(self), std::move(action));
  }
  // Money, gem or ad-money format.
  template <SimpleFamilyId F>
  requires(simple_detail::TextIs(F, 0, WidgetFormat::Money, WidgetFormat::Gem,
                                 WidgetFormat::AdMoney)) static void SetText(SimpleWidget<F>* self,
                                                                             double value) {
    // The format comes from the table, so ESGemBtn and ESMoneyBtn share this body yet get
    // different text. With a nested label the outer family's format is used. Label may return
    // null, which is passed on as it is.
    WidgetText::Amount(Label(self, 0), FamilyOf(F).text[0].format, value);
  }
  // "{0}/{1}", behind the ad tag while ads are enabled.
  template <SimpleFamilyId F>
  requires(simple_detail::TextIs(F, 0, WidgetFormat::Count)) static void SetText(SimpleWidget<F>* self,
                                                                                 int count, int total) {
    WidgetText::Count(Label(self, 0), count, total);
  }
  // The constraint, not the argument, separates this from the amount overload: an int given to an
  // ESLevelText lands here, while for an ESMoneyBtn it is converted to double.
  template <SimpleFamilyId F>
  requires(simple_detail::TextIs(F, 0, WidgetFormat::Level)) static void SetText(SimpleWidget<F>* self,
                                                                                 int level) {
    WidgetText::Level(Label(self, 0), level);
  }
  // Only ESRealCurrencyBtn has this format; a double argument is narrowed to float at the call.
  template <SimpleFamilyId F>
  requires(simple_detail::TextIs(F, 0, WidgetFormat::Price)) static void SetText(SimpleWidget<F>* self,
                                                                                 float price) {
    WidgetText::Price(Label(self, 0), price);
  }
  // Only ESTimeText has this format; the layout is chosen by the caller on each call, not by the
  // table.
  template <SimpleFamilyId F>
  requires(simple_detail::TextIs(F, 0, WidgetFormat::Time)) static void SetText(SimpleWidget<F>* self,
                                                                                ETimeFormatType type,
                                                                                double seconds) {
    WidgetText::Time(Label(self, 0), type, seconds);
  }
  // Works on slot 1, which for ESAdCurrencyValueBtn is row 3; SetText fills slot 0 of the same
  // widget, and neither touches the other's label.
  template <SimpleFamilyId F>
  requires(simple_detail::TextIs(F, 1,
                                 WidgetFormat::Multiplier)) static void SetMulText(SimpleWidget<F>* self,
                                                                                   int value) {
    WidgetText::Multiplier(Label(self, 1), value);
  }
  // Slot 0 of ESDiscountDoubleText, the E_DoubleText label; the second number is set separately by
  // SetOriginText.
  template <SimpleFamilyId F>
  requires(simple_detail::TextIs(F, 0,
                                 WidgetFormat::Integer)) static void SetDoubleText(SimpleWidget<F>* self,
                                                                                   int value) {
    WidgetText::Integer(Label(self, 0), value);
  }
  // Slot 1, the E_OriginText label. The same format as slot 0, so the slot number is all that
  // tells the two setters apart.
  template <SimpleFamilyId F>
  requires(simple_detail::TextIs(F, 1,
                                 WidgetFormat::Integer)) static void SetOriginText(SimpleWidget<F>* self,
                                                                                   int value) {
    WidgetText::Integer(Label(self, 1), value);
  }
  // Fill amount (0 to 1) of the filled image.
  template <SimpleFamilyId F>
  requires(FamilyOf(F).fill != kNoRow) static void SetFillAmount(SimpleWidget<F>* self, float amount) {
    // The amount is passed on without clamping, so the caller keeps it in range. A missing image
    // is skipped.
    if (Engine::Image* image = self->View()->ImageAt(static_cast<std::size_t>(FamilyOf(F).fill)))
      image->SetFillAmount(amount);
  }

  // The row-driven bodies.
  static void SetViewActive(SimpleWidgetBase* self, bool active);
  // Throws std::logic_error when the family has no button row; when the row exists but its element
  // is absent, the action is dropped silently.
  static void AddListener(SimpleWidgetBase* self, std::function<void()> action);
  // Removes every click listener of the main button (a click under way still reaches them all).
  static void RemoveAllListeners(SimpleWidgetBase* self);
  // The label of text slot `slot` (through a nested widget where the row is one); null when absent.
  static Engine::Label* Label(SimpleWidgetBase* self, int slot);
};

// The binding tables of the 25 families, for the kit's table.
std::span<const Engine::ViewBindings> SimpleFamilyBindings();
// The catalogue rows of the 25 view components' systems, in table order.
void AppendSimpleWidgetTypes(TypeTable& types);

// The system aliases all name one class, so ESMoneyBtnSystem and ESGemBtnSystem are the same type,
// and the widget argument alone decides what a call does.
#define VELLORAN_SIMPLE_FAMILY(N)                                     \
  using ES##N = SimpleWidget<SimpleFamilyId::N>;                      \
  using ES##N##ViewComponent = SimpleWidgetViewOf<SimpleFamilyId::N>; \
  using ES##N##System = SimpleWidgetSystem;
// Each name must be an enumerator of SimpleFamilyId. A new family needs its enumerator, its
// binding rows, its entry in kSimpleFamilies and a line here.
VELLORAN_SIMPLE_FAMILY(AdBtn)
VELLORAN_SIMPLE_FAMILY(AdCountBtn)
VELLORAN_SIMPLE_FAMILY(AdCountGrayBtn)
VELLORAN_SIMPLE_FAMILY(AdCurrencyValueBtn)
VELLORAN_SIMPLE_FAMILY(AdSkipBtn)
VELLORAN_SIMPLE_FAMILY(AdText)
VELLORAN_SIMPLE_FAMILY(CanNotUnlockBtn)
VELLORAN_SIMPLE_FAMILY(DiscountDoubleText)
VELLORAN_SIMPLE_FAMILY(FreeBtn)
VELLORAN_SIMPLE_FAMILY(GemBtn)
VELLORAN_SIMPLE_FAMILY(GemText)
VELLORAN_SIMPLE_FAMILY(GetBtn)
VELLORAN_SIMPLE_FAMILY(LevelText)
VELLORAN_SIMPLE_FAMILY(MaxBtn)
VELLORAN_SIMPLE_FAMILY(MessageAdBtn)
VELLORAN_SIMPLE_FAMILY(MoneyAdBtn)
VELLORAN_SIMPLE_FAMILY(MoneyBtn)
VELLORAN_SIMPLE_FAMILY(MoneyGrayBtn)
VELLORAN_SIMPLE_FAMILY(MoneyText)
VELLORAN_SIMPLE_FAMILY(MoneyUnlockBtn)
VELLORAN_SIMPLE_FAMILY(MoneyUnlockGrayBtn)
VELLORAN_SIMPLE_FAMILY(ProgressBar)
VELLORAN_SIMPLE_FAMILY(RealCurrencyBtn)
VELLORAN_SIMPLE_FAMILY(ResetBtn)
VELLORAN_SIMPLE_FAMILY(TimeText)
#undef VELLORAN_SIMPLE_FAMILY

}  // namespace Velloran
