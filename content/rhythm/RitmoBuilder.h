#pragma once
// Builders of the rune track's part of the game scene, wired the way an editor's
// inspector would: the rune track object (AudioControl with its effect source, the
// rune dragging and the rune swap hints, and GORitmo for the slot sources), the rhythm
// bar (a row of sixteen card holes, the cards, the beat marker) and the rune swap panel
// over it, whose sixteen card volumes tagged "Runa" are siblings in slot order.
//
// The bar is what the map shows in rooms; its BarraEnVista keeps it whole in the
// picture, just below the room's lowest row. The bar's origin is the row's centre.
// The panel starts hidden; a rune swap tile shows it.
#include <vector>

#include "engine/core/Vec3.h"
#include "game/core/TipoSonido.h"
#include "game/rhythm/CrearPackSonidos.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {
class AudioControl;
class DragRunas;
class ActualizarMensajeCambiarRunas;
}  // namespace game

namespace content {

struct DisposicionRitmo {
  eng::Vec3 posicionFila{0, 0, 0};  // the row's centre, from the bar's origin
  float escala = 1.12f;             // of the row (a card is 16 × 20 pixels at 16 per tile)
  float paso = 1.04f;               // from one card to the next, before scaling
  int ordenBase = 100;              // sorting order of the row's backing; the rest above

  // The row spans what the camera shows across at the least, less a tenth of a tile at
  // each end: 19.2 tiles on a phone, 17.2 on a desktop (its camera's smaller minimum).
  static DisposicionRitmo ParaPantalla(bool telefono);
  // Half the extent of the row's backing (what the bar covers of the room), in tiles.
  float MedioAncho() const { return (16 * paso + 0.5f) * escala / 2; }
  float MedioAlto() const { return (1.25f + 0.5f) * escala / 2; }
};

struct Ritmo {
  eng::GameObject* objeto = nullptr;  // "AudioControl"
  game::AudioControl* audioControl = nullptr;
  game::DragRunas* dragRunas = nullptr;
  game::ActualizarMensajeCambiarRunas* mensajes = nullptr;
  eng::GameObject* barraRitmica = nullptr;    // for Mapa::barraRitmica
  eng::GameObject* menuCambioRuna = nullptr;  // the rune swap panel
};

// The track's first pattern, heard before any room sets its own (the Olympus intro).
std::vector<game::TipoSonido> PrimerPatron();

// Builds the track object and the bar (with its panel) under `parent`, offering
// `packs` in the options (PacksDeSonido() in the game). Pictures come
// from engine.services.assets (the cards' ".pix" file must be loaded); a missing
// picture is reported by the asset store and leaves that card blank.
Ritmo BuildRitmo(eng::Engine& e, eng::GameObject* parent, std::vector<game::PackSonidosRef> packs,
                 const DisposicionRitmo& disposicion = {});

}  // namespace content
