/*
 * Picks a pack's clip for a rune family, returning a reference into the pack itself, so the pack
 * must outlive its use.
 */
#include "game/rhythm/CrearPackSonidos.h"

namespace game {

const eng::AudioClipRef& CrearPackSonidos::ClipDeRuna(TipoSonido tipo) const {
  // Static so that the reference returned for families without a clip stays valid after the call.
  static const eng::AudioClipRef ninguno;
  switch (tipo) {
    case TipoSonido::Fire:
      return fuegoSFX;
    case TipoSonido::Fatuo:
      return fatuoSFX;
    case TipoSonido::Laser:
      return laserSFX;
    case TipoSonido::Slime:
      return slimeSFX;
    case TipoSonido::Vampiro:
      return vampiroSFX;
    case TipoSonido::Arana:
      return aranaSFX;
    case TipoSonido::Teseo:
      return teseoSFX;
    case TipoSonido::Pinchos:
      return pinchosSFX;
    default:
      return ninguno;
  }
}

}  // namespace game
