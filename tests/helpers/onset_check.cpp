// Finds where the rune track's beat sounds start in a capture of the game's mix and
// checks that every one lies exactly on the beat grid.
//
// Usage: onset_check FILE [--grid FRAME] [--period FRAMES] [--from FRAME] [--min N]
//                         [--late-first FRAMES]
//   FILE      a 32-bit float stereo WAV (laberinto --audio-out) or a raw capture of
//             interleaved float stereo frames (SDL's disk driver, SDL_DISKAUDIOFILE)
//   --grid    a frame the grid runs through (the dump's audio.beatFrame); without it
//             the first onset found sets the grid
//   --period  frames per beat, a real number (the dump's audio.beatPeriodFrames; default
//             the game's: 0.15 s held as a float, 7200.000286 frames at 48 kHz)
//   --from    ignore sounds that start before this frame
//   --min     fail unless at least N onsets are found (default 4)
//   --late-first  the first beat sound found may start up to FRAMES late: the beat the
//             rune track resumes on after a pause falls due before the frame that
//             handles it, so its sound starts at once instead of on its moment
//
// The game's beat sounds are short (under 0.4 s) and the rooms' tracks leave beats
// empty, so each sound starts out of digital silence: a sound is found at the first
// frame that is not silent after at least 50 ms of silence. Clips begin with a fade-in
// from an exact zero, so their first audible frame comes one to three frames after the
// frame they were scheduled on. The checker renders the game's sound packs and finds
// which clip it hears and where it started: the clip whose first 10 ms, scaled by one
// gain, match the capture to 1e-4 of its level. A rune's clip must lie on the grid; an
// effect (door, click, ...) is listed and not judged; a sound that matches no clip is an
// error. Prints every sound with its error in frames; exits 0 when all errors are 0, 1
// when any is not (or too few were found), 2 on a bad file or arguments.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/sounds/PacksDeSonido.h"

namespace {

constexpr float kSilent = 1e-6f;
constexpr int64_t kSilenceBefore = 2400;  // 50 ms at 48 kHz

constexpr int64_t kMatchFrames = 480;  // 10 ms

struct Known {
  std::string name;
  bool rune = false;
  std::vector<float> left;  // the clip's first channel
  int64_t lead = -1;        // frames from its start to its first audible frame
};

std::vector<Known> KnownClips() {
  std::vector<Known> out;
  auto add = [&](const eng::AudioClipRef& clip, bool rune) {
    if (!clip) return;
    Known k;
    k.name = clip->name();
    k.rune = rune;
    const auto& s = clip->samples();
    for (size_t i = 0; i < s.size(); i += static_cast<size_t>(clip->channels())) k.left.push_back(s[i]);
    for (size_t i = 0; i < k.left.size(); ++i)
      if (std::fabs(k.left[i]) > kSilent) {
        k.lead = static_cast<int64_t>(i);
        break;
      }
    if (k.lead >= 0) out.push_back(std::move(k));
  };
  for (const auto& pack : content::PacksDeSonido()) {
    for (auto t :
         {game::TipoSonido::Fire, game::TipoSonido::Fatuo, game::TipoSonido::Laser, game::TipoSonido::Slime,
          game::TipoSonido::Vampiro, game::TipoSonido::Arana, game::TipoSonido::Teseo, game::TipoSonido::Pinchos})
      add(pack->ClipDeRuna(t), true);
    for (const auto* c :
         {&pack->clickSFX, &pack->morirSFX, &pack->puertaSFX, &pack->enemigoMuertoSFX, &pack->objetoNuevoSFX})
      add(*c, false);
  }
  return out;
}

// The clip heard from frame `n` (its first audible frame) and the frame it started on.
const Known* Identify(const std::vector<float>& mix, int64_t frames, int64_t n, const std::vector<Known>& known,
                      int64_t* start) {
  for (const Known& k : known) {
    int64_t t = n - k.lead;
    if (t < 0) continue;
    double gain = mix[2 * n] / k.left[static_cast<size_t>(k.lead)];
    double worst = 0, level = 0;
    int64_t len = std::min<int64_t>({kMatchFrames, static_cast<int64_t>(k.left.size()), frames - t});
    for (int64_t j = 0; j < len; ++j) {
      double want = gain * k.left[static_cast<size_t>(j)];
      worst = std::max(worst, std::fabs(mix[2 * (t + j)] - want));
      level = std::max(level, std::fabs(want));
    }
    if (len >= 64 && level > 0 && worst <= 1e-4 * level) {
      *start = t;
      return &k;
    }
  }
  return nullptr;
}

bool ReadCapture(const std::string& path, std::vector<float>* out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = path + ": cannot be read";
    return false;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  size_t start = 0, length = bytes.size();
  if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
      std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
    // Walk the chunks to "data"; the format must be float (3) or extensible float, 2 channels, 32 bits.
    size_t p = 12;
    bool formatOk = false, found = false;
    while (p + 8 <= bytes.size()) {
      uint32_t size = 0;
      std::memcpy(&size, bytes.data() + p + 4, 4);
      if (std::memcmp(bytes.data() + p, "fmt ", 4) == 0 && p + 8 + 16 <= bytes.size()) {
        uint16_t fmt = 0, ch = 0, bits = 0;
        std::memcpy(&fmt, bytes.data() + p + 8, 2);
        std::memcpy(&ch, bytes.data() + p + 10, 2);
        std::memcpy(&bits, bytes.data() + p + 22, 2);
        formatOk = (fmt == 3 || fmt == 0xFFFE) && ch == 2 && bits == 32;
      } else if (std::memcmp(bytes.data() + p, "data", 4) == 0) {
        start = p + 8;
        length = std::min<size_t>(size, bytes.size() - start);
        found = true;
        break;
      }
      p += 8 + size + (size & 1);
    }
    if (!found || !formatOk) {
      *error = path + ": not a 32-bit float stereo WAV file";
      return false;
    }
  }
  out->resize(length / sizeof(float) / 2 * 2);
  std::memcpy(out->data(), bytes.data() + start, out->size() * sizeof(float));
  return true;
}

bool ReadNumber(const char* text, int64_t* out) {
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (!text[0] || *end) return false;
  *out = v;
  return true;
}

bool ReadReal(const char* text, double* out) {
  char* end = nullptr;
  double v = std::strtod(text, &end);
  if (!text[0] || *end || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

struct Heard {
  int64_t t;
  const Known* clip;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr,
        "usage: onset_check FILE [--grid FRAME] [--period FRAMES] [--from FRAME] [--min N] [--late-first FRAMES]\n");
    return 2;
  }
  std::string path = argv[1];
  int64_t grid = -1, from = 0, minimum = 4, lateFirst = 0;
  // The game's beat: 0.15 s held as a float and widened, at 48 kHz (7200.000286 frames).
  double period = static_cast<double>(0.15f) * 48000;
  bool haveGrid = false;
  for (int i = 2; i < argc; i += 2) {  // option, value
    int64_t* target = nullptr;
    std::string a = argv[i];
    bool ok = i + 1 < argc;
    if (a == "--period") {
      ok = ok && ReadReal(argv[i + 1], &period);
    } else {
      if (a == "--grid")
        target = &grid, haveGrid = true;
      else if (a == "--from")
        target = &from;
      else if (a == "--min")
        target = &minimum;
      else if (a == "--late-first")
        target = &lateFirst;
      ok = ok && target && ReadNumber(argv[i + 1], target);
    }
    if (!ok) {
      std::fprintf(stderr, "onset_check: bad argument '%s'\n", argv[i]);
      return 2;
    }
  }
  if (!(period > 0)) {
    std::fprintf(stderr, "onset_check: the period must be positive\n");
    return 2;
  }

  const std::vector<Known> known = KnownClips();
  std::vector<float> mix;
  std::string error;
  if (!ReadCapture(path, &mix, &error)) {
    std::fprintf(stderr, "onset_check: %s\n", error.c_str());
    return 2;
  }
  const int64_t frames = static_cast<int64_t>(mix.size() / 2);
  std::vector<int64_t> heard;
  int64_t quiet = kSilenceBefore;  // the capture starts out of silence
  for (int64_t n = 0; n < frames; ++n) {
    bool silent = std::fabs(mix[2 * n]) <= kSilent && std::fabs(mix[2 * n + 1]) <= kSilent;
    if (!silent && quiet >= kSilenceBefore && n >= from) heard.push_back(n);
    quiet = silent ? quiet + 1 : 0;
  }
  std::printf("onset_check: %s: %lld frames (%.2f s), %zu sounds out of silence\n", path.c_str(),
              static_cast<long long>(frames), frames / 48000.0, heard.size());

  // Which clip each sound is; the runes are judged against the grid.
  int bad = 0;
  std::vector<Heard> runes;
  std::vector<Heard> all;
  for (int64_t n : heard) {
    int64_t t = 0;
    const Known* k = Identify(mix, frames, n, known, &t);
    if (!k) {
      std::printf("  frame %lld (%.4f s): a sound that is no clip of the game\n", static_cast<long long>(n),
                  n / 48000.0);
      ++bad;
      continue;
    }
    all.push_back({t, k});
    if (k->rune) runes.push_back({t, k});
  }
  // The grid: through `grid` (the dump's beatFrame, an audio frame, so the true grid
  // lies within half a frame of it), or through the first rune sound (the second when
  // the first may be late). A beat period that is not a whole number of frames puts
  // beat k on frame round(origin + k × period): the checker finds the origin's fraction
  // that every sound agrees with, if there is one.
  const bool gridFromDump = haveGrid;
  const size_t skip = lateFirst > 0 ? 1 : 0;  // a first sound that may be late shapes no grid
  if (!haveGrid && runes.size() > skip) {
    grid = runes[skip].t;
    haveGrid = true;
  }
  auto beatOf = [&](int64_t t) { return std::llround(static_cast<double>(t - grid) / period); };
  double lo = -0.5, hi = 0.5;
  for (size_t i = skip; i < runes.size(); ++i) {
    double exact = static_cast<double>(grid) + static_cast<double>(beatOf(runes[i].t)) * period;
    lo = std::max(lo, static_cast<double>(runes[i].t) - 0.5 - exact);
    hi = std::min(hi, static_cast<double>(runes[i].t) + 0.5 - exact);
  }
  const double fraction = lo < hi ? (lo + hi) / 2 : 0;

  size_t runeIndex = 0;
  int late = 0, judged = 0;
  for (const Heard& h : all) {
    if (!h.clip->rune) {
      std::printf("  frame %lld (%.4f s): %s (an effect, off the grid by design)\n", static_cast<long long>(h.t),
                  h.t / 48000.0, h.clip->name.c_str());
      continue;
    }
    size_t index = runeIndex++;
    if (!gridFromDump && index < skip) {
      std::printf("  frame %lld: %s (sets no grid: it may be late)\n", static_cast<long long>(h.t),
                  h.clip->name.c_str());
      continue;
    }
    ++judged;
    int64_t k = beatOf(h.t);
    int64_t err = h.t - std::llround(static_cast<double>(grid) + fraction + static_cast<double>(k) * period);
    std::printf("  frame %lld (%.4f s): %s, beat %+lld of the grid, error %lld frames\n", static_cast<long long>(h.t),
                h.t / 48000.0, h.clip->name.c_str(), static_cast<long long>(k), static_cast<long long>(err));
    if (index == 0 && lateFirst > 0 && err > 0 && err <= lateFirst) {
      std::printf("    the beat the track resumed on, %lld frames late (allowed up to %lld)\n",
                  static_cast<long long>(err), static_cast<long long>(lateFirst));
      ++late;
      continue;
    }
    if (err != 0) ++bad;
  }
  if (judged < minimum) {
    std::printf("onset_check: FAIL only %d beat sounds, expected at least %lld\n", judged,
                static_cast<long long>(minimum));
    return 1;
  }
  if (bad) {
    std::printf("onset_check: FAIL %d of %zu sounds are off the grid or unknown\n", bad, heard.size());
    return 1;
  }
  std::printf("onset_check: all %d beat sounds lie on the grid (0 frames of error)%s\n", judged - late,
              late ? ", and the beat the track resumed on started late" : "");
  return 0;
}
