// Plays the rune track's beat pattern through the real sound device (SDL's disk driver
// writes the raw mix to SDL_DISKAUDIOFILE), then reads the file back and checks that
// every beat sound starts on its exact frame and on the beat grid.
//
// Usage: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw audio_disk_probe BEATS
// The disk device can run far ahead of real time, so the probe reads the device's clock
// and schedules while holding the device still, the way a game frame would read and
// schedule between two device buffers. Prints its figures; exits 0 when all onsets are
// exact, 1 when any is not, 2 when the device is not the disk driver.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "tests/helpers/AudioBeatPattern.h"

using namespace eng;
using namespace eng::testing;

int main(int argc, char** argv) {
  const char* raw = std::getenv("SDL_DISKAUDIOFILE");
  int beats = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (!raw || beats <= 0) {
    std::fprintf(stderr, "usage: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE audio_disk_probe BEATS\n");
    return 2;
  }
  const double beat = 0.15;
  const int rate = 48000;
  auto audio = Audio::OpenDevice();
  if (audio->backendName() != "sdl:disk") {
    std::fprintf(stderr, "audio_disk_probe: the device is %s, not SDL's disk driver\n", audio->backendName().c_str());
    return 2;
  }
  BeatPattern pattern(*audio, beat);
  AudioSourceId anchor = audio->CreateSource();
  audio->SetSourceClip(anchor, MarkerClip(16, rate));

  audio->HoldDevice();
  int64_t anchorFrame = audio->LiveFrames() + 9600;
  audio->PlayScheduled(anchor, double(anchorFrame) / rate);
  double first = double(anchorFrame + 7200) / rate;  // beat 0 falls due here
  audio->ReleaseDevice();

  auto due = [&](int k) { return first + k * beat; };
  int k = 0, contTempo = 15;
  int64_t latest = 0;
  while (k < beats) {
    audio->HoldDevice();
    int64_t live = audio->LiveFrames();
    while (k < beats && std::llround(due(k) * rate) <= live) {
      latest = std::max<int64_t>(latest, live - std::llround(due(k) * rate));
      if (k >= 500 && k < 510) {  // a screen that does not count beats: the track stops
        if (pattern.prepared()) pattern.PauseBeat();
      } else {
        contTempo = (contTempo + 1) % 16;
        pattern.Tick(contTempo, due(k));
      }
      ++k;
    }
    audio->ReleaseDevice();
    // Let one buffer through, then hold again. Spinning keeps the probe on its core, so
    // the device rarely runs on unwatched; a yield now and then lets a single core work.
    for (long spins = 1; audio->LiveFrames() == live; ++spins)
      if (spins % 20000 == 0) std::this_thread::yield();
  }
  int64_t end = std::llround(due(beats + 8) * rate);
  while (audio->LiveFrames() < end) std::this_thread::yield();
  audio->HoldDevice();
  end = audio->LiveFrames();
  audio->ReleaseDevice();
  audio.reset();  // closes the device and its file

  std::ifstream in(raw, std::ios::binary);
  std::vector<float> block(2 * 4096);
  OnsetDetector detector;
  int64_t frame = 0;
  while (in) {
    in.read(reinterpret_cast<char*>(block.data()), std::streamsize(block.size() * sizeof(float)));
    int64_t n = in.gcount() / std::streamsize(2 * sizeof(float));
    detector.Feed(block.data(), int(n), frame);
    frame += n;
  }
  std::vector<Onset> heard;
  int64_t offset = -1;
  for (auto& o : detector.onsets()) {
    if (o.slot == 16 && offset < 0) offset = o.frame - anchorFrame;
  }
  if (offset < 0) {
    std::printf("audio_disk_probe: the anchor sound is not in %s\n", raw);
    return 1;
  }
  int64_t last = end - kMarkerFrames;
  for (auto& o : detector.onsets())
    if (o.slot < 16 && o.frame - offset < last) heard.push_back({o.slot, o.frame - offset, 0});
  std::vector<Onset> expected = pattern.Expected(last);

  size_t wrong = heard.size() > expected.size() ? heard.size() - expected.size() : expected.size() - heard.size();
  int64_t worst = 0;
  for (size_t i = 0; i < std::min(heard.size(), expected.size()); ++i) {
    int64_t err = heard[i].frame - expected[i].frame;
    if (err != 0 || heard[i].slot != expected[i].slot) ++wrong;
    worst = std::max(worst, err < 0 ? -err : err);
  }
  size_t offGrid = 0;
  const auto& grid = pattern.gridOnsets();
  int64_t origin = grid.empty() ? 0 : grid.front();
  for (int64_t f : grid) offGrid += (f - origin) % 7200 != 0;

  std::printf(
      "audio_disk_probe: %lld frames in the file (%lld before the mixer's first), %zu onsets heard, %zu expected\n",
      static_cast<long long>(frame), static_cast<long long>(offset), heard.size(), expected.size());
  std::printf(
      "audio_disk_probe: onset error %lld frames at most; %zu wrong; %zu of %zu quarters off the beat grid; "
      "%d quarters scheduled late; beats handled up to %lld frames after they fell due; %lld unreadable frames\n",
      static_cast<long long>(worst), wrong, offGrid, grid.size(), pattern.lateSchedules(),
      static_cast<long long>(latest), static_cast<long long>(detector.unreadable()));
  // Exactness is checked on every onset. On a loaded machine the device can run ahead
  // of the probe, so some beats are handled late and sound at once rather than on the
  // grid; enough must still be on time for the grid check to mean something.
  bool ok = wrong == 0 && offGrid == 0 && detector.unreadable() == 0 && grid.size() >= 100;
  return ok ? 0 : 1;
}
