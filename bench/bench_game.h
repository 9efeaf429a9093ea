#pragma once
// The running game for benchmarks: GameApp on the headless host with a data folder
// of its own, started and past its start-up, with every error line it logs counted.
// Optionally over a generated content folder: the default content with a kitchen of
// `producers` producers in lines of 25 (the first world).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "platform/console.h"

namespace bench {

// The default content's table assets with the first world's lines and producers
// replaced by `producers` producers in lines of 25, each a copy of a default row
// (its floor kept) with its own id and chain.
std::map<std::string, std::vector<std::uint8_t>> GeneratedTableAssets(int producers);

// Buys the first world of the running game whole and hires every chef; false when something
// could not be bought.
bool BuyWholeKitchen();

class BenchGameApp final : public Engine::IConsoleSink {
 public:
  struct Options {
    int producers = 0;  // 0: the default content
  };
  explicit BenchGameApp(const char* name, Options options);
  BenchGameApp(const char* name) : BenchGameApp(name, Options{}) {}  // NOLINT
  ~BenchGameApp() override;

  Velloran::GameApp& App() { return *app_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }
  // Error lines logged so far.
  std::int64_t Errors() const { return errors_; }
  // Fails the run when an error was logged since the start.
  void RequireNoErrors(const char* what) const;
  // Times one change of the wallet's money per iteration (every handler of its event), after
  // `warm` untimed changes; fails the run on a logged error; counter "allocs/change".
  void TimeMoneyChanges(benchmark::State& state, const char* what, int warm = 10);

  void Write(Engine::LogLevel level, std::string_view text) override;

 private:
  std::string name_;
  std::filesystem::path root_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Velloran::GameApp> app_;
  std::int64_t errors_ = 0;
  std::string firstError_;
  Engine::IConsoleSink* previousSink_ = nullptr;
};

}  // namespace bench
