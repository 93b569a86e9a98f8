#pragma once
// The sound packs on offer and the one in use, the source that plays every one-shot
// effect, the two filters that muffle the whole mix (corridors, rune swap) and the
// Olympus wind. The rune track owns one; the choice of pack by its saved name and the
// refresh of the slots' clips stay with the track.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/core/PackSonidos.h"
#include "game/core/TipoSonido.h"
#include "game/rhythm/CrearPackSonidos.h"

namespace eng {
class Audio;
class AudioSource;
class GameObject;
}  // namespace eng

namespace game {

class PackYFiltros {
 public:
  // The packs on offer, in selector order; entry 0 is the fallback (authored).
  std::vector<PackSonidosRef> packsDeSonido;
  PackSonidosRef packSonidoActual;
  // Plays every one-shot; the track's own object's source.
  eng::Ref<eng::AudioSource> fuenteEfectos;
  // Cut-offs of the muffle filters (authored).
  float corteFiltroPasoAlto = 400;
  float corteFiltroPasoBajo = 1500;
  // The Olympus wind, found on first use on the intro's Olympus scenery.
  eng::Ref<eng::AudioSource> vientoOlimpo;
  bool vientoOlimpoBuscado = false;

  // The rune's clip in the current pack; none without a pack or for a rune without one.
  eng::AudioClipRef ClipDeRuna(TipoSonido tipo) const;
  // A one-shot of `clip` on the effect source (nothing for no clip).
  void Play(const eng::AudioClipRef& clip);
  // The first pack whose name is `nombre` becomes current; true if one matched.
  bool ElegirPorNombre(const std::string& nombre);
  // The first pack of that kind becomes current; true if one matched.
  bool Elegir(PackSonidos tipo);
  // Index `indexPack` becomes current; false (nothing changes) for no such pack.
  bool ElegirIndice(int indexPack);
  // The first pack of the list becomes current (none for an empty list).
  void ElegirPrimero();
  // The authored cut-offs onto the mix.
  void PonerCortes(eng::Audio* audio) const;
  // Where a family sits between the speakers, fixed for every pack, as a drum kit is
  // heard from the audience: kick (Teseo) and bass (Slime) in the centre, the snare
  // (Fire) near it, the hats and the higher percussion spread to either side.
  static float PanDeRuna(TipoSonido tipo);
  // Both filters on or off.
  static void Filtros(eng::Audio* audio, bool encendidos);
  // Pauses or resumes the wind of `olimpo` (looked up on the first call only) while its
  // object is active.
  void PausarViento(eng::GameObject* olimpo, bool pausar);
};

}  // namespace game
