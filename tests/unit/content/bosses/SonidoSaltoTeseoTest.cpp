// Theseus' leap sound is finished and levelled as the packs' effects are: clean ends, no
// DC, its attack at once, within an effect's length, and as loud as a pack's kill sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/bosses/SonidoSaltoTeseo.h"
#include "content/sounds/SoundPackClips.h"

namespace {

// RMS over the part within 40 dB of the peak: how loud an effect sounds while it sounds.
double RmsSonoro(const eng::AudioClip& c) {
  double acc = 0;
  size_t n = 0;
  const float umbral = c.Peak() * 0.01f;  // the peak once, not once a sample
  for (float v : c.samples())
    if (std::fabs(v) > umbral) {
      acc += static_cast<double>(v) * v;
      ++n;
    }
  return n ? std::sqrt(acc / static_cast<double>(n)) : 0;
}

TEST(SonidoSaltoTeseo, IsACleanEffectLevelledWithThePacks) {
  eng::AudioClipRef salto = content::SonidoSaltoTeseo();
  ASSERT_TRUE(salto);
  EXPECT_EQ(salto, content::SonidoSaltoTeseo()) << "rendered once";
  const auto& s = salto->samples();
  ASSERT_GT(s.size(), 1000u);
  EXPECT_LE(salto->Peak(), content::kClipPeakLimit + 1e-6);
  EXPECT_LT(std::fabs(s.front()), 0.01f);
  EXPECT_LT(std::fabs(s.back()), 0.01f);
  double mean = 0;
  for (float v : s) mean += v;
  EXPECT_LT(std::fabs(mean / static_cast<double>(s.size())), 0.002);
  float early = 0;
  for (size_t k = 0; k < 480 && k < s.size(); ++k) early = std::max(early, std::fabs(s[k]));
  EXPECT_GE(early, 0.1f * salto->Peak()) << "the spring is heard as the leap starts";
  EXPECT_LE(salto->length(), 1.2);
  EXPECT_GE(salto->length(), 0.5) << "it lasts through most of the one-second leap";
  // As loud as each pack's kill sound, within 1.5 dB.
  for (int p = 0; p < 5; ++p) {
    const auto pack = content::BuildSoundPackClips(static_cast<game::PackSonidos>(p));
    ASSERT_TRUE(pack.enemigoMuertoSFX);
    const double db = 20 * std::log10(RmsSonoro(*salto) / RmsSonoro(*pack.enemigoMuertoSFX));
    EXPECT_LT(std::fabs(db), 1.5) << "pack " << p;
  }
}

}  // namespace
