// Beat sounds on the audio clock: the rune track's scheduling pattern over a long run
// (late ticks, a long frame, a sound-pack change, both kinds of pause) puts every onset
// on its exact frame and on the beat grid; the rules for past, present and future start
// times; the audio clock itself.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioClockLink.h"
#include "tests/helpers/AudioBeatPattern.h"
#include "tests/helpers/AudioFixture.h"

using namespace eng;
using namespace eng::testing;

namespace {

// The beat step of the game, reduced to what reaches the audio: a repeating timer on
// the game clock; on each counted tick the counter advances and the track is scheduled
// from the audio time of the moment the tick fell due.
class BeatStep : public Behaviour {
 public:
  BeatPattern* pattern = nullptr;
  double beat = 0.15;
  std::function<bool(int64_t tick)> counted = [](int64_t) { return true; };
  std::function<void(int64_t tick)> onTick;
  int64_t ticks = 0;
  int contTempo = 15;
  int64_t maxTicksInOneFrame = 0;

  void Start() override {
    firstDue_ = engine().time.time;
    InvokeRepeating("Beat", 0, beat, [this] { Beat(); });
  }

 private:
  void Beat() {
    double due = firstDue_ + ticks * beat;
    int64_t tick = ticks++;
    if (engine().time.frameCount != lastFrame_) {
      lastFrame_ = engine().time.frameCount;
      inFrame_ = 0;
    }
    maxTicksInOneFrame = std::max(maxTicksInOneFrame, ++inFrame_);
    if (onTick) onTick(tick);
    if (!counted(tick)) {
      if (pattern->prepared()) pattern->PauseBeat();
      return;
    }
    contTempo = (contTempo + 1) % 16;
    pattern->Tick(contTempo, engine().services.audio->AudioTimeOf(due));
  }
  double firstDue_ = 0;
  int64_t lastFrame_ = -1;
  int64_t inFrame_ = 0;
};

}  // namespace

TEST(AudioSchedule, RuneTrackPatternPutsEveryOnsetOnItsExactFrame) {
  AudioSettings settings;  // the mix is analysed as it is made, not kept
  HeadlessAudio h(settings);
  OnsetDetector detector;
  h.audio->SetRenderTap([&](const float* s, int n, int64_t first) { detector.Feed(s, n, first); });
  BeatPattern pattern(*h.audio, 0.15);
  auto* step = h.engine.CreateObject("beat")->AddComponent<BeatStep>();
  step->pattern = &pattern;
  // Beats 700..709 fall on a screen that does not count them (the track is stopped).
  step->counted = [](int64_t tick) { return tick < 700 || tick >= 710; };
  int64_t packChange = -1;
  std::vector<int64_t> gridBreaks;  // audio frames where the game clock stood still
  step->onTick = [&](int64_t tick) {
    if (tick == 300) {  // a sound-pack change: every slot takes its new clip
      packChange = h.audio->LiveFrames();
      for (int s = 0; s < 16; ++s) pattern.SetClip(s, MarkerClip(s, 48000, 1));
    }
  };
  while (step->ticks < 1000) {
    if (step->ticks == 200) {
      h.engine.Frame(0.33);  // one long frame: two beats fall due inside it
      continue;
    }
    if (step->ticks == 450) {
      // The pause panel: the track stops and the game clock stands still for 2 s
      // while the audio clock runs on.
      pattern.PauseBeat();
      gridBreaks.push_back(h.audio->LiveFrames());
      h.engine.time.timeScale = 0;
      h.Run(60);
      h.engine.time.timeScale = 1;
      h.Run(1);
      continue;
    }
    h.Run(1);
  }
  h.Run(60);
  EXPECT_GE(step->maxTicksInOneFrame, 2);

  int64_t end = h.audio->LiveFrames() - kMarkerFrames;
  std::vector<Onset> expected = pattern.Expected(end);
  std::vector<Onset> heard;
  for (auto& o : detector.onsets())
    if (o.frame < end) heard.push_back(o);
  EXPECT_EQ(detector.unreadable(), 0);
  ASSERT_GT(expected.size(), 900u);
  ASSERT_EQ(heard.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(heard[i].frame, expected[i].frame) << "onset " << i;
    ASSERT_EQ(heard[i].slot, expected[i].slot) << "onset " << i;
    // The very next beat after the pack change already sounds with the new pack.
    ASSERT_EQ(heard[i].pack, heard[i].frame >= packChange ? 1 : 0) << "onset " << i;
  }
  EXPECT_EQ(pattern.lateSchedules(), 0);

  // The quarters lie on one grid of 7 200 frames (0.15 s) between the clock's stops,
  // whatever the lateness of the frame that scheduled them.
  const auto& grid = pattern.gridOnsets();
  ASSERT_GT(grid.size(), 800u);
  int64_t origin = grid.front();
  size_t nextBreak = 0;
  for (int64_t f : grid) {
    if (nextBreak < gridBreaks.size() && f >= gridBreaks[nextBreak]) {
      origin = f;
      ++nextBreak;
    }
    ASSERT_EQ((f - origin) % 7200, 0) << "onset at frame " << f;
  }
}

TEST(AudioSchedule, StartTimesInThePastStartAtOnceFromTheFirstSample) {
  HeadlessAudio h;
  h.Run(30);  // one second mixed
  // Start times relative to the mixer's position when the command is sent, in frames,
  // and where the first sample must land relative to it.
  struct Case {
    const char* name;
    double offset;
    int64_t lands;
  };
  const Case cases[] = {
      {"long past", -30000, 0},
      {"one frame past", -1, 0},
      {"exactly now", 0, 0},
      {"rounds to the nearest frame", 100.4, 100},
      {"rounds up from a half", 100.5, 101},
      {"well ahead", 4000, 4000},
  };
  for (auto& c : cases) {
    int64_t now = h.audio->LiveFrames();
    auto* s = h.NewSource(c.name);
    s->SetClip(RampClip(8));
    s->PlayScheduled((now + c.offset) / 48000.0);
    h.Run(10);
    int64_t onset = h.FirstSound(now);
    EXPECT_EQ(onset, now + c.lands) << c.name;
    if (onset >= 0) {
      EXPECT_EQ(h.Left(onset), std::ldexp(1.0f, -20)) << c.name << ": starts at its first sample";
    }
    s->Stop();
    h.Run(10);
  }
}

TEST(AudioSchedule, ClockIsConstantWithinAFrameAndRunsOnWhileTheGameIsPaused) {
  HeadlessAudio h;
  struct Probe : Behaviour {
    double first = -1, second = -1;
    void Update() override { first = engine().services.audio->Time(); }
    void LateUpdate() override { second = engine().services.audio->Time(); }
  };
  auto* p = h.engine.CreateObject("probe")->AddComponent<Probe>();
  h.Run(30);
  EXPECT_EQ(p->first, p->second);
  EXPECT_EQ(h.audio->TimeFrames(), 29 * 1600);  // the previous frame's end: 29/30 s
  EXPECT_DOUBLE_EQ(h.audio->Time(), h.audio->TimeFrames() / 48000.0);
  h.engine.time.timeScale = 0;
  h.Run(30);
  EXPECT_EQ(h.audio->TimeFrames(), 59 * 1600);
  EXPECT_NEAR(h.engine.time.time, h.engine.time.unscaledTime - 1.0, 1e-9);
  // A moment of the frozen game clock maps to now on the audio clock.
  EXPECT_NEAR(h.audio->AudioTimeOf(h.engine.time.time), h.audio->Time(), 1.0 / 30 + 1e-9);
}
