#pragma once
// Building blocks shared by the sound pack recipes: the raw (unlevelled) sounds of a pack
// and a few small instruments that several packs use with their own settings.
#include <initializer_list>
#include <string_view>

#include "engine/audio/Sound.h"

namespace content::recetas {

// The thirteen sounds of a pack before levelling, in the pack asset's field order.
struct PackCrudo {
  eng::Sound click, morir, puerta, enemigoMuerto, objetoNuevo;
  eng::Sound fuego, fatuo, laser, slime, vampiro, arana, teseo, pinchos;
};

PackCrudo Retro();
PackCrudo Bongo();
PackCrudo Beatbox();
PackCrudo ChillHouse();
PackCrudo Jazz();

// A drum body: a sine (or other wave) falling from `fromHz` to `toHz` over `sweep`
// seconds, decaying to silence in `decay`.
eng::Sound Golpe(eng::Wave wave, double fromHz, double toHz, double sweep, double decay);
// A burst of filtered noise: band-passed at `centreHz` with quality `q`, decaying in `decay`.
eng::Sound Rafaga(double centreHz, double q, double decay, uint32_t seed, double attack = 0.001);
// Noise above `cutoffHz`, decaying in `decay`: hats and shakers.
eng::Sound Siseo(double cutoffHz, double decay, uint32_t seed);
// Notes one after another, each `step` seconds apart, each decaying in `decay`.
eng::Sound Arpegio(eng::Wave wave, std::initializer_list<std::string_view> notas, double step, double decay);
// Notes sounding together (a chord), decaying in `decay`.
eng::Sound Acorde(eng::Wave wave, std::initializer_list<std::string_view> notas, double decay, double length);

}  // namespace content::recetas
