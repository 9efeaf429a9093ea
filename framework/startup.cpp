#include "framework/startup.h"

namespace Velloran {

ET::ETTask CodeLoadCompleteOpenLogo::Run(EntityScene*, CodeLoadCompleteEvent) { co_return; }

ET::ETTask TimeScaleRefreshEventRefreshView::Run(EntityScene*, TimeScaleRefreshEvent) { co_return; }

}  // namespace Velloran
