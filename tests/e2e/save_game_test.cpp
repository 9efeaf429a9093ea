// A persistent game on the headless host and the default content: a new game is
// saved, a second run continues it, damaged and older files are recovered.
#include "e2e/save_game_fixture.h"

#include <algorithm>

#include "save/save_compare.h"
#include "support/log_capture.h"

using namespace Velloran;
using namespace e2e;

namespace {

using SaveGameTest = SaveGameFixture;

// --- tests ------------------------------------------------------------------------

TEST_F(SaveGameTest, ASecondRunContinuesTheFirstAndWritesTheSameTree) {
  double money = 0;
  // No frames run after play, so the money captured here is what the quit writes; further frames
  // could change it.
  Run([&] {
    PlayALittle();
    money = Wallet()->money;
  }, 0);
  ASSERT_TRUE(fs::exists(File()));
  // Read now, because the second run writes the same file again.
  const Bytes first = Read();

  // Capturing starts after the first run, so the messages and errors checked below come from the
  // second run alone.
  testsupport::ScopedLogCapture log;
  auto app = NewApp();
  // One frame is enough to load the save and leaves the money exactly as it was restored, so it
  // can be compared for equality.
  app->RunFrames(1);
  EXPECT_NE(std::find(log->infos.begin(), log->infos.end(), "save loaded: SaveFile1.data"), log->infos.end());
  EXPECT_EQ(Wallet()->money, money);
  EXPECT_EQ(FirstProducerLevel(), 7);
  EXPECT_TRUE(ChefSystem::IsUnlock(FirstProducer()->GetComponent<Chef>()));
  app->Quit();

  // Encoded again after decode and restore: the same bytes, login time aside.
  EXPECT_EQ(SaveCodecHelper::Serialize(WithoutLoginTime(SaveCodecHelper::Deserialize<SaveInfo>(first))),
            SaveCodecHelper::Serialize(WithoutLoginTime(Decode())));
  // The streamed front() is evaluated only when the check fails, that is, when the list is not
  // empty.
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
}

// Compares the file with the live component's record tree while the app is still running, so the
// quit save cannot be what makes the test pass.
TEST_F(SaveGameTest, ANewGameIsSavedAtOnceAndItsTreeIsWhatTheModelHolds) {
  auto app = NewApp();
  app->RunFrames(1);
  ASSERT_TRUE(fs::exists(File())) << "written before the start-up's first wait ends";
  auto saved = Decode();
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->WorldComponentSaveInfo->WorldSaveInfos.Count(),
            Root::RootScene()->GetComponent<WorldComponent>()->WorldComponentSaveInfo->WorldSaveInfos.Count());
  // Both sides are dereferenced, so the trees are compared by content and not by address.
  EXPECT_EQ(*saved->WorldComponentSaveInfo, *Root::RootScene()->GetComponent<WorldComponent>()->WorldComponentSaveInfo);
  EXPECT_EQ(saved->PlayerSaveInfo->money, Wallet()->money);
  app->Quit();
}

TEST_F(SaveGameTest, AWorldResetSurvivesARestart) {
  Run([] {
    PlayerInfoComponentSystem::SetMoney(Wallet(), 1e300);
    auto* lines = WorldSystem::GetProductionLineComponent(FirstWorld());
    // Follows nextConfigId from the first line until GetChild finds no further one. The producers
    // of each line are walked in the same way.
    for (ProductionLine* line = ProductionLineComponentSystem::GetFirstChild(lines); line != nullptr;
         line = ProductionLineComponentSystem::GetChild(lines, line->GetComponent<ConfigIdComponent>()->nextConfigId)) {
      // The world's show has unlocked the first line and its first producer.
      if (!ProductionLineSystem::IsUnlock(line)) {
        ASSERT_TRUE(ProductionLineSystem::Unlock(line, lines));
      }
      for (Producer* p = ProductionLineSystem::GetFirstChild(line); p != nullptr;
           p = ProductionLineSystem::GetChild(line, p->GetComponent<ConfigIdComponent>()->nextConfigId)) {
        if (!ProducerSystem::IsUnlock(p)) {
          ASSERT_TRUE(ProducerSystem::Unlock(p, line));
        }
      }
    }
    auto* worldLevel = FirstWorld()->GetComponent<WrapLevelComponent>();
    worldLevel->level = worldLevel->maxLevel;  // the kitchen's progress, which the player earns by stars
    ASSERT_TRUE(WorldSystem::CanReset(FirstWorld()));
    // The reset is started but not awaited; the ten frames Run adds after play let it go on before
    // the quit saves.
    WorldSystem::Reset(FirstWorld()).Forget();
  });
  auto app = NewApp();
  app->RunFrames(1);
  // The count and the multiplier are read from a new app, so they must have come through the file.
  EXPECT_EQ(WorldSystem::GetResetCount(FirstWorld()), 1);
  EXPECT_GT(WorldSystem::GetMulValue(FirstWorld()), 1.0);
  app->Quit();
}

// Two runs are needed: the second leaves a newer main file beside a backup. Only the main file is
// then cut in half, so the backup remains usable.
TEST_F(SaveGameTest, ATruncatedSaveStartsFromTheBackupAndIsKeptAside) {
  Run([] { PlayALittle(); });  // the main file and, from the quit save, a backup
  Run([] { PlayerInfoComponentSystem::SetGem(Wallet(), 4242); });
  const Bytes good = Read();
  Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Write(cut);

  testsupport::ScopedLogCapture log;
  auto app = NewApp();
  app->RunFrames(60);
  EXPECT_TRUE(app->StartupDone()) << app->StartupError();
  // Level 7 tells the backup from a new game, which would show level 1.
  EXPECT_EQ(FirstProducerLevel(), 7) << "restored from the backup";
  ASSERT_EQ(FilesStarting("SaveFile1.data.damaged-").size(), 1u);
  EXPECT_EQ(Read(FilesStarting("SaveFile1.data.damaged-").front()), cut) << "kept byte for byte";
  // Falling back to the backup must also be reported in the log, not done silently.
  EXPECT_FALSE(log->errors.empty());
  app->Quit();
}

TEST_F(SaveGameTest, ATruncatedSaveWithoutBackupStartsANewGame) {
  Run([] { PlayALittle(); });
  // With the backup gone and the main file cut to 7 bytes, there is nothing left to restore from.
  fs::remove(File("SaveFile1.data.bak"));
  const Bytes good = Read();
  Write(Bytes(good.begin(), good.begin() + 7));

  auto app = NewApp();
  app->RunFrames(60);
  EXPECT_TRUE(app->StartupDone()) << app->StartupError();
  // PlayALittle had reached level 7, so level 1 shows that nothing of the old run was taken over.
  EXPECT_EQ(FirstProducerLevel(), 1) << "a new game";
  EXPECT_EQ(FilesStarting("SaveFile1.data.damaged-").size(), 1u);
  app->Quit();
  // The damaged file has been moved aside, so what decodes under the normal name is the new game's
  // save.
  EXPECT_TRUE(Decode()) << "the new game is written";
}

TEST_F(SaveGameTest, AFileWithGapsRestoresWithTheNewGameRecordsInThem) {
  Run([] { PlayALittle(); });
  auto root = Decode();
  // What an older or shorter file leaves null: a whole root member, an appended
  // member (the world's reset record), a list and a nested record.
  root->GemTradeAdItemSaveInfo = nullptr;
  auto& world = root->WorldComponentSaveInfo->WorldSaveInfos.Items().front();
  world->WrapResetComponentSaveInfo = nullptr;
  // Makes the list null, which the file keeps distinct from a list that is present but empty.
  world->CuttingBoardComponentSaveInfo->CuttingBoardSaveInfos.SetNull();
  auto& line = world->ProductionLineComponentSaveInfo->ProductionLineSaveInfos.Items().front();
  // Takes the last producer, so the first one keeps the record that the level 7 check below
  // depends on.
  line->ProducerSaveInfos.Items().back()->WrapStarComponentSaveInfo = nullptr;
  Write(SaveCodecHelper::Serialize(root));

  testsupport::ScopedLogCapture log;
  auto app = NewApp();
  app->RunFrames(60);
  ASSERT_TRUE(app->StartupDone()) << app->StartupError();
  EXPECT_EQ(FirstProducerLevel(), 7) << "what the file holds is restored";
  EXPECT_EQ(WorldSystem::GetResetCount(FirstWorld()), 0);
  // Gaps are ordinary input, unlike a truncated file: filling them must log no error.
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
  app->Quit();

  // The quit has written the file again, so the checks below show that the gaps were filled in the
  // model and saved, not just tolerated while loading.
  auto again = Decode();
  ASSERT_TRUE(again->GemTradeAdItemSaveInfo);
  auto& world2 = again->WorldComponentSaveInfo->WorldSaveInfos.Items().front();
  ASSERT_TRUE(world2->WrapResetComponentSaveInfo);
  EXPECT_FALSE(world2->CuttingBoardComponentSaveInfo->CuttingBoardSaveInfos.IsNull());
  EXPECT_GT(world2->CuttingBoardComponentSaveInfo->CuttingBoardSaveInfos.Count(), 0u);
  for (const auto& producer : world2->ProductionLineComponentSaveInfo->ProductionLineSaveInfos.Items().front()->ProducerSaveInfos)
    EXPECT_TRUE(producer->WrapStarComponentSaveInfo);
}

TEST_F(SaveGameTest, OfTwoRecordsWithOneIdTheLaterWins) {
  Run([] { PlayALittle(); });
  auto root = Decode();
  // A reference to the list inside root, so the push_back below changes the tree that is written.
  auto& producers =
      root->WorldComponentSaveInfo->WorldSaveInfos.Items().front()->ProductionLineComponentSaveInfo->ProductionLineSaveInfos
          .Items().front()->ProducerSaveInfos.Items();
  // Encoding and decoding makes a separate record. Copying the shared pointer would let the level
  // change below reach both entries.
  auto copy = SaveCodecHelper::Deserialize<ProducerSaveInfo>(SaveCodecHelper::Serialize(producers.front()));
  copy->WrapLevelComponentSaveInfo->level = 3;
  // Appended at the end, so the list holds the same id first with level 7 and later with level 3;
  // the restored producer must show 3.
  producers.push_back(copy);
  Write(SaveCodecHelper::Serialize(root));

  auto app = NewApp();
  app->RunFrames(1);
  EXPECT_EQ(FirstProducerLevel(), 3);
  app->Quit();
}

TEST_F(SaveGameTest, LosingFocusSavesAtOnce) {
  auto app = NewApp();
  app->RunFrames(60);
  ASSERT_TRUE(app->StartupDone());
  PlayALittle();
  // A new game already has a file from its start-up, so the test looks for the 1000 gems set since
  // then, not for the file's existence.
  app->Host().SetFocus(false);
  app->RunFrames(1);
  // Read before Quit, so the value must come from the save made on losing focus.
  EXPECT_EQ(Decode()->PlayerSaveInfo->gem, 1000);
  app->Quit();
}

}  // namespace
