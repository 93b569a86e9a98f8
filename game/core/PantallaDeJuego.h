#pragma once
// The screen the game is on (TempoManager::pantallaDeJuego). It decides whether the beat
// advances, whether entities and the player act and whether in-game input is read; see
// TempoManager::HayMovimientoRitmico and TempoManager::EsPantallaDeMenu.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNombres.h"

namespace game {

enum class PantallaDeJuego : int32_t {
  Juego = 0,           // playing in a room or corridor
  Intro = 1,           // the playable intro on Olympus
  MenuInicial = 2,     // main menu, also after every restart
  PopUpObjeto = 3,     // new-item panel open
  Pausa = 4,           // options panel opened during play
  RuneSwap = 5,        // rune swap mode
  GameOver = 6,        // death sequence and game-over panel
  Cinematica = 7,      // a scripted dialogue or cut-scene is running
  ConfirmarSalir = 8,  // confirmation panel for leaving the run
};

template <>
struct NombresDe<PantallaDeJuego> {
  static constexpr std::array<std::string_view, 9> valores{
      "Juego", "Intro", "MenuInicial", "PopUpObjeto", "Pausa", "RuneSwap", "GameOver", "Cinematica", "ConfirmarSalir",
  };
};
static_assert(static_cast<int>(PantallaDeJuego::ConfirmarSalir) + 1 == CantidadDe<PantallaDeJuego>());

}  // namespace game
