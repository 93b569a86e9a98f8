#pragma once
// Keeps the rhythm bar where the player can always read the whole track: just below
// the room's lowest row of tiles (so it never hides the entrance gate or the minotaur's
// feet), and across the picture. In a room that fits the view the bar rests under the
// room's centre; in a room wider than the view, where the camera follows the minotaur,
// the bar slides along only as far as it must to stay whole inside the picture.
//
// It sits on the bar's object and places it after every frame's camera move. The map
// still shows, hides and first places the bar on entering an area; this component only
// adjusts the place while a room (not a corridor, not Olympus) is current.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/SalaActual.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace game {

class CrearInfoNiveles;

class BarraEnVista : public eng::Behaviour {
 public:
  float medioAncho = 8.5f;   // half the bar's width, in tiles (set by the scene builder)
  float medioAlto = 0.875f;  // half the bar's height, in tiles
  float separacion = 0.25f;  // gap between the room's lowest tile and the bar's top edge
  float margen = 0.1f;       // gap kept between the bar's ends and the picture's sides

  void LateUpdate() override;

  // The bar's centre height under a room whose lowest tile row is at `filaMasBaja`
  // (tiles are one unit square, centred on whole numbers).
  static float Altura(float filaMasBaja, float medioAlto, float separacion);
  // The bar's centre x: the room's centre x, moved just enough to keep the bar whole
  // inside a view of half width `medioAnchoVista` centred on `camaraX` (less `margen` at
  // each side); a bar wider than that is centred on the view.
  static float X(float centroX, float camaraX, float medioAnchoVista, float medioAncho, float margen);
  // The lowest row of everything a room draws: floor, walls, doors and gates, exits.
  // False when the room has no tiles.
  static bool FilaMasBaja(const CrearInfoNiveles& sala, float* fila);

 private:
  const eng::GameObject* salaMedida_ = nullptr;  // the room instance filaMasBaja_ belongs to
  SalaActual salaMedidaId_ = SalaActual::Ninguna;
  float filaMasBaja_ = 0;
  bool tieneFila_ = false;
};

}  // namespace game
