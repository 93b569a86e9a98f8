// Counts the heap allocations made while the mixer drains its commands and mixes, with
// every kind of command in flight (plays, schedules, one-shots beyond the voice pool,
// clip changes while waiting and while playing, pauses, stops, filter switches and
// retuning, volume changes, places in the stereo field). The device callback must never allocate: prints the
// count and exits 0 only when it is 0.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace eng;

int main() {
  AudioSettings settings;
  settings.maxVoices = 8;
  auto audio = Audio::OpenHeadless(settings);
  auto a = Sound::Tone(Wave::Saw, 220, 0.3).ToClip("a");
  auto b = Sound::Noise(0.2, 3).ToClip("b");
  auto stereo = AudioClip::Make("s", 2, 48000, std::vector<float>(2 * 9000, 0.1f));
  std::vector<AudioSourceId> ids;
  for (int i = 0; i < 24; ++i) ids.push_back(audio->CreateSource());
  for (int round = 0; round < 200; ++round) {
    double now = audio->LiveFrames() / 48000.0;
    for (size_t i = 0; i < ids.size(); ++i) {
      AudioSourceId id = ids[i];
      switch ((round + i) % 8) {
        case 0:
          audio->SetSourceClip(id, a);
          audio->Play(id);
          break;
        case 1:
          audio->SetSourceClip(id, b);
          audio->PlayScheduled(id, now + 0.01 * i);
          break;
        case 2:
          audio->SetSourceClip(id, i % 2 ? a : stereo);
          break;
        case 3:
          audio->PlayOneShot(id, stereo, 0.5f);
          audio->PlayOneShot(id, a, 1.0f);
          break;
        case 4:
          audio->Pause(id);
          break;
        case 5:
          audio->UnPause(id);
          audio->SetSourceVolume(id, 0.1f * (round % 10));
          audio->SetSourcePan(id, 0.2f * static_cast<float>(round % 11) - 1.0f);
          break;
        case 6:
          audio->Stop(id);
          audio->SetSourceLoop(id, round % 3 == 0);
          audio->Play(id);
          break;
        default:
          audio->PlayScheduled(id, now - 0.5);
          break;
      }
    }
    audio->SetHighPassEnabled(round % 4 < 2);
    audio->SetLowPassEnabled(round % 6 < 3);
    audio->SetLowPassCutoff(300.0f + 50.0f * (round % 40));
    audio->SetMasterVolume(0.1f * (round % 11));
    counting = true;
    audio->Advance(512 * (1 + round % 5));  // headless: drains the commands and mixes
    counting = false;
  }
  std::printf("audio_mix_allocations: %ld allocations while mixing\n", allocations.load());
  return allocations.load() == 0 ? 0 : 1;
}
