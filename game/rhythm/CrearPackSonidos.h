#pragma once
// A sound pack: the authored data asset that holds every sound of the game in one
// style. One clip per game effect (click, death, door, enemy killed, new item) and one
// per rune family, which the rune track's slots play on their beats. The player picks
// a pack in the options; the choice is saved by the name of `tipoPackSonidos`.
//
// Packs are built by the content code and shared (every scene load of the process
// reads the same packs); the rune track only reads them.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/core/PackSonidos.h"
#include "game/core/TipoSonido.h"

namespace game {

struct CrearPackSonidos {
  PackSonidos tipoPackSonidos = PackSonidos::PackRetro;  // which pack this is
  std::string idLangPackSonidos;                         // language key of the pack's display name
  eng::AudioClipRef clickSFX;                            // button click
  eng::AudioClipRef morirSFX;                            // the player's death
  eng::AudioClipRef puertaSFX;                           // door
  eng::AudioClipRef enemigoMuertoSFX;                    // enemy killed
  eng::AudioClipRef objetoNuevoSFX;                      // new item obtained
  eng::AudioClipRef fuegoSFX;                            // rune Fire
  eng::AudioClipRef fatuoSFX;                            // rune Fatuo
  eng::AudioClipRef laserSFX;                            // rune Laser
  eng::AudioClipRef slimeSFX;                            // rune Slime
  eng::AudioClipRef vampiroSFX;                          // rune Vampiro
  eng::AudioClipRef aranaSFX;                            // rune Arana
  eng::AudioClipRef teseoSFX;                            // rune Teseo
  eng::AudioClipRef pinchosSFX;                          // rune Pinchos

  // The clip of a rune family; none for Empty, Pseudologo, Random and any other value.
  const eng::AudioClipRef& ClipDeRuna(TipoSonido tipo) const;
};

using PackSonidosRef = std::shared_ptr<const CrearPackSonidos>;

}  // namespace game
