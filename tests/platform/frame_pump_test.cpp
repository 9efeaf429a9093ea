/*
 * Checks the FramePumps registry and its place in a host frame. LoggingPump and UpdateProbe write
 * to one shared log, so the order of its entries shows who ran when: asset store first, then pumps
 * in registration order, then host updates. Other tests change the registry in the middle of a
 * round and let a pump throw.
 */
#include "platform/frame_pump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content_asset_store.h"
#include "realtime_fixture.h"
#include "test_util.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

class LoggingPump final : public IFramePump {
 public:
  LoggingPump(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  // Takes the pump off the registry before its memory goes, so tests can keep pumps on the stack
  // and leave early.
  ~LoggingPump() override { FramePumps::Unregister(this); }
  void Pump() override {
    // Logged before onPump runs, so a pump whose hook throws still shows up.
    log_.push_back(name_);
    if (onPump) onPump();
  }
  std::function<void()> onPump;

 private:
  std::string name_;
  Log& log_;
};

class UpdateProbe final : public IHostBehaviour {
 public:
  explicit UpdateProbe(Log& log) : log_(log) {}
  void OnUpdate() override { log_.push_back("update"); }

 private:
  Log& log_;
};

class FramePumpTest : public test::RealtimeTest {
 protected:
  Log log;
};

TEST_F(FramePumpTest, HostPumpsEveryFrameInRegistrationOrderBeforeUpdate) {
  LoggingPump a("a", log), b("b", log);
  UpdateProbe probe(log);
  host->Attach(&probe);
  FramePumps::Register(&a);
  FramePumps::Register(&b);
  FramePumps::Register(&a);  // already there
  EXPECT_EQ(FramePumps::Count(), 2u);
  host->RunFrames(2);
  EXPECT_EQ(log, (Log{"a", "b", "update", "a", "b", "update"}));
  FramePumps::Unregister(&a);
  log.clear();
  host->StepFrame();
  EXPECT_EQ(log, (Log{"b", "update"}));
  FramePumps::Unregister(&b);
  EXPECT_EQ(FramePumps::Count(), 0u);
  EXPECT_THROW(FramePumps::Register(nullptr), std::invalid_argument);
}

TEST_F(FramePumpTest, AssetStoreIsPumpedBeforeTheServices) {
  test::TempDir dir;
  ContentAssetStore::Options so;
  so.contentDir = dir.Path();
  so.completion = ContentAssetStore::CompletionMode::NextPump;
  ContentAssetStore store(so);
  Assets::SetStore(&store);
  const AssetHandle init = store.Initialize();
  LoggingPump a("a", log);
  bool doneBeforePump = false;
  // Reads the handle at pump time: true only if the store completed it earlier in the same frame.
  a.onPump = [&] { doneBeforePump = init.IsDone(); };
  FramePumps::Register(&a);
  host->StepFrame();
  EXPECT_TRUE(doneBeforePump);
  Assets::SetStore(nullptr);
}

TEST_F(FramePumpTest, ChangesDuringAPumpTakeEffectSafely) {
  LoggingPump a("a", log), b("b", log), c("c", log);
  // Alters the registry while PumpAll is walking it: a removal counts at once, an addition only
  // from the next round.
  a.onPump = [&] {
    FramePumps::Unregister(&b);
    FramePumps::Register(&c);
  };
  FramePumps::Register(&a);
  FramePumps::Register(&b);
  FramePumps::PumpAll();
  EXPECT_EQ(log, (Log{"a"}));  // b was taken off before its turn, c waits for the next round
  log.clear();
  a.onPump = nullptr;
  FramePumps::PumpAll();
  EXPECT_EQ(log, (Log{"a", "c"}));
  EXPECT_FALSE(FramePumps::IsRegistered(&b));
}

TEST_F(FramePumpTest, AFailingPumpIsLoggedAndTheOthersRun) {
  test::ConsoleCapture console;
  LoggingPump a("a", log), b("b", log);
  a.onPump = [] { throw std::runtime_error("sdk gone"); };
  FramePumps::Register(&a);
  FramePumps::Register(&b);
  // The second frame shows that a pump that threw stays registered.
  host->RunFrames(2);
  EXPECT_EQ(log, (Log{"a", "b", "a", "b"}));
  EXPECT_TRUE(console.Contains(LogLevel::Error, "LoggingPump: sdk gone"));
}

}  // namespace
}  // namespace Engine
