/*
 * Drives two price buttons: the gem one opens the store window on a click, the ad one switches
 * between an ad image and a count. Refresh is the entry point of the ad button and sets image,
 * label and root together through the smaller setters.
 */
#include "ui/es_kit_buttons.h"

#include "framework/root.h"
#include "monetisation/ad_component.h"
#include "ui/ui_component.h"

namespace Velloran {

namespace {

void SetNodeActive(SimpleWidgetBase* self, std::int8_t row, bool active) {
  Engine::SceneObject* node = self->BaseView()->NodeAt(row);
  if (node != nullptr && node->ActiveSelf() != active) node->SetActive(active);
}

}  // namespace

void ESGemGrayBtnSystem::SetText(ESGemGrayBtn* self, double value) {
  WidgetText::Amount(SimpleWidgetSystem::Label(self, 0), WidgetFormat::Gem, value);
}

void ESGemGrayBtnSystem::RegisterUIEvent(ESGemGrayBtn* self) {
  Engine::Button* button = self->View()->E_GemGrayButtonButton();
  if (button == nullptr) return;
  // Captures nothing and looks the UI up at click time, so it does not depend on the widget's
  // lifetime.
  button->onClick.AddListener([] {
    EntityScene* scene = Root::RootScene();
    UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr;
    if (ui != nullptr) UIComponentSystem::ShowWindow(ui, UIWindowIds::UIInGameStore).Forget();
  });
}

void ESAdCountBtn1System::Refresh(ESAdCountBtn1* self, int times) {
  if (times <= 0) {
    SetViewActive(self, false);
    return;
  }
  SetViewActive(self, true);
  const AdComponent* ads = AdComponentSystem::Get();
  const bool adsEnabled = ads != nullptr && AdComponentSystem::IsAdEnable(ads);
  SetAdImgActive(self, adsEnabled);
  SetTextActive(self, !adsEnabled);
  // The text is written only while the label is visible; with ads enabled the hidden label keeps
  // its former number.
  if (!adsEnabled) SetText(self, times);
}

void ESAdCountBtn1System::SetAdImgActive(ESAdCountBtn1* self, bool active) {
  // 3 is the position of E_AdImg in kAdCountBtn1, and 2 below that of E_AdCountText; reordering
  // that table means changing both.
  SetNodeActive(self, 3, active);
}
void ESAdCountBtn1System::SetTextActive(ESAdCountBtn1* self, bool active) {
  SetNodeActive(self, 2, active);
}
void ESAdCountBtn1System::SetText(ESAdCountBtn1* self, int value) {
  WidgetText::Integer(SimpleWidgetSystem::Label(self, 0), value);
}

}  // namespace Velloran
