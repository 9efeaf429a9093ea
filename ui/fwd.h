#pragma once
// The UI framework's entity classes.
namespace Velloran {

class ESFlyingObject;
class ESProductionLineAvailableInfo;
class ESSideBarAd;
class ESTimeImg;
class UIWindow;

}  // namespace Velloran
