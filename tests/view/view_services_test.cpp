// The view's sound, haptics and effects services and the guide fingers in the running game.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/asset_container.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "platform/ad_sdk.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/content_asset_store.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "view/beginner_guide_finger_view.h"
#include "view/view_fixture.h"
#include "view/vibration_view_component.h"
#include "view/wrap_canvas.h"

namespace Velloran {
namespace {

using testsupport::ViewGameTest;
using ViewServicesTest = ViewGameTest;

// Drives the sound, vibration, particle and coin services and the guide fingers through the real
// game, then checks what reached the audio log, the haptics device, the pools and the scenes.
// Sounds and effects borrow an instance from a pool named by their key and give it back after a
// wait on the game clock, so most tests step to just before and just after that moment. Guide
// fingers are loaded asynchronously instead and belong to their view, which releases them when
// disposed. Errors logged on purpose must be cleared before a test ends, or the fixture reports
// them.
TEST_F(ViewServicesTest, MoneySoundFollowsTheSoundSwitchAndPulsesWithVibrationOn) {
  struct Case {
    bool sound, vibration;
    int starts, pulses;
  };
  // All four settings of the two switches: the pulse follows vibration alone, so with the sound
  // off and vibration on there are 0 starts but still 1 pulse.
  for (const Case c : {Case{true, true, 1, 1}, Case{false, true, 0, 1}, Case{true, false, 1, 0}, Case{false, false, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.sound) + std::to_string(c.vibration));
    Engine::AudioLog::Records().Clear();
    haptics.ClearRecords();
    wallet->SoundOn = c.sound;
    wallet->VibrationOn = c.vibration;
    AudioViewComponentSystem::PlayMoneySound(audio);
    Run(100);
    EXPECT_EQ(Engine::AudioLog::StartCount("钱"), c.starts);
    ASSERT_EQ(static_cast<int>(haptics.Pulses().Size()), c.pulses);
    if (c.pulses == 1) {
      EXPECT_EQ(haptics.Pulses()[0].amplitude, 0.2f);
      EXPECT_EQ(haptics.Pulses()[0].frequency, 0.3f);
    }
  }
  // The last case left the sound switched off, which would silence the upgrade sound too.
  wallet->SoundOn = true;
  AudioViewComponentSystem::PlayUpgradeSound(audio);
  EXPECT_EQ(Engine::AudioLog::StartCount("升级"), 1);
}

TEST_F(ViewServicesTest, AudioPoolRootAndTheMusicSourceStayAcrossTheKitchenSceneLoad) {
  Engine::SceneObject* root = Engine::SceneGraph::Instance().Find("AudioPoolRoot");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->IsKeptAcrossSceneLoads());
  EXPECT_EQ(root, audio->audioRootTransform.Get());
  ASSERT_NE(audio->bgmAudioSrc.Get(), nullptr);
  // The music source sits on a named child of the kept root, so it outlives a scene load along
  // with its parent.
  EXPECT_EQ(&audio->bgmAudioSrc->Owner(), root->FindChild("背景音乐音效"));
  EXPECT_TRUE(audio->bgmAudioSrc->loop);
  ASSERT_NE(Engine::SceneGraph::Instance().FindScene("GameScene1"), nullptr) << "the kitchen scene has loaded";
  EXPECT_EQ(Engine::SceneGraph::Instance().LoadedScenes().size(), 1u);
}

TEST_F(ViewServicesTest, MusicLoadsItsClipOnceAndFollowsTheMusicSwitch) {
  auto& store = static_cast<Engine::ContentAssetStore&>(Engine::Assets::Store());
  // Entering the world at start-up started the music.
  ASSERT_NE(audio->bgmAudioSrc->Clip(), nullptr);
  EXPECT_TRUE(audio->bgmAudioSrc->IsPlaying());
  // Stops the music begun at start-up, so that silence after the next call shows the effect of the
  // switch.
  audio->StopBgm();
  wallet->MusicOn = false;
  audio->PlayMusic().Forget();
  Run(50);
  EXPECT_FALSE(audio->bgmAudioSrc->IsPlaying());
  EXPECT_EQ(Engine::AudioLog::StartCount("背景音乐"), 0);  // counted since the fixture's start
  wallet->MusicOn = true;
  // Two calls in a row: each starts the music, giving 2 starts, but they share one loaded clip, so
  // the store counts a single hold.
  audio->PlayMusic().Forget();
  audio->PlayMusic().Forget();
  Run(50);
  ASSERT_NE(audio->bgmAudioSrc->Clip(), nullptr);
  EXPECT_EQ(audio->bgmAudioSrc->Clip()->Key(), "背景音乐");
  EXPECT_EQ(store.HoldCount(Engine::AssetType::AudioClip, "背景音乐"), 1) << "loaded once, reused after";
  EXPECT_TRUE(audio->bgmAudioSrc->IsPlaying());
  EXPECT_EQ(Engine::AudioLog::StartCount("背景音乐"), 2);
  audio->StopBgm();
  EXPECT_FALSE(audio->bgmAudioSrc->IsPlaying());
}

TEST_F(ViewServicesTest, SoundsGoBackToTheirPoolAfterTheClipAndAreReused) {
  audio->PlaySound("钱音效").Forget();
  // The first sound is still playing, so the second needs an instance of its own.
  audio->PlaySound("钱音效").Forget();
  EXPECT_EQ(OutOfPool("钱音效").size(), 2u);
  EXPECT_EQ(OutOfPool("钱音效")[0]->Parent(), audio->audioRootTransform.Get());
  // At 590 ms the 600 ms clip is still playing; the further 30 ms below pass its end.
  Run(590);
  EXPECT_EQ(OutOfPool("钱音效").size(), 2u);
  Run(30);
  EXPECT_TRUE(OutOfPool("钱音效").empty()) << "the 0.6 s clip has ended";
  EXPECT_EQ(Pool("钱音效")->IdleCount(), 2u);
  const std::size_t objects = Engine::SceneGraph::Instance().ObjectCount();
  audio->PlaySound("钱音效").Forget();
  // Two instances are idle by now, so a third sound must not add an object to the scenes.
  EXPECT_EQ(Engine::SceneGraph::Instance().ObjectCount(), objects);
  Run(700);
}

// Each case starts an effect, covers it with an 8000 ms advertisement and then measures what is
// left of its life. About 100 ms of the game clock pass before the ad and 100 after it within the
// second wait, so roughly 200 ms of the life are used when the last two waits begin.
TEST_F(ViewServicesTest, EffectsStartedBeforeAnAdvertisementKeepTheirInstancesUntilItEnds) {
  struct Case {
    const char* name;
    const char* instance;
    std::int64_t lifeMs;
    void (*start)(ViewServicesTest&);
  };
  const Case cases[] = {
      {"sound", "升级音效", 1200, [](ViewServicesTest& t) { t.audio->PlaySound("升级音效").Forget(); }},
      {"particle", "金币特效3", 1500,
       [](ViewServicesTest& t) { VfxViewComponentSystem::PlayMoneyParticle3(t.vfx, &NormalRoot()); }},
      {"coin burst", "UI飞钱特效", 1200,
       [](ViewServicesTest& t) {
         VfxViewComponentSystem::PlayVfxInCircle(t.vfx, "UI飞钱特效", {0, 0, 0}, &NormalRoot(), 3, false);
       }},
  };
  Engine::AdScript script;
  script.readiness = Engine::AdReadiness::Ready;
  script.watchMs = 8000;
  // Short enough for an ad to be ready after the 100 ms run that follows each start.
  script.loadDelayMs = 10;
  app->AdSdk().SetScript(Engine::AdKind::Rewarded, script);
  auto* adView = scene->GetComponent<AdComponent>()->GetComponent<AdViewComponent>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(*this);
    Run(100);
    int rewards = 0;
    ASSERT_TRUE(app->AdSdk().IsRewardedReady());
    AdViewComponentSystem::ShowRewarded(adView, "test", [&rewards] { ++rewards; });
    // Longer than any of the three lives, so an effect timed by frames would be gone before the
    // check below.
    Run(5000);
    EXPECT_TRUE(app->AdSdk().IsAdOnScreen());
    EXPECT_FALSE(OutOfPool(c.instance).empty()) << "the game clock stands still while the ad shows";
    // Brings the time since the ad began to 8100 ms, just past its 8000 ms watch time.
    Run(3100);
    ASSERT_FALSE(app->AdSdk().IsAdOnScreen());
    EXPECT_EQ(rewards, 1);
    // Ends about 50 ms before the effect's life does: for the sound, 200 + 950 = 1150 of 1200 ms.
    // The next 100 ms carry it to 1250, past the end.
    Run(c.lifeMs - 250);
    EXPECT_FALSE(OutOfPool(c.instance).empty());
    Run(100);
    EXPECT_TRUE(OutOfPool(c.instance).empty());
  }
}

TEST_F(ViewServicesTest, ParticlesPlayAtTheirParentForTheirDuration) {
  Engine::SceneObject& parent = Engine::SceneObject::Create("Panel");
  parent.GetTransform().SetPosition({3, 4, 5});
  VfxViewComponentSystem::PlayMoneyParticle1(vfx, &parent);
  ASSERT_EQ(OutOfPool("金币特效1").size(), 1u);
  Engine::SceneObject* fx = OutOfPool("金币特效1")[0];
  EXPECT_EQ(fx->Parent(), &parent);
  // The parent was moved away from the origin first, so an effect left at its template's position
  // would be noticed.
  EXPECT_EQ(fx->GetTransform().Position(), (Engine::Vector3{3, 4, 5}));
  ASSERT_EQ(Engine::ParticleLog::Records().Size(), 1u);
  EXPECT_EQ(Engine::ParticleLog::Records()[0].what, Engine::ParticleEvent::Play);
  // One frame beyond a second is enough for this effect to finish and go back.
  Run(1010);
  EXPECT_TRUE(OutOfPool("金币特效1").empty());
  EXPECT_EQ(Pool("金币特效1")->IdleCount(), 1u);
}

TEST_F(ViewServicesTest, VfxInCircleWithNoIconsPlaysTheSoundAndPulseAndSpawnsNothing) {
  VfxViewComponentSystem::PlayVfxInCircle(vfx, "UI飞钱特效", {0, 0, 0}, &NormalRoot(), 0, false);
  EXPECT_EQ(Engine::AudioLog::StartCount("钱"), 1);
  EXPECT_EQ(haptics.Pulses().Size(), 1u);
  Run(100);
  EXPECT_TRUE(OutOfPool("UI飞钱特效").empty());
  // Nothing is out and nothing is idle, which together rule out an icon that was made and returned
  // at once.
  EXPECT_EQ(Pool("UI飞钱特效")->IdleCount(), 0u) << "nothing was ever made";
  Run(1200);
}

TEST_F(ViewServicesTest, TenIconsAreAllBackIn1200MsAndASecondBurstMakesNone) {
  Engine::SceneObject& counter = Engine::SceneObject::Create("Counter", &NormalRoot());
  counter.AddBehaviour<Engine::RectTransform>();
  // Placed well outside the unit circle around the start, so that the burst and the arrival can't
  // be mistaken for each other.
  counter.GetTransform().SetPosition({2, 6, 0});
  VfxViewComponentSystem::PlayVfxInCircle(vfx, "UI飞钱特效", {0, 0, 0}, &counter, 10, false);
  std::vector<Engine::SceneObject*> icons = OutOfPool("UI飞钱特效");
  ASSERT_EQ(icons.size(), 10u);
  // The icons hang under the UI root and not under the counter they fly to.
  for (Engine::SceneObject* icon : icons) EXPECT_EQ(icon->Parent(), &NormalRoot());
  // Still in the first part of the flight, where the icons spread out around the start and have
  // not yet left for the counter.
  Run(490);
  for (Engine::SceneObject* icon : icons) {
    const Engine::Vector3 p = icon->GetTransform().Position();
    EXPECT_LE(p.x * p.x + p.y * p.y, 1.0001f) << "the burst stays in the unit circle";
  }
  // Now at 1190 ms: the icons have arrived but are still out. The 20 ms run further down passes
  // 1200, when they go back.
  Run(700);
  EXPECT_EQ(OutOfPool("UI飞钱特效").size(), 10u);
  for (Engine::SceneObject* icon : icons) {
    const Engine::Vector3 p = icon->GetTransform().Position();
    EXPECT_NEAR(p.x, 2.0f, 0.01f) << "at the counter";
    EXPECT_NEAR(p.y, 6.0f, 0.01f);
  }
  Run(20);
  EXPECT_TRUE(OutOfPool("UI飞钱特效").empty());
  EXPECT_EQ(Pool("UI飞钱特效")->IdleCount(), 10u);

  // With ten icons idle, a second burst of ten must be served from the pool alone.
  const std::size_t objects = Engine::SceneGraph::Instance().ObjectCount();
  VfxViewComponentSystem::PlayVfxInCircle(vfx, "UI飞钱特效", {0, 0, 0}, &counter, 10, false);
  EXPECT_EQ(OutOfPool("UI飞钱特效").size(), 10u);
  EXPECT_EQ(Engine::SceneGraph::Instance().ObjectCount(), objects) << "the pool hands out the same instances";
  Run(1300);
  EXPECT_EQ(Pool("UI飞钱特效")->IdleCount(), 10u);
}

TEST_F(ViewServicesTest, InstancesDestroyedDuringTheirWaitEndQuietly) {
  Engine::SceneObject& parent = Engine::SceneObject::Create("WorldPart");
  VfxViewComponentSystem::PlayMoneyParticle1(vfx, &parent);
  Engine::SceneObject* sound = nullptr;
  audio->PlaySound("升级音效").Forget();
  sound = OutOfPool("升级音效").at(0);
  // Moved under the part that will be destroyed, as the icons are below, so that one call removes
  // all three kinds of instance during their waits.
  sound->SetParent(&parent);
  VfxViewComponentSystem::PlayVfxInCircle(vfx, "UI飞钱特效", {0, 0, 0}, &NormalRoot(), 2, false);
  // The list is a snapshot, so moving icons to another parent does not disturb the loop.
  for (Engine::SceneObject* icon : OutOfPool("UI飞钱特效")) icon->SetParent(&parent);
  Run(100);
  parent.Destroy();  // a world reset takes the world's template with everything under it
  // Outlasts the waits of the sound, the particle and the icons, so each has tried to finish after
  // its instance was destroyed.
  Run(2000);
  // A destroyed instance must not be put back, or the pool would later hand out a dead object.
  EXPECT_EQ(Pool("金币特效1")->IdleCount(), 0u);
  EXPECT_EQ(Pool("升级音效")->IdleCount(), 0u);
  EXPECT_EQ(Pool("UI飞钱特效")->IdleCount(), 0u);
  EXPECT_TRUE(log->errors.empty());
}

TEST_F(ViewServicesTest, TemplatesWithoutTheirBehaviourAndUnknownKeysFailNamingThem) {
  struct Case {
    const char* name;
    void (*start)(ViewServicesTest&);
    const char* error;
  };
  // The first two cases swap the keys, giving the sound service a particle template and the
  // particle service a sound template; the third names no template at all.
  const Case cases[] = {
      {"sound without audio source", [](ViewServicesTest& t) { t.audio->PlaySound("金币特效1").Forget(); },
       "sound template 金币特效1 has no AudioSource"},
      {"particle without effect",
       [](ViewServicesTest& t) { VfxViewComponentSystem::PlayParticlePool(t.vfx, "钱音效", &NormalRoot()); },
       "particle template 钱音效 has no ParticleEffect"},
      {"unknown key", [](ViewServicesTest& t) { t.audio->PlaySound("没有的音效").Forget(); }, "没有的音效"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's error, so that each case has to log its own.
    log->Clear();
    c.start(*this);
    Run(20);
    EXPECT_TRUE(log->HasError(c.error)) << (log->errors.empty() ? "" : log->errors.front());
  }
  // These errors were wanted, so they are removed before TearDown counts them as failures.
  log->Clear();
  EXPECT_TRUE(OutOfPool("金币特效1").empty()) << "a refused instance goes back to its pool";
  EXPECT_TRUE(OutOfPool("钱音效").empty());
}

class GuideFingerTest : public ViewGameTest {
 protected:
  BeginnerGuideFingerView* NewFinger() { return scene->AddChild<BeginnerGuideFingerView>(); }
  // Counts the canvas wrappers among the view's direct children; the cast gives null for children
  // of other types.
  static int WrapCount(BeginnerGuideFingerView* view) {
    int n = 0;
    for (Entity* child : view->ChildList())
      if (dynamic_cast<WrapCanvas*>(child) != nullptr) ++n;
    return n;
  }
};

TEST_F(GuideFingerTest, TheThreeDTypesGetACanvasWrapperAndShowHideBeforeTheLoadDoNothing) {
  struct Case {
    EBeginnerGuideFingerType type;
    const char* key;
    int wraps;
  };
  Engine::SceneObject& parent = Engine::SceneObject::Create("Board");
  for (const Case c : {Case{EBeginnerGuideFingerType::UI, "新手引导手势UI", 0},
                       Case{EBeginnerGuideFingerType::UI3D, "新手引导手势UI3D", 1},
                       Case{EBeginnerGuideFingerType::DragUI3D, "新手拖动引导手势UI3D", 1}}) {
    SCOPED_TRACE(c.key);
    BeginnerGuideFingerView* view = NewFinger();
    BeginnerGuideFingerViewSystem::Load(view, c.type, &parent).Forget();
    BeginnerGuideFingerViewSystem::Hide(view);  // before the instance arrives (next pump)
    BeginnerGuideFingerViewSystem::Show(view);
    // Shows that the load really is still pending, so the two calls above had no finger to act on.
    EXPECT_FALSE(view->fingerObject.IsAlive());
    Run(20);
    Engine::SceneObject* finger = view->fingerObject.Get();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->Name(), c.key);
    EXPECT_EQ(finger->Parent(), &parent);
    EXPECT_TRUE(finger->ActiveSelf());
    EXPECT_EQ(WrapCount(view), c.wraps);
    if (c.wraps == 1) {
      const Engine::Canvas* canvas = finger->FindChild("3DCanvas")->GetBehaviour<Engine::Canvas>();
      // The wrapper must have bound the finger's canvas to the main camera, as for any world
      // canvas.
      EXPECT_EQ(canvas->GetCamera(),
                Engine::SceneGraph::Instance().Find("Launcher/MainCameraRoot")->GetBehaviourInChildren<Engine::Camera>(true));
    }
    BeginnerGuideFingerViewSystem::Hide(view);
    EXPECT_FALSE(finger->ActiveSelf());
    BeginnerGuideFingerViewSystem::Show(view);
    EXPECT_TRUE(finger->ActiveSelf());
    // Taken while the finger is alive, because the plain pointer can't be used once the view is
    // disposed, whereas the reference can still be asked.
    const Engine::SceneObjectRef ref = finger->Ref();
    view->Dispose();
    EXPECT_FALSE(ref.IsAlive()) << "the destroy system releases the finger";
  }
}

TEST_F(GuideFingerTest, AViewDisposedBeforeItsInstanceArrivesReleasesIt) {
  auto& store = static_cast<Engine::ContentAssetStore&>(Engine::Assets::Store());
  // The baseline to return to: a late instance that nobody released would leave the count one
  // higher.
  const std::size_t tracked = store.TrackedInstanceCount();
  Engine::SceneObject& parent = Engine::SceneObject::Create("Board");
  BeginnerGuideFingerView* view = NewFinger();
  BeginnerGuideFingerViewSystem::Load(view, EBeginnerGuideFingerType::UI3D, &parent).Forget();
  // No frame has run since the load began, so the instance arrives for a view that is already
  // gone.
  view->Dispose();
  Run(30);
  // The late instance must not stay under the parent either, which is still alive and would keep
  // showing it.
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_EQ(store.TrackedInstanceCount(), tracked);
}

TEST_F(GuideFingerTest, ATypeOutsideTheEnumerationThrowsNamingIt) {
  BeginnerGuideFingerView* view = NewFinger();
  try {
    // The error must come out of this call itself, not out of a later frame, since the try block
    // covers nothing else.
    BeginnerGuideFingerViewSystem::Load(view, static_cast<EBeginnerGuideFingerType>(3), &NormalRoot()).Forget();
    ADD_FAILURE() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("eBeginnerGuideFingerType"), std::string::npos) << e.what();
  }
  // Gives a load that was started in spite of the error time to deliver a finger.
  Run(20);
  EXPECT_FALSE(view->fingerObject.IsAlive());
}

}  // namespace
}  // namespace Velloran
