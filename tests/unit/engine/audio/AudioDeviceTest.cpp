// Without a sound device the game runs silent: one log line says so, and the audio
// clock still advances with the game clock, so the rhythm goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"
#include "tests/helpers/AudioFixture.h"
#include "tests/helpers/TempFolder.h"

using namespace eng;
using namespace eng::testing;

TEST(AudioDevice, NoDeviceRunsSilentWithOneLogLineAndTheClockGoesOn) {
  LogCapture log;
  std::unique_ptr<Audio> audio;
  {
    ScopedEnv env({{"SDL_AUDIODRIVER", "no-such-driver"}});
    audio = Audio::OpenDevice();
  }

  EXPECT_TRUE(audio->silent());
  EXPECT_EQ(audio->backendName(), "silent");
  auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, LogKind::Warning);
  EXPECT_NE(lines[0].text.find("the game runs silent"), std::string::npos) << lines[0].text;

  Engine engine;
  audio->Attach(engine);
  auto* s = engine.CreateObject("beat")->AddComponent<AudioSource>();
  s->SetClip(ConstantClip(48000, 0.5f));  // 0.5 s to 1.5 s
  s->PlayScheduled(0.5);
  HeadlessDriver(engine).RunFrames(30);
  EXPECT_EQ(audio->TimeFrames(), 29 * 1600);
  EXPECT_EQ(s->state(), AudioSourceState::Playing) << "scheduled sounds still start on the silent clock";
  HeadlessDriver(engine).RunFrames(20);
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
  EXPECT_EQ(log.Lines().size(), 1u);
  audio->Detach();
}

TEST(AudioDevice, TheGameOpensHeadlessWithACaptureOrSaysWhyNot) {
  TempFolder dir;
  std::string error;
  auto audio = Audio::OpenForGame(true, dir / "out.wav", error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(audio->backendName(), "headless");
  audio->Advance(4800);
  EXPECT_TRUE(audio->StopCapture());
  EXPECT_TRUE(AudioClip::LoadWav(dir / "out.wav", 48000, error)) << error;

  auto refused = Audio::OpenForGame(true, "/nonexistent/out.wav", error);
  ASSERT_TRUE(refused);
  EXPECT_EQ(error.rfind("--audio-out: cannot write the audio capture /nonexistent/out.wav", 0), 0u) << error;
}

TEST(AudioDevice, EngineAndServiceMayEndInEitherOrder) {
  {
    auto audio = Audio::OpenHeadless();
    {
      Engine engine;
      audio->Attach(engine);
      auto* s = engine.CreateObject("beat")->AddComponent<AudioSource>();
      s->SetClip(ConstantClip(480, 0.5f));
      s->Play();
      HeadlessDriver(engine).RunFrames(2);
    }
    audio->Advance(480);  // the engine is gone; the service goes on and ends cleanly
  }
  Engine engine;
  auto* s = engine.CreateObject("beat")->AddComponent<AudioSource>();
  {
    auto audio = Audio::OpenHeadless();
    audio->Attach(engine);
    s->SetClip(ConstantClip(480, 0.5f));
    s->Play();
    HeadlessDriver(engine).RunFrames(2);
  }
  EXPECT_EQ(engine.services.audio, nullptr);
  s->Play();
  EXPECT_EQ(s->state(), AudioSourceState::Stopped);
  HeadlessDriver(engine).RunFrames(2);
}

TEST(AudioDevice, TheRealBackendPlaysScheduledSoundsOnItsOwnThread) {
  TempFolder dir;
  std::unique_ptr<Audio> audio;
  {
    ScopedEnv env({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", dir / "mix.raw"}, {"SDL_DISKAUDIODELAY", "0"}});
    audio = Audio::OpenDevice();
  }
  ASSERT_EQ(audio->backendName(), "sdl:disk");
  std::string error;
  EXPECT_FALSE(audio->StartCapture(dir / "x.wav", error));
  EXPECT_NE(error.find("SDL_AUDIODRIVER=disk"), std::string::npos) << error;

  auto id = audio->CreateSource();
  audio->SetSourceClip(id, ConstantClip(4800, 0.5f));
  audio->HoldDevice();
  int64_t at = audio->LiveFrames() + 48000;
  audio->PlayScheduled(id, at / 48000.0);
  audio->ReleaseDevice();
  EXPECT_EQ(audio->SourceState(id), AudioSourceState::Scheduled);
  // Judged by the device's frames, never by the wall clock.
  while (audio->LiveFrames() < at + 4800 + 2048) std::this_thread::yield();
  EXPECT_EQ(audio->SourceState(id), AudioSourceState::Stopped) << "it played and ended";
}

TEST(AudioDevice, ALimitStopsTheDeviceThereHoweverLongTheMainThreadStaysAway) {
  TempFolder dir;
  std::unique_ptr<Audio> audio;
  {
    ScopedEnv env({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", dir / "mix.raw"}, {"SDL_DISKAUDIODELAY", "0"}});
    AudioSettings settings;
    settings.bufferFrames = 1600;
    audio = Audio::OpenDevice(settings);
  }
  ASSERT_EQ(audio->backendName(), "sdl:disk");
  audio->HoldDevice();
  const int64_t start = audio->LiveFrames();
  audio->LimitDevice(start + 3 * 1600);
  audio->ReleaseDevice();
  for (int step = 1; step <= 3; ++step) {
    const int64_t limit = start + (3 + step) * 1600;
    while (audio->LiveFrames() < limit - 1600) std::this_thread::yield();
    // An unpaced device would mix hundreds of buffers while this thread sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(audio->LiveFrames(), limit - 1600) << "step " << step;
    audio->LimitDevice(limit);
  }
  audio->LimitDevice(-1);
  while (audio->LiveFrames() < start + 20 * 1600) std::this_thread::yield();
}

TEST(AudioDevice, AFullPoolOfVoicesGivesWayToTheNewestOneShots) {
  AudioSettings s = HeadlessAudio::Keep();
  s.maxVoices = 3;
  HeadlessAudio h(s);
  h.Run(1);
  auto* src = h.NewSource();
  int64_t start = h.audio->LiveFrames();
  for (int i = 0; i < 5; ++i) src->PlayOneShot(ConstantClip(4800, std::ldexp(1.0f, -(i + 1))));
  h.Run(2);
  // The two oldest were taken for the three newest: 2^-3 + 2^-4 + 2^-5.
  EXPECT_EQ(h.Left(start + 10), std::ldexp(7.0f, -5));
  src->Stop();
  h.Run(1);
}

// At the end of a run the device closes on a helper thread beside the window's close:
// even a device waiting at a limit closes, and once the caller holds it again the
// device has stopped for good (nothing mixes behind the caller's back).
TEST(AudioDevice, AClosingDeviceStopsForGoodBeforeTheCallerHoldsItAgain) {
  TempFolder dir;
  std::unique_ptr<Audio> audio;
  {
    ScopedEnv env({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", dir / "mix.raw"}, {"SDL_DISKAUDIODELAY", "0"}});
    AudioSettings settings;
    settings.bufferFrames = 1600;
    audio = Audio::OpenDevice(settings);
  }
  ASSERT_EQ(audio->backendName(), "sdl:disk");
  audio->HoldDevice();
  audio->LimitDevice(audio->LiveFrames() + 1600);
  audio->ReleaseDevice();
  while (audio->LiveFrames() < 1600) std::this_thread::yield();
  audio->BeginClose();
  audio->HoldDevice();
  const int64_t stopped = audio->LiveFrames();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(audio->LiveFrames(), stopped);
  audio->ReleaseDevice();
  audio.reset();
}
