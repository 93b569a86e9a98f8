/*
 * Places the bar from two separate measures: its height from the room's lowest tile, its x from
 * the room's centre and the camera. LateUpdate keeps the lowest row for the current room but works
 * out the position on each call.
 */
#include "game/rhythm/BarraEnVista.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/TempoManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

// With the lowest row at -4, a half height of 0.875 and a gap of 0.25, the centre is at -5.625 and
// the top edge at -4.75, a quarter below the tiles' edge at -4.5.
float BarraEnVista::Altura(float filaMasBaja, float medioAlto, float separacion) {
  return filaMasBaja - 0.5f - separacion - medioAlto;
}

float BarraEnVista::X(float centroX, float camaraX, float medioAnchoVista, float medioAncho, float margen) {
  // A half view of 10 less 0.1 and 8.5 leaves 1.4: with the camera at 5, a room centre of 0 is
  // moved to 3.6.
  const float holgura = medioAnchoVista - margen - medioAncho;
  // Also keeps std::clamp from getting a low bound above its high one, which is undefined.
  if (holgura <= 0) return camaraX;
  return std::clamp(centroX, camaraX - holgura, camaraX + holgura);
}

bool BarraEnVista::FilaMasBaja(const CrearInfoNiveles& sala, float* fila) {
  bool alguna = false;
  float y = 0;
  for (const std::vector<eng::Vec3>* lista :
       {&sala.baldosas, &sala.muroAntibalas, &sala.vallasCerradas, &sala.todasLasVallas, &sala.baldosasSalida})
    for (const eng::Vec3& p : *lista) {
      // The first tile seeds y, so the initial 0 never counts as a row.
      y = alguna ? std::min(y, p.y) : p.y;
      alguna = true;
    }
  if (alguna) *fila = y;
  return alguna;
}

void BarraEnVista::LateUpdate() {
  TempoManager* tm = TempoManager::instance.get();
  Mapa* mapa = tm ? tm->mapa.get() : nullptr;
  CrearInfoNiveles* sala = mapa ? mapa->infoSalaActual : nullptr;
  if (!sala || mapa->salaActual == SalaActual::Olimpo || sala->tipoSala != CrearInfoNiveles::TipoSala::Sala) return;
  // Measured once per room instance: the gate and the doors that open later still count.
  if (sala->SalaInstanciada() != salaMedida_ || mapa->salaActual != salaMedidaId_) {
    salaMedida_ = sala->SalaInstanciada();
    salaMedidaId_ = mapa->salaActual;
    // Without tiles filaMasBaja_ keeps the previous room's value; tieneFila_ stops it from being
    // used.
    tieneFila_ = FilaMasBaja(*sala, &filaMasBaja_);
  }
  eng::Vec3 p = gameObject().position();
  const eng::Vec3& centro = mapa->centroSalaActual;
  float y = tieneFila_ ? Altura(filaMasBaja_, medioAlto, separacion) : p.y;
  float x = centro.x;
  if (eng::Camera* cam = eng::Camera::main(engine()))
    x = X(centro.x, cam->gameObject().position().x, cam->halfWidth(), medioAncho, margen);
  gameObject().SetPosition({x, y, centro.z});
}

}  // namespace game
