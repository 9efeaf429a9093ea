#pragma once
// ESProgressBarWithItem: a progress bar (nested ESProgressBar) with a marker per reward point,
// placed along the bar at the point's progress fraction and shown once its reward is claimed.
#include <string>
#include <vector>

#include "framework/entity.h"
#include "model/wrap_progress_component.h"
#include "model/wrap_progress_reward_component.h"
#include "platform/rect_transform.h"
#include "ui/simple_widgets.h"

namespace Velloran {

class ESProgressBarWithItemViewComponent final : public ViewComponentOf<ESProgressBarWithItemViewComponent> {
 public:
  static constexpr Engine::BindingRow kRows[] = {
      {"EG_ItemStartPointRectTransform", "EG_ItemStartPoint", "RectTransform"},
      {"ESProgressBar", "ES_ProgressBar", "ESProgressBar"},
  };
  Engine::RectTransform* EG_ItemStartPointRectTransform() { return Element<Engine::RectTransform>(0); }
  Velloran::ESProgressBar* ESProgressBar() { return Widget<Velloran::ESProgressBar>(1); }
};

struct ESProgressBarItemInfo {
  Engine::BehaviourRef<Engine::RectTransform> rectTrans;  // the marker
  EntityRef<WrapProgressRewardInfo> progressRewardInfo;   // its reward point (not owned)
};

class ESProgressBarWithItem final : public Entity {
 public:
  using ViewComponentType = ESProgressBarWithItemViewComponent;
  EntityRef<WrapProgressComponent> data;  // the progress shown (not owned)
  std::vector<ESProgressBarItemInfo> itemInfoList;

  ESProgressBarWithItemViewComponent* View() const {
    return GetComponent<ESProgressBarWithItemViewComponent>();
  }
};

class ESProgressBarWithItemSystem {
 public:
  // A WrapProgressComponent as contextData becomes `data`.
  static void ShowWindow(ESProgressBarWithItem* self, Entity* contextData);
  // An active instance of the pooled template `key` (its pool made when missing) under the
  // widget's root; null when the pool has no template.
  static Engine::SceneObject* SpawnObj(ESProgressBarWithItem* self, const std::string& key);
  static void AddItemInfo(ESProgressBarWithItem* self, Engine::RectTransform* rectTrans,
                          WrapProgressRewardInfo* info);
  // Each marker moves under "EG_ItemStartPoint" (keeping its world position), then its x becomes
  // its point's progress fraction times the width of the bar's "E_ProgressBg" (y kept).
  static void SetupItems(ESProgressBarWithItem* self);
  // The bar's fill = data's progress fraction; each marker active exactly when its reward was claimed.
  static void Refresh(ESProgressBarWithItem* self);
  // Every marker back to its pool; the list emptied.
  static void ClearItems(ESProgressBarWithItem* self);
};

}  // namespace Velloran
