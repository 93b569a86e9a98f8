// The rules of a source, heard in the headless mix: pause and resume where it was,
// one-shots over everything, what a clip change does in each state, restarts and
// stops without clicks, and the component's life on its object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "tests/helpers/AudioFixture.h"

using namespace eng;
using namespace eng::testing;

namespace {
constexpr int kFade = 96;  // the mixer's de-click fade, in frames
// Gives each clip sample its own value, so a position that is off by one frame shows up. Sample 0
// is 2^-20 rather than zero, which lets an onset be told from silence, and sample 47999 is about
// 0.046. Scaling by a power of two is exact in float, so the tests can compare with ASSERT_EQ.
float RampAt(int64_t i) { return std::ldexp(float(i + 1), -20); }
}  // namespace

TEST(AudioSource, PauseHoldsThePlayingClipAtItsSampleAndResumeGoesOnFromThere) {
  HeadlessAudio h;
  h.Run(1);
  auto* s = h.NewSource();
  s->SetClip(RampClip(48000));
  int64_t start = h.audio->LiveFrames();
  s->Play();
  EXPECT_EQ(s->state(), AudioSourceState::Playing);
  h.Run(10);
  int64_t paused = h.audio->LiveFrames();
  s->Pause();
  EXPECT_EQ(s->state(), AudioSourceState::Paused);
  h.Run(20);
  int64_t resumed = h.audio->LiveFrames();
  s->UnPause();
  EXPECT_EQ(s->state(), AudioSourceState::Playing);
  h.Run(40);

  for (int64_t f = start; f < paused; ++f) ASSERT_EQ(h.Left(f), RampAt(f - start)) << f;
  // The fade gain is already below full on the first paused frame, hence the strict less-than for
  // all 96 frames.
  for (int64_t f = paused; f < paused + kFade; ++f) ASSERT_LT(h.Left(f), RampAt(f - start)) << "fading out";
  // Starts one frame early on purpose: the last of the 96 fade frames has already reached zero.
  for (int64_t f = paused + kFade - 1; f < resumed; ++f) ASSERT_EQ(h.Left(f), 0.0f) << "held silent at " << f;
  // The clip keeps moving under the fade, so it holds 96 samples past the pause. Paused 16000
  // frames in, it would hold at sample 16096 and go on from there.
  int64_t held = paused - start + kFade;  // the clip sample it holds at
  for (int64_t k = 0; k < kFade - 1; ++k) ASSERT_LT(h.Left(resumed + k), RampAt(held + k)) << "fading in";
  // The samples still to come after the hold: 48000 - 16096 = 31904 in the same example. The frame
  // at `resumed + tail` is then the first one after the clip.
  int64_t tail = 48000 - held;
  for (int64_t k = kFade; k < tail; ++k) ASSERT_EQ(h.Left(resumed + k), RampAt(held + k)) << k;
  EXPECT_EQ(h.Left(resumed + tail), 0.0f) << "ends with the clip's last sample";
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
}

TEST(AudioSource, PauseHoldsAScheduleForTheTimeItStillHadToWait) {
  HeadlessAudio h;
  h.Run(3);
  auto* s = h.NewSource();
  s->SetClip(RampClip(100));
  int64_t at = h.audio->LiveFrames() + 20000;
  // The schedule is given in seconds of the audio clock. Dividing by 48000.0 keeps the fraction in
  // double, so the onset can still be checked to the frame.
  s->PlayScheduled(at / 48000.0);
  EXPECT_EQ(s->state(), AudioSourceState::Scheduled);
  h.Run(5);
  int64_t pausedAt = h.audio->LiveFrames();
  s->Pause();
  h.Run(30);
  EXPECT_EQ(h.FirstSound(), -1);
  int64_t resumedAt = h.audio->LiveFrames();
  s->UnPause();
  EXPECT_EQ(s->state(), AudioSourceState::Scheduled);
  h.Run(30);
  // What survives the pause is the remaining wait, not the original time. With 12000 frames left
  // when paused, the clip starts 12000 frames after the resume.
  int64_t onset = resumedAt + (at - pausedAt);
  EXPECT_EQ(h.FirstSound(), onset);
  // A scheduled start has no fade-in: its very first frame is the clip's sample 0 at full gain.
  EXPECT_EQ(h.Left(onset), RampAt(0));
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
}

TEST(AudioSource, OneShotsOverlapFreelyAndFollowTheSourcesVolumeAndStop) {
  HeadlessAudio h;
  h.Run(1);
  auto* s = h.NewSource();
  auto beat = ConstantClip(48000, 0.5f);
  s->SetClip(beat);
  s->SetVolume(0.5f);
  int64_t first = h.audio->LiveFrames();
  const float scales[] = {1.0f, 0.5f, 0.25f};
  std::vector<int64_t> starts;
  for (float scale : scales) {
    // Each one-shot begins one run after the last, so its start is kept to pick frames where a
    // known number of them overlap.
    starts.push_back(h.audio->LiveFrames());
    s->PlayOneShot(ConstantClip(9600, 0.25f), scale);
    h.Run(1);
  }
  EXPECT_EQ(s->state(), AudioSourceState::Stopped) << "one-shots are not the source's own playing";
  EXPECT_EQ(s->clip(), beat);
  s->Play();  // the source's own clip under the one-shots
  int64_t own = h.audio->LiveFrames();
  h.Run(2);
  EXPECT_EQ(h.FirstSound(), first);
  // Where all three one-shots and the clip sound: 0.5 × (0.25 × (1 + 0.5 + 0.25) + 0.5).
  EXPECT_FLOAT_EQ(h.Left(own + 10), 0.5f * (0.25f * 1.75f + 0.5f));
  // Only the first two one-shots sound here, with scales 1 and 0.5 adding to 1.5: 0.5 × 0.25 × 1.5
  // = 0.1875.
  EXPECT_FLOAT_EQ(h.Left(starts[1] + 10), 0.5f * 0.25f * 1.5f);
  EXPECT_FLOAT_EQ(h.Left(starts[0] + 10), 0.5f * 0.25f);
  int64_t stopped = h.audio->LiveFrames();
  s->Stop();
  h.Run(2);
  EXPECT_GT(h.Left(stopped), 0.0f);
  // Silence to the end of the render shows that Stop ended the one-shots along with the source's
  // own clip, all within one fade.
  for (int64_t f = stopped + kFade; f < h.rendered(); ++f) ASSERT_EQ(h.Left(f), 0.0f) << f;
}

TEST(AudioSource, ClipChangeKeepsAScheduleAndLetsAPlayingClipRingOut) {
  HeadlessAudio h;
  h.Run(1);
  auto a = RampClip(4000);
  auto b = ConstantClip(100, 0.75f);

  // Waiting: the schedule stays and the new clip sounds at that very frame.
  auto* waiting = h.NewSource("waiting");
  waiting->SetClip(a);
  int64_t at = h.audio->LiveFrames() + 3000;
  waiting->PlayScheduled(at / 48000.0);
  // Swaps the clip before its start frame. The first sound must then be 0.75 from `b`, not the
  // tiny first value of the ramp.
  waiting->SetClip(b);
  EXPECT_EQ(waiting->state(), AudioSourceState::Scheduled);
  h.Run(3);
  EXPECT_EQ(h.FirstSound(), at);
  EXPECT_EQ(h.Left(at), 0.75f);
  // Lets the 100 frames of `b` run out. The next part compares samples exactly, so no other voice
  // may still be sounding.
  h.Run(3);

  // Playing: the old clip rings out to its end; the source stops holding the new one.
  auto* playing = h.NewSource("playing");
  playing->SetClip(a);
  int64_t start = h.audio->LiveFrames();
  playing->Play();
  h.Run(1);
  playing->SetClip(b);
  EXPECT_EQ(playing->state(), AudioSourceState::Stopped);
  EXPECT_EQ(playing->clip(), b);
  h.Run(3);
  // The whole ramp must come out at full gain, including the part after SetClip. A fade or a cut
  // at the change would break the equality.
  for (int64_t i = 0; i < 4000; ++i) ASSERT_EQ(h.Left(start + i), RampAt(i)) << i;
  EXPECT_EQ(h.Left(start + 4000), 0.0f);
  int64_t again = h.audio->LiveFrames();
  playing->Play();
  h.Run(1);
  EXPECT_EQ(h.Left(again), 0.75f) << "the next play is the new clip";

  // Playing in a loop: it fades out instead of ringing on for ever.
  h.Run(2);
  auto* looping = h.NewSource("looping");
  looping->SetLoop(true);
  looping->SetClip(ConstantClip(500, 0.5f));
  looping->Play();
  h.Run(2);
  int64_t changed = h.audio->LiveFrames();
  looping->SetClip(b);
  h.Run(2);
  EXPECT_GT(h.Left(changed), 0.0f);
  // A loop has no end to ring out to, so silence is expected from 96 frames after the change
  // onwards.
  EXPECT_EQ(h.FirstSound(changed + kFade), -1);

  // The same clip again changes nothing.
  auto* same = h.NewSource("same");
  same->SetClip(a);
  same->Play();
  same->SetClip(a);
  EXPECT_EQ(same->state(), AudioSourceState::Playing);
}

TEST(AudioSource, PlayAgainRestartsAndTheOldSoundFadesWithoutAClick) {
  HeadlessAudio h;
  h.Run(1);
  auto* s = h.NewSource();
  s->SetClip(RampClip(48000));
  int64_t start = h.audio->LiveFrames();
  s->Play();
  h.Run(5);
  int64_t restart = h.audio->LiveFrames();
  s->Play();
  h.Run(2);
  // The clip from its first sample again, over the old sound's 2 ms fade.
  int64_t old = restart - start;
  for (int k = 0; k < kFade; ++k) {
    // The old sound's weight falls in a line from 1 at k = 0 through 0.5 at k = 48 to 1/96 at k =
    // 95. The new sound has full gain from its first frame.
    float fade = float(kFade - k) / kFade;
    ASSERT_NEAR(h.Left(restart + k), RampAt(k) + RampAt(old + k) * fade, 1e-7) << k;
  }
  // Past the fade just the new clip is left, so the comparison is exact again.
  EXPECT_EQ(h.Left(restart + kFade + 10), RampAt(kFade + 10));
}

TEST(AudioSource, VolumeChangesRampInsteadOfJumping) {
  HeadlessAudio h;
  h.Run(1);
  auto* s = h.NewSource();
  s->SetLoop(true);
  s->SetClip(ConstantClip(1000, 0.8f));
  s->Play();
  h.Run(2);
  int64_t from = h.audio->LiveFrames();
  s->SetVolume(0.25f);
  h.Run(2);
  // The bound is a full-scale change spread over 240 frames, 5 ms at 48 kHz, or about 0.0033 per
  // frame. This change is 0.8 × 0.75 = 0.6 in all, which a hard switch would put into a single
  // step.
  for (int64_t f = from; f < from + 400; ++f) ASSERT_LE(std::fabs(h.Left(f + 1) - h.Left(f)), 0.8f / 240 + 1e-6) << f;
  EXPECT_FLOAT_EQ(h.Left(from + 1000), 0.8f * 0.25f);
  // Volumes above the range are clamped to 1, not refused.
  s->SetVolume(7.0f);
  EXPECT_EQ(s->volume(), 1.0f);
}

TEST(AudioSource, FollowsItsObjectAndFreesItsVoiceWhenDestroyed) {
  HeadlessAudio h;
  h.Run(1);
  auto* s = h.NewSource();
  s->SetClip(ConstantClip(48000, 0.5f));
  // The first play below is explicit. The flag matters later, when the object is switched on again
  // and no one calls Play.
  s->playOnAwake = true;
  s->Play();
  h.Run(2);
  // Switching the object off stops the source at once as far as its state goes, while the sound
  // still gets its fade.
  s->gameObject().SetActive(false);
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
  int64_t off = h.audio->LiveFrames();
  h.Run(2);
  EXPECT_EQ(h.FirstSound(off + kFade), -1);
  s->gameObject().SetActive(true);  // plays again on its own: playOnAwake
  EXPECT_EQ(s->state(), AudioSourceState::Playing);
  h.engine.Destroy(&s->gameObject());
  h.Run(3);
  // Looks at just the last 1600 frames before the live point, leaving the destroyed source time to
  // fade.
  EXPECT_EQ(h.FirstSound(h.audio->LiveFrames() - 1600), -1);

  // Every source of a full service can be made again once the old ones are gone.
  AudioSettings small = HeadlessAudio::Keep();
  // Three rounds of four sources make twelve in all, so the later rounds work only if destroyed
  // sources give their places back.
  small.maxSources = 4;
  HeadlessAudio few(small);
  for (int round = 0; round < 3; ++round) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
      auto* src = few.NewSource();
      src->SetClip(ConstantClip(10, 0.5f));
      src->Play();
      EXPECT_EQ(src->state(), AudioSourceState::Playing) << "round " << round;
      objects.push_back(&src->gameObject());
    }
    for (auto* o : objects) few.engine.Destroy(o);
    // Destroy takes effect at the end of a frame, so the engine must run one before the next round
    // asks for new sources.
    few.Run(1);
  }
}

TEST(AudioSource, WithoutAnAudioServiceEveryCallIsAcceptedAndNothingSounds) {
  Engine engine;
  auto* s = engine.CreateObject("quiet")->AddComponent<AudioSource>();
  s->SetClip(ConstantClip(10, 0.5f));
  s->Play();
  s->PlayScheduled(1.0);
  s->PlayOneShot(ConstantClip(10, 0.5f));
  s->Pause();
  s->UnPause();
  s->Stop();
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
  EXPECT_FALSE(s->isPlaying());
  HeadlessDriver(engine).RunFrames(3);
}

TEST(AudioSource, ClipsAreKeptWhileAVoicePlaysThemAndReleasedAfter) {
  HeadlessAudio h;
  h.Run(1);
  auto* s = h.NewSource();
  // A weak pointer sees whether the clip is alive without keeping it alive itself.
  std::weak_ptr<const AudioClip> watch;
  {
    auto shot = ConstantClip(96000, 0.5f);  // two seconds
    watch = shot;
    s->PlayOneShot(shot);
  }
  h.Run(16);  // one clean-up pass while it still plays
  EXPECT_FALSE(watch.expired());
  EXPECT_GT(h.Left(h.audio->LiveFrames() - 1), 0.0f);
  // Runs on past the clip's two seconds and through a later clean-up, after which nothing may own
  // the clip.
  h.Run(60);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(h.audio->HeldClips(), 0u);
}

TEST(AudioSource, ABurstOfCommandsLargerThanTheQueueLosesNone) {
  HeadlessAudio h;
  h.Run(1);
  auto* s = h.NewSource();
  s->SetClip(ConstantClip(4800, 0.5f));
  // No frame runs between these calls, so the commands pile up. The loop's last value is 0.9 (i =
  // 19999).
  for (int i = 0; i < 20000; ++i) s->SetVolume((i % 10) * 0.1f);
  s->SetVolume(0.5f);
  s->Play();
  h.Run(2);
  int64_t onset = h.FirstSound();
  ASSERT_GE(onset, 0);
  // 0.5 × 0.5 = 0.25, whereas losing the final volume would give 0.5 × 0.9 = 0.45. It is exact
  // only ten frames in, so the voice starts at its volume and does not ramp to it.
  EXPECT_EQ(h.Left(onset + 10), 0.25f) << "the last volume of the burst applies";
}
