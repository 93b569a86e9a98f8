// A headless run nobody listens to mixes unheard: no sample is summed, yet every voice,
// fade, pause and volume ramp must move on exactly as when heard. Played the same way,
// a mix heard from some frame on gives the same samples, bit for bit, whether the frames
// before it were heard or not, and every source is in the same state.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Sound.h"
#include "tests/helpers/AudioFixture.h"

using namespace eng;
using namespace eng::testing;

namespace {

struct Played {
  std::vector<AudioSourceState> states;  // at the frame the listening starts
  std::vector<float> heard;              // every sample from then on
};

// Loops, one-shots, a scheduled start, a stop's fade, a pause's fade and its return,
// volume and master ramps: first `quiet` frames (unheard when `unheard`), then 40 heard.
Played Play(bool unheard, int quiet) {
  AudioSettings settings;  // nothing kept: a tap listens from the given frame
  HeadlessAudio h(settings);
  h.audio->SetUnheard(unheard);
  auto* loop = h.NewSource("loop");
  loop->SetLoop(true);
  loop->SetClip(Sound::Tone(Wave::Sine, 220, 1.0).Gain(0.4).ToClip("a"));
  loop->Play();
  auto* ramp = h.NewSource("ramp");
  ramp->SetClip(RampClip(60000));
  ramp->PlayScheduled(h.audio->Time() + 0.25);
  auto* stopped = h.NewSource("stopped");
  stopped->SetLoop(true);
  stopped->SetClip(RampClip(9000));
  stopped->Play();
  auto* paused = h.NewSource("paused");
  paused->SetClip(Sound::Tone(Wave::Square, 330, 3.0).Gain(0.2).ToClip("b"));
  paused->Play();
  h.Run(3);
  loop->SetVolume(0.3f);
  loop->PlayOneShot(RampClip(20000), 0.5f);
  h.audio->SetMasterVolume(0.6f);
  h.Run(4);
  stopped->Stop();
  paused->Pause();
  h.Run(quiet > 7 ? quiet - 7 : 0);
  paused->UnPause();
  Played p;
  for (auto* s : {loop, ramp, stopped, paused}) p.states.push_back(s->state());
  h.audio->SetRenderTap([&p](const float* samples, int frames, int64_t) {
    p.heard.insert(p.heard.end(), samples, samples + 2 * frames);
  });
  h.Run(40);
  return p;
}

}  // namespace

TEST(AudioMixUnheard, KeepsEveryVoiceAndRampWhereAHeardMixHasThem) {
  // Listening starts: in the middle of the fades, just after them, and long after
  // (the scheduled start and the one-shot's end fall in the unheard part).
  for (int quiet : {8, 12, 60}) {
    const Played heard = Play(false, quiet);
    const Played unheard = Play(true, quiet);
    EXPECT_EQ(unheard.states, heard.states) << "after " << quiet << " frames";
    ASSERT_EQ(unheard.heard.size(), heard.heard.size()) << quiet;
    ASSERT_FALSE(heard.heard.empty());
    size_t differ = 0;
    for (size_t i = 0; i < heard.heard.size(); ++i) differ += unheard.heard[i] != heard.heard[i];
    EXPECT_EQ(differ, 0u) << "samples differ after " << quiet << " unheard frames";
  }
}
