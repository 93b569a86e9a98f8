// The five sound packs: every clip is clean (no clipping, no click, no DC, starts on its
// attack, fits its use), the eight families of a pack are told apart by their spectra,
// and the packs play at the same loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "content/sounds/SoundPackClips.h"
#include "engine/audio/Sound.h"
#include "engine/core/Prepared.h"

namespace {

using game::PackSonidos;
using game::TipoSonido;

const std::array<TipoSonido, 8> kFamilias = {TipoSonido::Fire,  TipoSonido::Fatuo,   TipoSonido::Laser,
                                             TipoSonido::Slime, TipoSonido::Vampiro, TipoSonido::Arana,
                                             TipoSonido::Teseo, TipoSonido::Pinchos};

const std::vector<game::CrearPackSonidos>& Packs() {
  static const std::vector<game::CrearPackSonidos> packs = [] {
    std::vector<game::CrearPackSonidos> v;
    for (int p = 0; p < 5; ++p) v.push_back(content::BuildSoundPackClips(static_cast<PackSonidos>(p)));
    return v;
  }();
  return packs;
}

std::string Nombre(int pack) { return std::string(game::Nombre(static_cast<PackSonidos>(pack))); }

TEST(SoundPacks, EveryClipIsCleanAndFitsItsUse) {
  for (int p = 0; p < 5; ++p) {
    auto all = content::TodosLosClips(Packs()[static_cast<size_t>(p)]);
    for (size_t i = 0; i < all.size(); ++i) {
      const auto& c = all[i];
      ASSERT_TRUE(c) << Nombre(p) << " clip " << i;
      SCOPED_TRACE(c->name());
      const auto& s = c->samples();
      ASSERT_GT(s.size(), 100u);
      EXPECT_EQ(c->sampleRate(), 48000);
      // No clipping: peak at most -1 dBFS. Clearly audible: a clip that peaks under
      // -16.5 dBFS (0.15) is lost under a neighbour rune peaking at -1 dBFS.
      EXPECT_LE(c->Peak(), content::kClipPeakLimit + 1e-6);
      EXPECT_GT(c->Peak(), 0.15f);
      // No click: both ends fade to silence; a step of 1 % of full scale (-40 dB) at the
      // edge of a clip is already heard as a click on headphones.
      EXPECT_LT(std::fabs(s.front()), 0.01f);
      EXPECT_LT(std::fabs(s.back()), 0.01f);
      // No DC offset: 0.002 (-54 dB) is where an offset starts to eat headroom and thump
      // when the clip starts and stops.
      double mean = 0;
      for (float v : s) mean += v;
      mean /= static_cast<double>(s.size());
      EXPECT_LT(std::fabs(mean), 0.002);
      // Onset at the start: 10 % of the peak within the first 10 ms.
      float early = 0;
      for (size_t k = 0; k < 480 && k < s.size(); ++k) early = std::max(early, std::fabs(s[k]));
      EXPECT_GE(early, 0.1f * c->Peak());
      // Runes are short enough to leave the next beats clear: at most 0.4 s, under three
      // beats of 0.15 s, so a rune on every beat overlaps two tails at most. Effects stay
      // brief (1.2 s, eight beats); 12 ms is the shortest sound still heard as a note.
      bool rune = i >= 5;
      EXPECT_LE(c->length(), rune ? 0.4 : 1.2);
      EXPECT_GE(c->length(), 0.012);
    }
  }
}

// Energy share in nine octave bands from 47 Hz up, and the spectral centroid (log2 Hz).
struct Espectro {
  std::array<double, 9> bandas{};
  double centroide = 0;
};

Espectro Medir(const eng::AudioClip& c) {
  const size_t n = 8192;
  std::vector<std::complex<double>> x(n);
  for (size_t i = 0; i < n && i < c.samples().size(); ++i) {
    double w = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n));
    x[i] = c.samples()[i] * w;
  }
  // Iterative radix-2 FFT.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    std::complex<double> wl = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k, w *= wl) {
        auto u = x[i + k], v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
      }
    }
  }
  Espectro e;
  double total = 0, weighted = 0;
  for (size_t k = 1; k < n / 2; ++k) {
    double hz = static_cast<double>(k) * 48000.0 / static_cast<double>(n);
    double pw = std::norm(x[k]);
    int band = std::clamp(static_cast<int>(std::floor(std::log2(hz / 47.0))), 0, 8);
    e.bandas[static_cast<size_t>(band)] += pw;
    total += pw;
    weighted += pw * std::log2(hz);
  }
  for (auto& b : e.bandas) b /= total;
  e.centroide = weighted / total;
  return e;
}

double Distancia(const Espectro& a, const Espectro& b) {
  double d = 0;
  for (size_t i = 0; i < a.bandas.size(); ++i) d += std::fabs(a.bandas[i] - b.bandas[i]);
  return d / 2 + std::fabs(a.centroide - b.centroide) / 4;  // band shares moved + octaves apart
}

TEST(SoundPacks, TheEightFamiliesOfAPackDifferInSpectrum) {
  for (int p = 0; p < 5; ++p) {
    const auto& pack = Packs()[static_cast<size_t>(p)];
    std::vector<Espectro> e;
    for (TipoSonido t : kFamilias) e.push_back(Medir(*pack.ClipDeRuna(t)));
    for (size_t i = 0; i < e.size(); ++i)
      for (size_t j = i + 1; j < e.size(); ++j) {
        double d = Distancia(e[i], e[j]);
        double dl = std::fabs(pack.ClipDeRuna(kFamilias[i])->length() - pack.ClipDeRuna(kFamilias[j])->length());
        // Told apart by spectrum: a distance of 0.2 is a fifth of the energy moved to other
        // octave bands, or the centroid 0.8 octave away, which the ear takes for another
        // instrument. Two of a kind (say two drums) may be closer, 0.1, when their lengths
        // differ by more than half a beat (0.08 s), so one rings on and the other does not.
        EXPECT_TRUE(d > 0.2 || (d > 0.1 && dl > 0.08)) << Nombre(p) << ": " << game::Nombre(kFamilias[i]) << " vs "
                                                       << game::Nombre(kFamilias[j]) << " d=" << d << " dlen=" << dl;
      }
  }
}

TEST(SoundPacks, PacksPlayTheGrooveAtTheSameLoudnessAndEachHasItsOwnCharacter) {
  std::vector<double> rms;
  for (int p = 0; p < 5; ++p) {
    const auto& pack = Packs()[static_cast<size_t>(p)];
    eng::Sound mix(16 * 0.15);
    for (int b = 0; b < 16; ++b) {
      auto c = pack.ClipDeRuna(content::kGrooveDeReferencia[static_cast<size_t>(b)]);
      mix.Mix(eng::Sound(c->samples(), c->sampleRate()), 1.0, b * 0.15);
    }
    double acc = 0;
    for (float v : mix.samples()) acc += static_cast<double>(v) * v;
    rms.push_back(10 * std::log10(acc / static_cast<double>(mix.size())));
  }
  auto [lo, hi] = std::minmax_element(rms.begin(), rms.end());
  // 1 dB is about the smallest step in loudness a player notices when the pack changes.
  EXPECT_LT(*hi - *lo, 1.0) << "groove loudness spread in dB";
  // Character: on average a family sounds clearly different from its namesake in
  // another pack (the same 0.2 as between two families of one pack).
  for (size_t a = 0; a < 5; ++a)
    for (size_t b = a + 1; b < 5; ++b) {
      double sum = 0;
      for (TipoSonido t : kFamilias)
        sum += Distancia(Medir(*Packs()[a].ClipDeRuna(t)), Medir(*Packs()[b].ClipDeRuna(t)));
      EXPECT_GT(sum / kFamilias.size(), 0.2) << Nombre(static_cast<int>(a)) << " vs " << Nombre(static_cast<int>(b));
    }
}

TEST(SoundPacks, RunesWithoutASoundAndUnknownPacksGiveNothing) {
  const auto& pack = Packs()[0];
  EXPECT_EQ(pack.ClipDeRuna(TipoSonido::Empty), nullptr);
  EXPECT_EQ(pack.ClipDeRuna(TipoSonido::Pseudologo), nullptr);
  EXPECT_EQ(pack.ClipDeRuna(TipoSonido::Random), nullptr);
  auto none = content::BuildSoundPackClips(static_cast<PackSonidos>(9));
  for (const auto& c : content::TodosLosClips(none)) EXPECT_EQ(c, nullptr);
}

}  // namespace

// Start-up renders the five packs at once, one helper thread a pack: each must come out
// the same, sample for sample, as when rendered alone on the main thread.
TEST(SoundPacks, RenderedSideBySideOnHelperThreadsTheyAreTheSameSampleForSample) {
  std::vector<std::unique_ptr<eng::Prepared<game::CrearPackSonidos>>> enParalelo;
  for (int p = 0; p < 5; ++p) {
    enParalelo.push_back(std::make_unique<eng::Prepared<game::CrearPackSonidos>>(
        "test", [p] { return content::BuildSoundPackClips(static_cast<PackSonidos>(p)); }));
    enParalelo.back()->Start();
  }
  for (int p = 0; p < 5; ++p) {
    const game::CrearPackSonidos hecho = enParalelo[static_cast<size_t>(p)]->Take();
    const auto solos = content::TodosLosClips(Packs()[static_cast<size_t>(p)]);
    const auto juntos = content::TodosLosClips(hecho);
    for (size_t c = 0; c < solos.size(); ++c) {
      ASSERT_TRUE(solos[c] && juntos[c]) << Nombre(p) << " clip " << c;
      EXPECT_EQ(solos[c]->name(), juntos[c]->name());
      EXPECT_TRUE(solos[c]->samples() == juntos[c]->samples()) << solos[c]->name();
    }
  }
}
