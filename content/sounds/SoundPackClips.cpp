#include "content/sounds/SoundPackClips.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sounds/Recetas.h"
#include "engine/audio/Sound.h"

namespace content {

using game::TipoSonido;

const std::array<TipoSonido, 16> kGrooveDeReferencia = {
    TipoSonido::Teseo, TipoSonido::Arana,   TipoSonido::Fire,    TipoSonido::Arana,
    TipoSonido::Slime, TipoSonido::Fatuo,   TipoSonido::Fire,    TipoSonido::Arana,
    TipoSonido::Teseo, TipoSonido::Vampiro, TipoSonido::Fire,    TipoSonido::Arana,
    TipoSonido::Laser, TipoSonido::Arana,   TipoSonido::Pinchos, TipoSonido::Arana,
};

std::array<eng::AudioClipRef, 13> TodosLosClips(const game::CrearPackSonidos& p) {
  return {p.clickSFX, p.morirSFX, p.puertaSFX,  p.enemigoMuertoSFX, p.objetoNuevoSFX, p.fuegoSFX,  p.fatuoSFX,
          p.laserSFX, p.slimeSFX, p.vampiroSFX, p.aranaSFX,         p.teseoSFX,       p.pinchosSFX};
}

namespace {

constexpr double kBeat = 0.15;
// Loudness every pack's reference groove is brought to (RMS, about -21 dBFS), and the
// level of each effect (RMS over its sounding part).
constexpr double kGrooveRms = 0.09;
constexpr double kEffectRms = 0.11;
// Balance inside a pack, as a drummer would mix the kit: the kick and the bass carry the
// groove, hats sit back.
struct Peso {
  TipoSonido tipo;
  double peak;
};
constexpr Peso kPesos[] = {
    {TipoSonido::Teseo, 1.0},  {TipoSonido::Slime, 0.9},   {TipoSonido::Fire, 0.85},   {TipoSonido::Laser, 0.7},
    {TipoSonido::Fatuo, 0.65}, {TipoSonido::Vampiro, 0.6}, {TipoSonido::Pinchos, 0.6}, {TipoSonido::Arana, 0.5},
};

// The finishing every clip gets: no DC, a clean start and end, no longer than `maxLen`.
void Terminar(eng::Sound& s, double maxLen) {
  if (s.length() > maxLen) s.Trim(maxLen);
  s.HighPass(25.0);
  // The high-pass can leave a slow tail of offset on a very low sound; take the mean out.
  double sum = 0;
  for (float v : s.samples()) sum += v;
  double mean = s.size() ? sum / static_cast<double>(s.size()) : 0;
  for (float& v : s.samples()) v = static_cast<float>(v - mean);
  s.Fade(0.0015, std::min(0.012, s.length() / 4));
}

double Rms(const std::vector<float>& v) {
  double acc = 0;
  for (float x : v) acc += static_cast<double>(x) * x;
  return v.empty() ? 0 : std::sqrt(acc / static_cast<double>(v.size()));
}

// RMS over the part of a sound that is within 40 dB of its peak.
double RmsSonoro(const eng::Sound& s) {
  float peak = s.Peak();
  std::vector<float> loud;
  for (float x : s.samples())
    if (std::fabs(x) > peak * 0.01f) loud.push_back(x);
  return Rms(loud);
}

eng::Sound* Runa(recetas::PackCrudo& p, TipoSonido t) {
  switch (t) {
    case TipoSonido::Fire:
      return &p.fuego;
    case TipoSonido::Fatuo:
      return &p.fatuo;
    case TipoSonido::Laser:
      return &p.laser;
    case TipoSonido::Slime:
      return &p.slime;
    case TipoSonido::Vampiro:
      return &p.vampiro;
    case TipoSonido::Arana:
      return &p.arana;
    case TipoSonido::Teseo:
      return &p.teseo;
    case TipoSonido::Pinchos:
      return &p.pinchos;
    default:
      return nullptr;
  }
}

double GrooveRms(recetas::PackCrudo& p) {
  eng::Sound mix(16 * kBeat);
  for (int i = 0; i < 16; ++i) mix.Mix(*Runa(p, kGrooveDeReferencia[static_cast<size_t>(i)]), 1.0, i * kBeat);
  return Rms(mix.samples());
}

}  // namespace

eng::AudioClipRef TerminarEfecto(eng::Sound s, std::string nombre) {
  Terminar(s, 1.2);
  double g = kEffectRms / std::max(1e-9, RmsSonoro(s));
  g = std::min(g, kClipPeakLimit / std::max(1e-9, static_cast<double>(s.Peak())));
  s.Gain(g);
  return s.ToClip(std::move(nombre));
}

game::CrearPackSonidos BuildSoundPackClips(game::PackSonidos pack) {
  recetas::PackCrudo p;
  switch (pack) {
    case game::PackSonidos::PackRetro:
      p = recetas::Retro();
      break;
    case game::PackSonidos::PackBongo:
      p = recetas::Bongo();
      break;
    case game::PackSonidos::PackBeatbox:
      p = recetas::Beatbox();
      break;
    case game::PackSonidos::PackChillHouse:
      p = recetas::ChillHouse();
      break;
    case game::PackSonidos::PackJazz:
      p = recetas::Jazz();
      break;
    default:
      return {};
  }
  // Runes: finished, balanced inside the pack, then the whole kit levelled to the
  // common groove loudness (never past the peak limit).
  for (const Peso& w : kPesos) {
    eng::Sound& s = *Runa(p, w.tipo);
    Terminar(s, 0.4);
    s.Normalize(w.peak);
  }
  double gain = kGrooveRms / std::max(1e-9, GrooveRms(p));
  float loudest = 0;
  for (const Peso& w : kPesos) loudest = std::max(loudest, Runa(p, w.tipo)->Peak());
  gain = std::min(gain, kClipPeakLimit / static_cast<double>(loudest));
  for (const Peso& w : kPesos) Runa(p, w.tipo)->Gain(gain);

  // Effects: each brought to the common effect loudness, within the peak limit.
  for (eng::Sound* s : {&p.click, &p.morir, &p.puerta, &p.enemigoMuerto, &p.objetoNuevo}) {
    Terminar(*s, 1.2);
    double g = kEffectRms / std::max(1e-9, RmsSonoro(*s));
    g = std::min(g, kClipPeakLimit / std::max(1e-9, static_cast<double>(s->Peak())));
    s->Gain(g);
  }

  // Each finished sound becomes the clip of its field, named "<pack>.<field>".
  using Campo = eng::AudioClipRef game::CrearPackSonidos::*;
  struct Salida {
    const eng::Sound& sonido;
    const char* nombre;
    Campo campo;
  };
  const Salida salidas[] = {
      {p.click, "click", &game::CrearPackSonidos::clickSFX},
      {p.morir, "morir", &game::CrearPackSonidos::morirSFX},
      {p.puerta, "puerta", &game::CrearPackSonidos::puertaSFX},
      {p.enemigoMuerto, "enemigoMuerto", &game::CrearPackSonidos::enemigoMuertoSFX},
      {p.objetoNuevo, "objetoNuevo", &game::CrearPackSonidos::objetoNuevoSFX},
      {p.fuego, "Fire", &game::CrearPackSonidos::fuegoSFX},
      {p.fatuo, "Fatuo", &game::CrearPackSonidos::fatuoSFX},
      {p.laser, "Laser", &game::CrearPackSonidos::laserSFX},
      {p.slime, "Slime", &game::CrearPackSonidos::slimeSFX},
      {p.vampiro, "Vampiro", &game::CrearPackSonidos::vampiroSFX},
      {p.arana, "Arana", &game::CrearPackSonidos::aranaSFX},
      {p.teseo, "Teseo", &game::CrearPackSonidos::teseoSFX},
      {p.pinchos, "Pinchos", &game::CrearPackSonidos::pinchosSFX},
  };
  const std::string n(game::Nombre(pack));
  game::CrearPackSonidos c;
  c.tipoPackSonidos = pack;
  for (const Salida& s : salidas) c.*s.campo = s.sonido.ToClip(n + "." + s.nombre);
  return c;
}

}  // namespace content
