/*
 * Keeps the current sound pack and the mix settings for the rune track. The Elegir methods set
 * packSonidoActual, from which ClipDeRuna then takes its clips, while Play sends a clip to the
 * shared effect source. The filters are handled in two steps: PonerCortes sets the frequencies and
 * Filtros switches them on or off.
 */
#include "game/rhythm/PackYFiltros.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace game {

eng::AudioClipRef PackYFiltros::ClipDeRuna(TipoSonido tipo) const {
  if (!packSonidoActual) return nullptr;
  return packSonidoActual->ClipDeRuna(tipo);
}

void PackYFiltros::Play(const eng::AudioClipRef& clip) {
  if (clip && fuenteEfectos) fuenteEfectos->PlayOneShot(clip);
}

float PackYFiltros::PanDeRuna(TipoSonido tipo) {
  switch (tipo) {
    case TipoSonido::Fire:
      return -0.1f;
    case TipoSonido::Arana:
      return 0.5f;
    case TipoSonido::Vampiro:
      return -0.45f;
    case TipoSonido::Fatuo:
      return -0.3f;
    case TipoSonido::Laser:
      return 0.3f;
    case TipoSonido::Pinchos:
      return 0.55f;
    default:  // Teseo, Slime, and what has no sound of its own
      return 0.0f;
  }
}

// A failed search leaves the current pack as it was, so the caller can fall back to another
// choice. Null entries are skipped, and of two packs with the same name the first wins.
bool PackYFiltros::ElegirPorNombre(const std::string& nombre) {
  if (nombre.empty()) return false;
  for (const auto& pack : packsDeSonido) {
    if (pack && Nombre(pack->tipoPackSonidos) == nombre) {
      packSonidoActual = pack;
      return true;
    }
  }
  return false;
}

bool PackYFiltros::Elegir(PackSonidos tipo) {
  for (const auto& pack : packsDeSonido) {
    if (pack && pack->tipoPackSonidos == tipo) {
      packSonidoActual = pack;
      return true;
    }
  }
  return false;
}

bool PackYFiltros::ElegirIndice(int indexPack) {
  // The sign is tested before the cast to size_t; with three packs, 0 to 2 pass unless the entry
  // is null.
  if (indexPack < 0 || static_cast<size_t>(indexPack) >= packsDeSonido.size() ||
      !packsDeSonido[static_cast<size_t>(indexPack)])
    return false;
  packSonidoActual = packsDeSonido[static_cast<size_t>(indexPack)];
  return true;
}

// Takes the first entry unchecked: if it is null there is no current pack, and ClipDeRuna gives no
// clip.
void PackYFiltros::ElegirPrimero() { packSonidoActual = packsDeSonido.empty() ? nullptr : packsDeSonido.front(); }

void PackYFiltros::PonerCortes(eng::Audio* audio) const {
  if (!audio) return;
  audio->SetHighPassCutoff(corteFiltroPasoAlto);
  audio->SetLowPassCutoff(corteFiltroPasoBajo);
}

void PackYFiltros::Filtros(eng::Audio* audio, bool encendidos) {
  if (!audio) return;
  audio->SetHighPassEnabled(encendidos);
  audio->SetLowPassEnabled(encendidos);
}

void PackYFiltros::PausarViento(eng::GameObject* olimpo, bool pausar) {
  if (!vientoOlimpoBuscado) {
    // Set even when nothing is found, so the search is not repeated; later calls ignore their
    // `olimpo` argument.
    vientoOlimpoBuscado = true;
    if (olimpo) vientoOlimpo = olimpo->GetComponentInChildren<eng::AudioSource>(true);
  }
  eng::AudioSource* viento = vientoOlimpo.get();
  if (!viento || !viento->gameObject().activeInHierarchy()) return;
  if (pausar)
    viento->Pause();
  else
    viento->UnPause();
}

}  // namespace game
