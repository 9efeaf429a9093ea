/*
 * Runs the start-up body once the code-loaded event arrives and keeps its outcome in static state
 * that can be queried. Set has to supply the body before the event, because Run goes straight to
 * Done when none is set.
 */
#include "framework/startup.h"

#include <set>

#include "framework/log.h"

namespace Velloran {
namespace {
struct StartupState {
  StartupSequence::State state = StartupSequence::State::NotStarted;
  std::string error;
  std::set<std::string> placeholdersLogged;
};
StartupState& S() {
  static StartupState s;
  return s;
}
}  // namespace

StartupSequence::Body& StartupSequence::CurrentBody() {
  static Body body;
  return body;
}

void StartupSequence::Set(Body body) { CurrentBody() = std::move(body); }
StartupSequence::State StartupSequence::CurrentState() { return S().state; }
const std::string& StartupSequence::Error() { return S().error; }

// The body given to Set is kept; clearing the logged names lets each placeholder log again.
void StartupSequence::Reset() {
  S().state = State::NotStarted;
  S().error.clear();
  S().placeholdersLogged.clear();
}

void StartupSequence::SetState(State state, std::string error) {
  S().state = state;
  S().error = std::move(error);
}

void StartupSequence::Placeholder(const std::string& name) {
  if (S().placeholdersLogged.insert(name).second) LogPrinter::Debug("start-up step not built yet: " + name);
}

ET::ETTask CodeLoadCompleteOpenLogo::Run(EntityScene* scene, CodeLoadCompleteEvent) {
  StartupSequence::SetState(StartupSequence::State::Running);
  try {
    // The body must not be replaced during the run: a suspended lambda coroutine may still use
    // captures held in it.
    if (StartupSequence::CurrentBody()) co_await StartupSequence::CurrentBody()(scene);
  } catch (...) {
    // Recorded before the rethrow, so whoever catches the failure already sees Failed and its
    // text.
    StartupSequence::SetState(StartupSequence::State::Failed, ExceptionText(std::current_exception()));
    throw;
  }
  StartupSequence::SetState(StartupSequence::State::Done);
}

ET::ETTask TimeScaleRefreshEventRefreshView::Run(EntityScene*, TimeScaleRefreshEvent) { co_return; }

}  // namespace Velloran
