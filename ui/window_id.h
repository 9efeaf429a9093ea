#pragma once
// Window ids: a window is identified by the name of its window component's
// class ("UIMain"). Every layer names the game's 18 windows through
// UIWindowIds; the window classes themselves live with the windows, and
// WindowIdOf<T>() gives the id of such a class.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "framework/type_name.h"

namespace Velloran {

class WindowId {
 public:
  constexpr WindowId() = default;
  // `name` must outlive every use (a literal, or an interned name).
  constexpr explicit WindowId(std::string_view name) : name_(name) {}
  // The id of the window class `type`, by its short class name (interned).
  static WindowId OfClass(std::type_index type);

  constexpr std::string_view Name() const { return name_; }
  constexpr bool IsEmpty() const { return name_.empty(); }
  friend constexpr bool operator==(WindowId a, WindowId b) { return a.name_ == b.name_; }

 private:
  std::string_view name_;
};

struct WindowIdHash {
  std::size_t operator()(WindowId id) const noexcept { return std::hash<std::string_view>{}(id.Name()); }
};

// The id of window class T, found once.
template <class T>
WindowId WindowIdOf() {
  static const WindowId id = WindowId::OfClass(typeid(T));
  return id;
}

// The game's windows (the template key of each is "UI_" and the name after "UI").
namespace UIWindowIds {
inline constexpr WindowId UIAdInterstitialTip{"UIAdInterstitialTip"};
inline constexpr WindowId UIAdNotReady{"UIAdNotReady"};
inline constexpr WindowId UIChef{"UIChef"};
inline constexpr WindowId UIFlyingObject{"UIFlyingObject"};
inline constexpr WindowId UIIAPWait{"UIIAPWait"};
inline constexpr WindowId UIInGameStore{"UIInGameStore"};
inline constexpr WindowId UILoading{"UILoading"};
inline constexpr WindowId UIMain{"UIMain"};
inline constexpr WindowId UINewProducerUnlock{"UINewProducerUnlock"};
inline constexpr WindowId UIOfflineRevenue{"UIOfflineRevenue"};
inline constexpr WindowId UIProducerReset{"UIProducerReset"};
inline constexpr WindowId UIRate{"UIRate"};
inline constexpr WindowId UIResearch{"UIResearch"};
inline constexpr WindowId UIReward{"UIReward"};
inline constexpr WindowId UISetting{"UISetting"};
inline constexpr WindowId UISideBarAd{"UISideBarAd"};
inline constexpr WindowId UISideBarMessage{"UISideBarMessage"};
inline constexpr WindowId UIUpgrade{"UIUpgrade"};

// The 18 in the order of the registration table, with their template keys.
struct Registration {
  WindowId id;
  std::string_view templateKey;
};
inline constexpr Registration kAll[] = {
    {UIAdInterstitialTip, "UI_AdInterstitialTip"},
    {UIAdNotReady, "UI_AdNotReady"},
    {UIChef, "UI_Chef"},
    {UIFlyingObject, "UI_FlyingObject"},
    {UIIAPWait, "UI_IAPWait"},
    {UIInGameStore, "UI_InGameStore"},
    {UILoading, "UI_Loading"},
    {UIMain, "UI_Main"},
    {UINewProducerUnlock, "UI_NewProducerUnlock"},
    {UIOfflineRevenue, "UI_OfflineRevenue"},
    {UIProducerReset, "UI_ProducerReset"},
    {UIRate, "UI_Rate"},
    {UIResearch, "UI_Research"},
    {UIReward, "UI_Reward"},
    {UISetting, "UI_Setting"},
    {UISideBarAd, "UI_SideBarAd"},
    {UISideBarMessage, "UI_SideBarMessage"},
    {UIUpgrade, "UI_Upgrade"},
};
// The template key of one of the 18; throws std::out_of_range for another id.
std::string_view TemplateKeyOf(WindowId id);
}  // namespace UIWindowIds

}  // namespace Velloran
