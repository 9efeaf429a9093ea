#include "ui/es_time_img.h"

namespace Velloran {

void ESTimeImgTimer::Run(ESTimeImg*) {}

}  // namespace Velloran
