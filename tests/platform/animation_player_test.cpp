// Animation players on the headless host's virtual clock: states, bool parameters and their
// transitions, Play, speed, the state lengths the game reads, the log, and the template form.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation_player.h"
#include "platform/content_asset_store.h"
#include "platform/host.h"
#include "platform/scene.h"
#include "platform/template_format.h"
#include "platform/time.h"
#include "test_util.h"

namespace Engine {
namespace {

// Runs players on a fresh headless host. The scene graph, the animation log and the clock are
// reached through static access and outlive a test, so they are cleared to keep one test's state
// out of the next.
class AnimationPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneGraph::Instance().Reset();
    AnimationLog::Records().Clear();
    host = std::make_unique<HeadlessHost>(HeadlessHost::Options{});
    host->RunFrames(1);
  }
  void TearDown() override {
    host.reset();
    SceneGraph::Instance().Reset();
    Time::HostAccess::Reset();
  }
  // A pot-like player: idle loops; "AddToPot" leads to a 0.5 s add state that returns to idle at
  // its end; "FlyPot" to a fly state.
  AnimationPlayer& MakePlayer() {
    SceneObject& o = SceneObject::Create("生产位置");
    AnimationPlayer& a = o.AddBehaviour<AnimationPlayer>();
    a.states = {{"Idle", 1.0f, true}, {"Add", 0.5f, false}, {"Fly", 2.0f, false}};
    a.parameters = {{"AddToPot", false}, {"FlyPot", false}};
    // Each entry gives from, to, parameter and the wanted value. An empty from matches any state,
    // and an empty parameter means the transition fires when the state has ended. FlyPot leads to
    // Fly while true and back to Idle once false.
    a.transitions = {{"Idle", "Add", "AddToPot", true}, {"Add", "Idle", "", true}, {"", "Fly", "FlyPot", true},
                     {"Fly", "Idle", "FlyPot", false}};
    return a;
  }
  std::unique_ptr<HeadlessHost> host;
};

TEST_F(AnimationPlayerTest, ParametersActAtTheNextUpdateAndEndTransitionsFollowTheStateLength) {
  AnimationPlayer& a = MakePlayer();
  EXPECT_EQ(a.CurrentState(), "Idle");
  a.SetBool("AddToPot", true);
  EXPECT_EQ(a.CurrentState(), "Idle") << "a parameter takes effect at the next update";
  EXPECT_FLOAT_EQ(a.CurrentStateLength(), 1.0f) << "read when the parameter is set: the state before";
  host->RunFrames(1);
  EXPECT_EQ(a.CurrentState(), "Add");
  // Cleared before Add ends, or the return to Idle would meet the condition for Add again.
  a.SetBool("AddToPot", false);
  // The earlier frame entered Add; after 25 more the player is still there, and the next one
  // leaves.
  host->RunFrames(25);  // 0.5 s at 20 ms
  EXPECT_EQ(a.CurrentState(), "Add");
  host->RunFrames(1);
  EXPECT_EQ(a.CurrentState(), "Idle") << "a state that does not loop leaves by its end transition";

  a.SetBool("FlyPot", true);
  // Three frames of 20 ms give the 0.06 s checked below, because the entering frame counts.
  // Entering Fly anew on each frame would leave only 0.02 s.
  host->RunFrames(3);
  EXPECT_EQ(a.CurrentState(), "Fly") << "from any state, and not re-entered while the condition holds";
  EXPECT_NEAR(a.StateTime(), 0.06, 1e-6) << "entered in the first update, which advances it";
  a.SetSpeed(2.0f);
  // 200 frames x 0.02 s x speed 2 = 8 s, far past the 2 s length. FlyPot is still true, so the way
  // back to Idle stays shut and the time is held at 2.
  host->RunFrames(200);
  EXPECT_DOUBLE_EQ(a.StateTime(), 2.0) << "holds at its end";
  a.Play("Add");
  EXPECT_EQ(a.CurrentState(), "Add") << "Play acts at once";
  EXPECT_EQ(a.StateTime(), 0.0);
  EXPECT_FLOAT_EQ(a.StateLength("Fly"), 2.0f);
  EXPECT_FLOAT_EQ(a.StateLength("Nope"), 0.0f);
}

TEST_F(AnimationPlayerTest, UnknownNamesChangeNothingAndEverythingIsLogged) {
  AnimationPlayer& a = MakePlayer();
  a.SetBool("Nope", true);
  a.SetBool("Nope", true);
  a.Play("Nope");
  EXPECT_EQ(a.CurrentState(), "Idle");
  EXPECT_FALSE(a.GetBool("Nope"));
  // Negative, NaN and infinite speeds are each stored as 0, and each such call is still logged.
  for (const float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    a.SetSpeed(bad);
    EXPECT_EQ(a.Speed(), 0.0f);
  }
  EXPECT_EQ(AnimationLog::Records().Size(), 3u) << "only the speeds: unknown names are not recorded";
  AnimationLog::Records().Clear();
  a.SetSpeed(1.5f);
  a.SetBool("FlyPot", true);
  a.Play("Add");
  // Records come oldest first, so the indices follow the order of the three calls above.
  const std::vector<AnimationRecord> r = AnimationLog::Records().All();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].what, AnimationEvent::Speed);
  EXPECT_FLOAT_EQ(r[0].speed, 1.5f);
  EXPECT_EQ(r[1].what, AnimationEvent::SetBool);
  EXPECT_EQ(r[1].name, "FlyPot");
  EXPECT_TRUE(r[1].value);
  EXPECT_EQ(r[2].what, AnimationEvent::Play);
  EXPECT_EQ(r[2].name, "Add");
  EXPECT_EQ(r[2].objectName, "生产位置");
}

// Loads players from template files in a temporary folder. The store is null until a test calls
// Write.
class AnimationTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { SceneGraph::Instance().Reset(); }
  void TearDown() override { SceneGraph::Instance().Reset(); }
  // The files are written before the store is made, so they are in place whenever the store first
  // reads the folder.
  void Write(const std::vector<std::pair<std::string, std::string>>& templates) {
    test::WriteTemplateFolder(dir.Path(), templates);
    ContentAssetStore::Options o;
    o.contentDir = dir.Path();
    store = std::make_unique<ContentAssetStore>(o);
  }
  test::TempDir dir;
  std::unique_ptr<ContentAssetStore> store;
};

TEST_F(AnimationTemplateTest, TemplatesCarryStatesParametersAndTransitionsAndNameTheirFaults) {
  // Fields left out take defaults: a transition without a value waits for true, and one without a
  // parameter has an empty one, which makes it an end transition. The second template holds three
  // separate faults.
  Write({{"pot", R"({"behaviours": [{"type": "AnimationPlayer",
             "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Add", "length": 0.5}],
             "parameters": [{"name": "AddToPot"}],
             "transitions": [{"from": "Idle", "to": "Add", "parameter": "AddToPot"}, {"from": "Add", "to": "Idle"}]}]})"},
         {"bad", R"({"behaviours": [{"type": "AnimationPlayer",
             "states": [{"name": "Idle", "length": 1, "colour": 3}],
             "transitions": [{"from": "Idle", "to": "Gone", "parameter": "Nope"}]}]})"}});
  AssetHandle pot = store->Instantiate("pot", nullptr, false);
  ASSERT_EQ(pot.Status(), AsyncStatus::Succeeded) << pot.ErrorMessage();
  const AnimationPlayer* a = pot.InstanceResult()->GetBehaviour<AnimationPlayer>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->CurrentState(), "Idle") << "a clone starts in the first state";
  ASSERT_EQ(a->transitions.size(), 2u);
  EXPECT_TRUE(a->transitions[0].value);
  EXPECT_EQ(a->transitions[1].parameter, "");
  AssetHandle bad = store->LoadAsset<TemplateAsset>("bad");
  const std::string e = bad.ErrorMessage();
  // One message must hold all three faults, each with the path of its field, so checking has to go
  // on after the first fault is found.
  for (const char* part : {"states[0].colour: unknown field", "transitions[0].to: no such state: Gone",
                           "transitions[0].parameter: no such parameter: Nope"})
    EXPECT_NE(e.find(part), std::string::npos) << part << " in " << e;
}

}  // namespace
}  // namespace Engine
