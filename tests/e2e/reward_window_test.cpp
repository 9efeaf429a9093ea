// The reward popup on the default content: what it draws for each kind of
// reward, its close button, and the wait for its hide.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "e2e/started_game_fixture.h"
#include "framework/object_wait.h"
#include "model/reward.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"
#include "ui/ui_component.h"
#include "windows/ui_reward.h"

namespace {

using namespace Velloran;

// The coroutine suspends until the wait for the popup's hide ends, then records that wait's Error.
// It writes through a bare pointer, so the vector has to outlive the wait.
ET::ETTask AwaitHide(ObjectWait* wait, std::vector<std::int32_t>* errors) {
  Wait_UIRewardHide result = co_await ObjectWaitSystem::Wait<Wait_UIRewardHide>(wait);
  errors->push_back(result.Error);
}

class RewardWindowTest : public e2e::StartedGameFixture {
 protected:
  // Shows the popup with `context` and lets its template load.
  UIReward* Show(Entity* context) {
    // Forget starts the show without awaiting it, so its progress is seen through the frames run
    // next. The pointer returned can be null, which is why the first test asserts it.
    UIComponentSystem::ShowWindow<UIReward>(ui_, context).Forget();
    app_->RunFrames(2);
    return UIComponentSystem::GetWindow<UIReward>(ui_);
  }
  bool Visible() const { return UIComponentSystem::IsWindowInVisible(ui_, UIWindowIds::UIReward); }
  // Taps the popup's close button and returns the wait results seen.
  std::vector<std::int32_t> Close(UIReward* window) {
    std::vector<std::int32_t> errors;
    // The wait is started before the click so that it is already pending when the window hides. An
    // empty result means that it had not ended after one frame; {0} means that it ended once, with
    // Error 0.
    AwaitHide(scene_->GetComponent<ObjectWait>(), &errors).Forget();
    window->View()->ESCloseBtn2()->View()->E_CloseButtonButton()->onClick.Invoke();
    app_->RunFrames(1);
    return errors;
  }
  // A null control counts as not shown, so a false result does not tell a missing control from an
  // inactive one.
  static bool Shown(Engine::Behaviour* b) { return b != nullptr && b->Owner().ActiveInHierarchy(); }

};

// Follows one reward through show, close and show again. Reading the window's fields after the
// close relies on a hide that clears the window but keeps the object itself alive.
TEST_F(RewardWindowTest, AGemPackShowsItsImageAndOneLineAndTheCloseReturnsTheLineAndEndsTheWait) {
  Start();
  Reward* reward = RewardFactory::NewChild(scene_, 1);  // 100 gems, no description
  UIReward* window = Show(reward);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Visible());
  UIRewardViewComponent* view = window->View();
  EXPECT_EQ(window->reward.Get(), reward);
  EXPECT_EQ(view->E_MainImageImage()->SpriteKey(), "Reward_Gems");
  EXPECT_FALSE(Shown(view->E_DescTextText()));
  EXPECT_TRUE(Shown(view->EG_RewardGroupRectTransform()));
  ASSERT_EQ(window->esRewardItemList.size(), 1u);
  ESRewardItem1* item = window->esRewardItemList[0].Get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->View()->E_RewardTextText()->text, "100");
  EXPECT_EQ(item->View()->E_IconImage()->SpriteKey(), "Icon_GemPack_1");
  Engine::SceneObject* line = item->itemObj.Get();
  ASSERT_NE(line, nullptr);
  // Compares addresses: the line's object must be a direct child of the reward group, not merely
  // somewhere below it.
  EXPECT_EQ(line->Parent(), &view->EG_RewardGroupRectTransform()->Owner());

  EXPECT_EQ(Close(window), (std::vector<std::int32_t>{0}));
  EXPECT_FALSE(Visible());
  EXPECT_EQ(window->reward.Get(), nullptr);
  EXPECT_TRUE(window->esRewardItemList.empty());
  EXPECT_TRUE(window->mainImagePath.empty());
  EXPECT_FALSE(reward->IsDisposed());  // the popup does not own what it shows

  // Shown again, it makes its line anew.
  window = Show(reward);
  ASSERT_TRUE(Visible());
  // One line, not two: the line of the first showing must not be left in the list.
  EXPECT_EQ(window->esRewardItemList.size(), 1u);
  Close(window);
  reward->Dispose();
}

// Each case makes a new reward, shows it and compares the window with the reward's own table row,
// so changed texts or image keys in the table need no change here.
TEST_F(RewardWindowTest, DescriptionAndGroupFollowTheRewardsRows) {
  Start();
  struct Case {
    const char* what;
    std::int32_t rewardId;
    // Removes the reward's infos before the show, to reach the branch that hides the group.
    bool dropInfos;
    bool descShown;
    bool groupShown;
  };
  const Case cases[] = {
      {"a profit boost: its description, its info of PrefabType Two gives an empty group", 11, false, true, true},
      {"a time warp", 21, false, true, true},
      {"the timed removal of ads", 31, false, true, true},
      {"the permanent removal: its gems as a line", 32, false, true, true},
      {"a reward without infos hides the group", 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reward* reward = RewardFactory::NewChild(scene_, c.rewardId);
    if (c.dropInfos) {
      // The infos are disposed first and the list cleared afterwards, since clearing inside the
      // loop would invalidate the iteration. The empty list also makes the expected line count
      // below 0.
      for (EntityRef<RewardInfo>& info : reward->childList) info.Get()->Dispose();
      reward->childList.clear();
    }
    UIReward* window = Show(reward);
    ASSERT_TRUE(Visible());
    const DocReward& row = RewardSystem::DocData(reward);
    EXPECT_EQ(window->View()->E_MainImageImage()->SpriteKey(), row.MainImagePath);
    EXPECT_EQ(Shown(window->View()->E_DescTextText()), c.descShown);
    if (c.descShown) {
      EXPECT_EQ(window->View()->E_DescTextText()->text, row.Desc);
    }
    EXPECT_EQ(Shown(window->View()->EG_RewardGroupRectTransform()), c.groupShown);
    // Counts the infos that get a line, those of PrefabType One. Reward 11 has an info of type
    // Two, so it gives 0 lines although its group is shown; reward 1 without infos gives 0 with
    // the group hidden.
    std::size_t lines = 0;
    for (const EntityRef<RewardInfo>& info : reward->childList)
      if (RewardInfoSystem::DocData(info.Get()).PrefabType == ERewardInfoPrefabType::One) ++lines;
    EXPECT_EQ(window->esRewardItemList.size(), lines);
    EXPECT_EQ(Close(window), (std::vector<std::int32_t>{0}));
    reward->Dispose();
  }
}

// Reward 2 is shown and closed first so that the window has an earlier drawing. The plain entity
// then replaces nothing in it: no reward, no lines and the old image.
TEST_F(RewardWindowTest, AContextThatIsNoRewardDrawsNothingAndItsHideStillEndsTheWait) {
  Start();
  Reward* reward = RewardFactory::NewChild(scene_, 2);
  UIReward* window = Show(reward);
  Close(window);
  Entity* other = scene_->AddChild<Entity>();
  window = Show(other);
  ASSERT_TRUE(Visible());
  EXPECT_EQ(window->reward.Get(), nullptr);
  EXPECT_TRUE(window->esRewardItemList.empty());
  EXPECT_EQ(window->View()->E_MainImageImage()->SpriteKey(), "Reward_Gems");  // the last drawing stays
  // The wait must end with Error 0 here too, or a caller awaiting the hide would hang after a
  // context that is no reward.
  EXPECT_EQ(Close(window), (std::vector<std::int32_t>{0}));
  EXPECT_FALSE(Visible());
  other->Dispose();
  reward->Dispose();
}

// The second show runs while the first popup is still open. It must return the same window and
// leave its reward, image and single line as they were.
TEST_F(RewardWindowTest, ASecondPopupWhileOneIsShownKeepsTheFirst) {
  Start();
  Reward* first = RewardFactory::NewChild(scene_, 1);
  Reward* second = RewardFactory::NewChild(scene_, 12);
  UIReward* window = Show(first);
  ASSERT_TRUE(Visible());
  EXPECT_EQ(Show(second), window);
  EXPECT_EQ(window->reward.Get(), first);
  EXPECT_EQ(window->View()->E_MainImageImage()->SpriteKey(), "Reward_Gems");
  EXPECT_EQ(window->esRewardItemList.size(), 1u);
  // One close is enough to end the wait, even though two shows were requested.
  EXPECT_EQ(Close(window), (std::vector<std::int32_t>{0}));
  first->Dispose();
  second->Dispose();
}

}  // namespace
