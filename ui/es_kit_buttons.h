#pragma once
// The two price buttons with behaviour of their own, on the simple families' machinery (their
// rows are not in kSimpleFamilies, their SetViewActive, AddListener and SetText are the same
// row-driven bodies):
//   ESGemGrayBtn   the gray gem twin; its RegisterUIEvent makes a click open the store window
//                  (not awaited), bound only where the owner calls it
//   ESAdCountBtn1  the rewarded-ad button with a count: Refresh(times)
#include <functional>

#include "ui/simple_widgets.h"

namespace Velloran {

namespace kit_rows {
inline constexpr Engine::BindingRow kGemGrayBtn[] = {
    {"E_GemGrayButtonButton", "E_GemGrayButton", "Button"},
    {"E_GemGrayButtonImage", "E_GemGrayButton", "Image"},
    {"E_GemGrayValueText", "E_GemGrayButton/E_GemGrayValue", "Label"}};
inline constexpr Engine::BindingRow kAdCountBtn1[] = {
    {"E_AdCountButtonButton", "E_AdCountButton", "Button"},
    {"E_AdCountButtonImage", "E_AdCountButton", "Image"},
    {"E_AdCountTextText", "E_AdCountButton/E_AdCountText", "Label"},
    {"E_AdImgImage", "E_AdCountButton/E_AdImg", "Image"}};
}  // namespace kit_rows

inline constexpr SimpleFamily kGemGrayBtnFamily{
    "ESGemGrayBtn", kit_rows::kGemGrayBtn, {0, kNoRow}, kNoRow, {SimpleTextSlot{2, WidgetFormat::Gem}, {}}};
inline constexpr SimpleFamily kAdCountBtn1Family{
    "ESAdCountBtn1", kit_rows::kAdCountBtn1, {0, kNoRow}, 0, {SimpleTextSlot{2, WidgetFormat::Integer}, {}}};

class ESGemGrayBtnViewComponent final : public SimpleWidgetView {
 public:
  ESGemGrayBtnViewComponent() : SimpleWidgetView(kGemGrayBtnFamily.rows) {}
  Engine::Button* E_GemGrayButtonButton() { return ButtonAt(0); }
  Engine::Image* E_GemGrayButtonImage() { return ImageAt(1); }
  Engine::Label* E_GemGrayValueText() { return LabelAt(2); }
};

class ESGemGrayBtn final : public SimpleWidgetBase {
 public:
  using ViewComponentType = ESGemGrayBtnViewComponent;
  const SimpleFamily& Family() const override { return kGemGrayBtnFamily; }
  ESGemGrayBtnViewComponent* View() const { return GetComponent<ESGemGrayBtnViewComponent>(); }
  SimpleWidgetView* BaseView() const override { return View(); }
};

class ESGemGrayBtnSystem {
 public:
  static void SetText(ESGemGrayBtn* self, double value);  // gem format
  static void SetViewActive(ESGemGrayBtn* self, bool active) {
    SimpleWidgetSystem::SetViewActive(self, active);
  }
  // A click opens UIInGameStore (started, not awaited).
  static void RegisterUIEvent(ESGemGrayBtn* self);
};

class ESAdCountBtn1ViewComponent final : public SimpleWidgetView {
 public:
  ESAdCountBtn1ViewComponent() : SimpleWidgetView(kAdCountBtn1Family.rows) {}
  Engine::Button* E_AdCountButtonButton() { return ButtonAt(0); }
  Engine::Image* E_AdCountButtonImage() { return ImageAt(1); }
  Engine::Label* E_AdCountTextText() { return LabelAt(2); }
  Engine::Image* E_AdImgImage() { return ImageAt(3); }
};

class ESAdCountBtn1 final : public SimpleWidgetBase {
 public:
  using ViewComponentType = ESAdCountBtn1ViewComponent;
  const SimpleFamily& Family() const override { return kAdCountBtn1Family; }
  ESAdCountBtn1ViewComponent* View() const { return GetComponent<ESAdCountBtn1ViewComponent>(); }
  SimpleWidgetView* BaseView() const override { return View(); }
};

class ESAdCountBtn1System {
 public:
  // times <= 0: the button hidden. Otherwise shown; while ads are enabled the ad image shows and
  // the label hides, else the image hides and the label shows `times`.
  static void Refresh(ESAdCountBtn1* self, int times);
  static void SetAdImgActive(ESAdCountBtn1* self, bool active);
  static void SetTextActive(ESAdCountBtn1* self, bool active);
  static void SetText(ESAdCountBtn1* self, int value);  // the plain integer
  static void AddListener(ESAdCountBtn1* self, std::function<void()> action) {
    SimpleWidgetSystem::AddListener(self, std::move(action));
  }
  static void SetViewActive(ESAdCountBtn1* self, bool active) {
    SimpleWidgetSystem::SetViewActive(self, active);
  }
};

// The binding tables of the two, for the kit's table.
inline constexpr Engine::ViewBindings kGemGrayBtnBindings{kGemGrayBtnFamily.name, kGemGrayBtnFamily.rows};
inline constexpr Engine::ViewBindings kAdCountBtn1Bindings{kAdCountBtn1Family.name, kAdCountBtn1Family.rows};

}  // namespace Velloran
