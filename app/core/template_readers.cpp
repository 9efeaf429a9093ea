/*
 * Builds the game's template readers inside a function-local static, so the first call fills the
 * set and every later call returns the same object.
 */
#include "app/core/template_readers.h"

#include "framework/framework_template_readers.h"
#include "ui/ui_template_readers.h"
#include "view/view_template_readers.h"

namespace Velloran {

const Engine::TemplateReaders& GameTemplateReaders() {
  static const Engine::TemplateReaders readers = [] {
    Engine::TemplateReaders r;
    AddFrameworkTemplateReaders(r);
    AddUITemplateReaders(r);
    AddViewReaders(r);
    return r;
  }();
  return readers;
}

}  // namespace Velloran
