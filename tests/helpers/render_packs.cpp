// Writes every clip of the five sound packs, and a 16-beat groove per pack, as WAV files
// into a folder, for listening and for measuring with sox. Prints each clip's figures.
// The groove is mixed as the game mixes the rune track: one source per slot, each family
// at its place in the stereo field, scheduled on the beat; it is a stereo file.
//   render_packs OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/sounds/SoundPackClips.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "game/rhythm/PackYFiltros.h"

namespace {
// Builds the packs one after another, and for each pack first measures and writes its thirteen
// clips, then plays its runes through a headless audio engine and writes the captured mix. Clips
// and groove both leave through one WAV writer, which takes samples already interleaved when there
// are two channels. The levels are computed from the same float samples that go into the files, so
// nothing is rescaled or clipped in between. A file that cannot be opened is reported and skipped,
// and the run goes on.
void WriteWav(const std::string& path, const std::vector<float>& mono, int rate, int channels = 1) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "render_packs: cannot write %s\n", path.c_str());
    return;
  }
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  uint32_t bytes = static_cast<uint32_t>(mono.size() * 4);
  std::fwrite("RIFF", 1, 4, f);
  // The RIFF size leaves out its own 8 bytes, so it is the remaining 36 header bytes plus the
  // samples: 100 mono samples give 400 data bytes and 436 here.
  u32(36 + bytes);
  std::fwrite("WAVE", 1, 4, f);
  std::fwrite("fmt ", 1, 4, f);
  u32(16);
  // Format 3 is IEEE float, which has to agree with the 32 bits per sample below and the raw
  // floats written at the end.
  u16(3);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels) * 4);
  u16(static_cast<uint16_t>(4 * channels));
  u16(32);
  std::fwrite("data", 1, 4, f);
  u32(bytes);
  std::fwrite(mono.data(), 4, mono.size(), f);
  std::fclose(f);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_packs OUT_DIR\n");
    return 2;
  }
  std::string out = argv[1];
  std::filesystem::create_directories(out);
  const char* names[13] = {"click", "morir", "puerta",  "enemigoMuerto", "objetoNuevo", "Fire",   "Fatuo",
                           "Laser", "Slime", "Vampiro", "Arana",         "Teseo",       "Pinchos"};
  for (int p = 0; p < 5; ++p) {
    auto pack = static_cast<game::PackSonidos>(p);
    auto clips = content::BuildSoundPackClips(pack);
    auto all = content::TodosLosClips(clips);
    std::string pn(game::Nombre(pack));
    for (int i = 0; i < 13; ++i) {
      const auto& c = all[static_cast<size_t>(i)];
      double acc = 0, dc = 0;
      for (float v : c->samples()) acc += static_cast<double>(v) * v, dc += v;
      double n = static_cast<double>(c->samples().size());
      // The tiny term keeps the logarithm finite for a silent clip, whose RMS then reads -200
      // dBFS.
      std::printf("%-15s %-14s len %.3f s  peak %6.2f dBFS  rms %6.2f dBFS  dc %+.5f\n", pn.c_str(), names[i],
                  c->length(), 20 * std::log10(c->Peak()), 10 * std::log10(acc / n + 1e-20), dc / n);
      WriteWav(out + "/" + pn + "_" + names[i] + ".wav", c->samples(), c->sampleRate());
    }
    eng::AudioSettings settings;
    settings.keepRender = true;
    auto audio = eng::Audio::OpenHeadless(settings);
    std::vector<eng::AudioSourceId> slots;
    for (int b = 0; b < 16; ++b) {
      auto runa = content::kGrooveDeReferencia[static_cast<size_t>(b)];
      slots.push_back(audio->CreateSource());
      audio->SetSourcePan(slots.back(), game::PackYFiltros::PanDeRuna(runa));
      audio->SetSourceClip(slots.back(), clips.ClipDeRuna(runa));
    }
    // Counted in frames per channel: 16 beats of 0.15 s, twice, is 4.8 s or 230400 frames.
    const int64_t length = static_cast<int64_t>(16 * 0.15 * 2 * 48000);
    for (int rep = 0; rep < 2; ++rep) {
      for (int b = 0; b < 16; ++b) audio->PlayScheduled(slots[static_cast<size_t>(b)], (rep * 16 + b) * 0.15);
      // Each pass renders its 2.4 s (115200 frames) before the next one schedules the same sixteen
      // sources again, starting at 16 * 0.15 = 2.4 s.
      audio->Advance(length / 2);
    }
    std::vector<float> groove = audio->Rendered();
    // Two floats per frame, so 460800 values; a shorter render is padded with silence and a longer
    // one is cut.
    groove.resize(static_cast<size_t>(2 * length), 0.0f);
    double acc = 0, peak = 0;
    for (float v : groove) acc += static_cast<double>(v) * v, peak = std::max(peak, std::fabs(static_cast<double>(v)));
    std::printf("%-15s %-14s len %.3f s  peak %6.2f dBFS  rms %6.2f dBFS  (stereo)\n", pn.c_str(), "groove",
                length / 48000.0, 20 * std::log10(peak), 10 * std::log10(acc / static_cast<double>(groove.size())));
    WriteWav(out + "/" + pn + "_groove.wav", groove, 48000, 2);
  }
  return 0;
}
