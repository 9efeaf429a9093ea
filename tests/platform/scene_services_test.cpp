// The engine's scene services on the headless host's virtual clock: audio sources and their clip
// assets, particle effects, haptics and random numbers; every recorded call carries the frame and
// the virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/content_asset_store.h"
#include "platform/haptics.h"
#include "platform/host.h"
#include "platform/particle_effect.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/template_format.h"
#include "platform/time.h"
#include "test_util.h"

namespace Engine {
namespace {

class SceneServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneGraph::Instance().Reset();
    // The logs are static and outlive a test, so records of an earlier test would upset the counts
    // below.
    AudioLog::Records().Clear();
    ParticleLog::Records().Clear();
    HeadlessHost::Options o;
    o.startUtcMs = 1'700'000'000'000;
    host = std::make_unique<HeadlessHost>(o);
    // Starting at frame 5 instead of 0 lets the tests tell a properly stamped record from one
    // whose frame and time were left at zero.
    host->RunFrames(5);  // 100 ms of virtual time
  }
  void TearDown() override {
    host.reset();
    SceneGraph::Instance().Reset();
    Time::HostAccess::Reset();
  }
  // Frames of 20 ms until `ms` have passed.
  void Run(int ms) { host->RunFrames(ms / 20); }

  std::unique_ptr<HeadlessHost> host;
};

TEST_F(SceneServicesTest, AudioSourceLogsStartsAndStopsWithClipFrameAndVirtualTime) {
  SceneObject& object = SceneObject::Create("Sound");
  AudioSource& source = object.AddBehaviour<AudioSource>();
  source.SetClip(std::make_shared<const AudioClip>("钱", 0.5f));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  // The clip started at 100 ms and lasts 500 ms, so it ends at 600. This run stops at 580, one
  // frame short of the end, and the next one at 620, one frame past it.
  Run(480);
  EXPECT_TRUE(source.IsPlaying());
  Run(40);
  EXPECT_FALSE(source.IsPlaying()) << "a clip that does not loop ends after its length";
  source.Stop();  // not playing: nothing to log
  // Without looping, the clip would be over long before the 2000 ms below have passed, and the
  // Stop after them would log nothing.
  source.loop = true;
  source.Play();
  Run(2000);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  source.Play();
  object.SetActive(false);  // disabling stops it

  const std::vector<AudioRecord> r = AudioLog::Records().All();
  // Three calls to Play and two real stops make five records. Neither the clip running out at its
  // end nor the Stop on a silent source adds one; the last Stop comes from deactivating the
  // object.
  ASSERT_EQ(r.size(), 5u);
  const AudioEvent expected[] = {AudioEvent::Start, AudioEvent::Start, AudioEvent::Stop, AudioEvent::Start,
                                 AudioEvent::Stop};
  for (std::size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].what, expected[i]) << i;
    EXPECT_EQ(r[i].ClipKey(), "钱");
    EXPECT_EQ(r[i].objectId, object.InstanceId());
  }
  EXPECT_EQ(r[0].frame, 5);
  EXPECT_EQ(r[0].realtimeMs, 100);
  EXPECT_EQ(r[1].frame, 31);
  EXPECT_EQ(r[1].realtimeMs, 620);
  // The looping start at 620 plus 2000 ms of play.
  EXPECT_EQ(r[2].realtimeMs, 2620);
  EXPECT_EQ(AudioLog::StartCount("钱"), 3);
}

TEST_F(SceneServicesTest, AudioSourceWithoutClipOrDisabledPlaysNothing) {
  test::ConsoleCapture console;
  SceneObject& object = SceneObject::Create("Sound");
  AudioSource& source = object.AddBehaviour<AudioSource>();
  source.Play();
  EXPECT_TRUE(console.Contains(LogLevel::Warning, "without a clip"));
  // With a clip in place, being disabled is the only reason left for the second refusal. Both
  // refusals are warnings, not exceptions, and neither leaves a record.
  source.SetClip(std::make_shared<const AudioClip>("背景音乐", 96.0f));
  source.SetEnabled(false);
  source.Play();
  EXPECT_TRUE(console.Contains(LogLevel::Warning, "a disabled audio source cannot play: /Sound"));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(AudioLog::Records().Empty());
}

TEST_F(SceneServicesTest, ParticleEffectPlaysForItsDurationAndIsRecorded) {
  SceneObject& object = SceneObject::Create("金币特效1");
  ParticleEffect& effect = object.AddBehaviour<ParticleEffect>();
  effect.duration = 1.0f;
  effect.Play();
  // Played at 100 ms for one second, the effect ends at 1100. The clock reads 1080 after this run
  // and 1120 after the next.
  Run(980);
  EXPECT_TRUE(effect.IsPlaying());
  Run(40);
  EXPECT_FALSE(effect.IsPlaying());
  effect.loop = true;
  effect.Play();
  Run(5000);
  EXPECT_TRUE(effect.IsPlaying());
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());

  const std::vector<ParticleRecord> r = ParticleLog::Records().All();
  // As with audio, running out is not recorded: only the two Play calls and the explicit Stop are.
  // That Stop falls at 1120 + 5000 = 6120 ms, which is frame 306 at 20 ms each.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].what, ParticleEvent::Play);
  EXPECT_EQ(r[0].objectName, "金币特效1");
  EXPECT_EQ(r[0].realtimeMs, 100);
  EXPECT_EQ(r[1].what, ParticleEvent::Play);
  EXPECT_EQ(r[1].realtimeMs, 1120);
  EXPECT_EQ(r[2].what, ParticleEvent::Stop);
  EXPECT_EQ(r[2].frame, 306);
  EXPECT_EQ(r[2].realtimeMs, 6120);
}

TEST_F(SceneServicesTest, HapticPulsesAreRecordedAndBadValuesRefused) {
  FakeHaptics haptics;
  // The device is held by pointer, so the fake has to live as long as pulses are sent through it.
  Haptics::SetDevice(&haptics);
  Haptics::Device().PlayEmphasis(0.2f, 0.3f);
  Run(200);
  // 1 and 0 are the ends of the allowed range and must be accepted.
  Haptics::Device().PlayEmphasis(1.0f, 0.0f);
  ASSERT_EQ(haptics.Pulses().Size(), 2u);
  EXPECT_EQ(haptics.Pulses()[0].amplitude, 0.2f);
  EXPECT_EQ(haptics.Pulses()[0].frequency, 0.3f);
  EXPECT_EQ(haptics.Pulses()[0].frame, 5);
  EXPECT_EQ(haptics.Pulses()[0].realtimeMs, 100);
  EXPECT_EQ(haptics.Pulses()[1].realtimeMs, 300);
  // NaN compares false with everything, so a check written as "below 0 or above 1" would let it
  // through; it has to be refused like the values outside the range.
  for (const auto& [a, f] : {std::pair{-0.1f, 0.5f}, std::pair{0.5f, 1.5f}, std::pair{NAN, 0.5f}}) {
    EXPECT_THROW(Haptics::Device().PlayEmphasis(a, f), std::invalid_argument) << a << " " << f;
  }
  // A refused pulse must throw before it is recorded.
  EXPECT_EQ(haptics.Pulses().Size(), 2u);
}

TEST(RecordLog, KeepsTheNewestRecordsOldestFirst) {
  // With room for three, adding 1 to 5 drops 1 and 2. Index 0 is then the oldest record kept, so 3
  // is already past the end, while Total still counts the dropped ones.
  RecordLog<int> log(3);
  for (int i = 1; i <= 5; ++i) log.Add(i);
  EXPECT_EQ(log.All(), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(log.Total(), 5u);
  EXPECT_THROW(log[3], std::out_of_range);
  EXPECT_THROW(RecordLog<int>(0), std::invalid_argument);
}

TEST(Random, SeededSequencesRepeatAndIntegerRangesExcludeTheUpperBound) {
  Random::InitState(42);
  std::vector<std::uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random::NextUInt());
  Random::InitState(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), first[static_cast<std::size_t>(i)]);
  Random::InitState(43);
  EXPECT_NE(Random::NextUInt(), first[0]);

  struct Case {
    int min, max;
  };
  // The last case spans 4294967295 values, more than an int can hold, so computing max - min in
  // int would overflow. Its lower bound is written as a subtraction because 2147483648 is no int
  // literal.
  for (const Case c : {Case{0, 3}, Case{-5, 5}, Case{7, 8}, Case{-2147483647 - 1, 2147483647}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // Widened before subtracting for the same reason. Only small spans are checked for full
    // coverage: 2000 draws cannot fill the widest range, but they all but surely hit each of ten
    // values, and the fixed seed makes the outcome repeatable.
    const long long span = static_cast<long long>(c.max) - c.min;
    if (span <= 10) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value of a small range comes up";
    }
  }
  // An empty or reversed integer range gives the lower argument back; the bounds are not swapped.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST(Random, FloatRangesAndPointsInsideTheUnitCircle) {
  Random::InitState(7);
  for (int i = 0; i < 1000; ++i) {
    const float v = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    // Unlike the integer form, the float form accepts reversed bounds and draws between them. Its
    // upper bound may also come up, hence LE and not LT.
    const float w = Random::Range(3.0f, -2.0f);
    ASSERT_GE(w, -2.0f);
    ASSERT_LE(w, 3.0f);
  }
  // An infinite span is expected to give NaN, neither infinity nor an exception.
  EXPECT_TRUE(std::isnan(Random::Range(0.0f, INFINITY)));
  double sx = 0, sy = 0;
  int outer = 0;
  constexpr int kN = 4000;
  for (int i = 0; i < kN; ++i) {
    const Vector2 p = Random::InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    sx += p.x;
    sy += p.y;
    // 0.25 is the square of radius 1/2, which saves a root. The inner disc holds a quarter of the
    // area; drawing the radius evenly would put only half the points outside it and fail the check
    // below.
    if (p.x * p.x + p.y * p.y > 0.25f) ++outer;
  }
  EXPECT_NEAR(sx / kN, 0.0, 0.05);
  EXPECT_NEAR(sy / kN, 0.0, 0.05);
  EXPECT_NEAR(static_cast<double>(outer) / kN, 0.75, 0.04) << "uniform over the disc: 3/4 lie beyond radius 1/2";
}

class ClipContentTest : public ::testing::Test {
 protected:
  void SetUp() override { SceneGraph::Instance().Reset(); }
  void TearDown() override { SceneGraph::Instance().Reset(); }
  // Fills the folder with templates and a clip manifest, then replaces the store, so that nothing
  // loaded from earlier content carries over.
  void Write(const std::string& clips, const std::vector<std::pair<std::string, std::string>>& templates) {
    test::WriteTemplateFolder(dir.Path(), templates);
    test::WriteFile(dir.Path() / "clips.tsv", clips);
    ContentAssetStore::Options o;
    o.contentDir = dir.Path();
    store = std::make_unique<ContentAssetStore>(o);
  }
  // Declared before the store, so it is destroyed after it and the folder outlasts its reader.
  test::TempDir dir;
  std::unique_ptr<ContentAssetStore> store;
};

TEST_F(ClipContentTest, ClipsLoadWithTheirLengthsAndTemplatesCarryThem) {
  // The manifest holds a key, a tab and a length in seconds per line; the line starting with # is
  // skipped. The second template names no clip on purpose.
  Write("# key\tseconds\n钱\t0.6\n背景音乐\t96\n",
        {{"钱音效", R"({"behaviours": [{"type": "AudioSource", "clip": "钱"}]})"},
         {"背景音乐音效", R"({"behaviours": [{"type": "AudioSource", "loop": true}]})"},
         {"金币特效1", R"({"behaviours": [{"type": "ParticleEffect", "duration": 1.5, "loop": true}]})"}});
  // Neither Initialize nor a frame is needed first: the handle is already complete when the call
  // returns.
  AssetHandle clip = store->LoadAsset<AudioClip>("背景音乐");
  ASSERT_EQ(clip.Status(), AsyncStatus::Succeeded) << clip.ErrorMessage();
  EXPECT_FLOAT_EQ(clip.ResultAs<AudioClip>()->Length(), 96.0f);
  // An unknown key yields a failed handle that names it, not an exception.
  AssetHandle missing = store->LoadAsset<AudioClip>("煎锅");
  EXPECT_EQ(missing.Status(), AsyncStatus::Failed);
  EXPECT_NE(missing.ErrorMessage().find("audio clip not found: 煎锅"), std::string::npos) << missing.ErrorMessage();

  AssetHandle sound = store->Instantiate("钱音效", nullptr, false);
  ASSERT_EQ(sound.Status(), AsyncStatus::Succeeded) << sound.ErrorMessage();
  const AudioSource* source = sound.InstanceResult()->GetBehaviour<AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->Clip(), nullptr);
  EXPECT_EQ(source->Clip()->Key(), "钱");
  EXPECT_FLOAT_EQ(source->Clip()->Length(), 0.6f);
  EXPECT_FALSE(source->loop);
  AssetHandle music = store->Instantiate("背景音乐音效", nullptr, false);
  ASSERT_EQ(music.Status(), AsyncStatus::Succeeded);
  // Leaving out the clip is valid and gives a null one, unlike naming a clip that the manifest
  // lacks.
  EXPECT_EQ(music.InstanceResult()->GetBehaviour<AudioSource>()->Clip(), nullptr);
  EXPECT_TRUE(music.InstanceResult()->GetBehaviour<AudioSource>()->loop);
  AssetHandle fx = store->Instantiate("金币特效1", nullptr, false);
  ASSERT_EQ(fx.Status(), AsyncStatus::Succeeded);
  EXPECT_FLOAT_EQ(fx.InstanceResult()->GetBehaviour<ParticleEffect>()->duration, 1.5f);
  EXPECT_TRUE(fx.InstanceResult()->GetBehaviour<ParticleEffect>()->loop);
}

TEST_F(ClipContentTest, TemplateFaultsAndMalformedClipLinesAreNamed) {
  Write("钱\t0.6\n",
        {{"a", R"({"behaviours": [{"type": "AudioSource", "clip": "没有"}]})"},
         {"b", R"({"behaviours": [{"type": "ParticleEffect", "duration": 0}]})"}});
  // The wrong clip name surfaces when the template is loaded, before any instance exists, and the
  // message gives the behaviour's index, type and property.
  AssetHandle a = store->LoadAsset<TemplateAsset>("a");
  EXPECT_NE(a.ErrorMessage().find("behaviours[0] (AudioSource).clip: audio clip not in the clip manifest: 没有"),
            std::string::npos)
      << a.ErrorMessage();
  AssetHandle b = store->LoadAsset<TemplateAsset>("b");
  EXPECT_NE(b.ErrorMessage().find("behaviours[0] (ParticleEffect).duration: value out of range"), std::string::npos)
      << b.ErrorMessage();

  // In order: a space instead of the tab, a zero length, a negative one, text, a repeated key, and
  // exponent notation, which is refused although it is a number.
  for (const char* bad : {"钱 0.6\n", "钱\t0\n", "钱\t-1\n", "钱\tabc\n", "钱\t1\n钱\t2\n", "钱\t1e3\n"}) {
    SCOPED_TRACE(bad);
    Write(bad, {});
    AssetHandle h = store->Initialize();
    EXPECT_EQ(h.Status(), AsyncStatus::Failed);
    EXPECT_NE(h.ErrorMessage().find("clips.tsv line"), std::string::npos) << h.ErrorMessage();
  }
}

}  // namespace
}  // namespace Engine
