/*
 * Moves enemy entities between the board, the pools and the registry's lists. A spawn looks in the
 * pool first, builds from a template only if that finds nothing, and hands the entity its slot
 * through PrimerSpawneo. CrearEntidadEnemiga and DesactivarEntidadEnemiga are the two halves of
 * the cycle: the first takes an entity out of its pool and lists it, the second pools it but
 * leaves it listed. Respawns wait in two parallel lists, which FakeEstrofaUpdate checks after
 * advancing the stanza count.
 */
#include "game/enemies/SpawnController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/story/DialogController.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

using Lista = std::vector<eng::Ref<EntidadEnemiga>>;

bool EstaEn(const Lista& l, const EntidadEnemiga* e) {
  return std::any_of(l.begin(), l.end(), [&](const eng::Ref<EntidadEnemiga>& r) { return r.get() == e; });
}

}  // namespace

void SpawnController::Awake() { TempoManager::Registrar(&TempoManager::spawnController, this); }

void SpawnController::Start() { CopiarReferencias(); }

// Fills only the references that are still empty, so values already set stay. Spawning and
// clearing call it again, which picks up whatever the registry did not hold yet at Start.
void SpawnController::CopiarReferencias() {
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  if (!mapa) mapa = tm->mapa;
  if (!audioControl) audioControl = tm->audioControl;
  if (!player && tm->player) player = &tm->player->gameObject();
}

// These numbers are positions in plantillasEnemigos, so a new family needs a case here and a
// kNumPlantillas large enough to hold its index.
int SpawnController::IndicePlantilla(TipoSonido familia) {
  switch (familia) {
    case TipoSonido::Fire:
      return 0;
    case TipoSonido::Fatuo:
      return 1;
    case TipoSonido::Slime:
      return 2;
    case TipoSonido::Vampiro:
      return 3;
    case TipoSonido::Arana:
      return 4;
    case TipoSonido::Teseo:
      return 5;
    case TipoSonido::Laser:
      return 6;
    case TipoSonido::Pinchos:
      return 7;
    case TipoSonido::Pseudologo:
      return 8;
    default:
      return -1;
  }
}

Lista* SpawnController::PoolDe(TipoEntidadEnemiga tipo) {
  switch (tipo) {
    case TipoEntidadEnemiga::Enemigo:
      return &enemigosInactivos;
    case TipoEntidadEnemiga::Bala:
      return &balasInactivas;
    case TipoEntidadEnemiga::Bat:
      return &batsInactivos;
    case TipoEntidadEnemiga::Trampa:
      return &trampasInactivas;
  }
  return nullptr;
}

const Lista* SpawnController::PoolDe(TipoEntidadEnemiga tipo) const {
  return const_cast<SpawnController*>(this)->PoolDe(tipo);
}

EntidadEnemiga* SpawnController::Crear(TipoSonido familia) {
  const int i = IndicePlantilla(familia);
  if (i < 0 || !plantillasEnemigos[static_cast<size_t>(i)]) {
    eng::Log::Error(gameObject().name + ": no hay plantilla de enemigo para " + std::string(Nombre(familia)) + ".");
    return nullptr;
  }
  eng::GameObject* o =
      engine().Instantiate(plantillasEnemigos[static_cast<size_t>(i)], torretaContainer.get(), eng::Vec3::Zero());
  EntidadEnemiga* e = o ? o->GetComponent<EntidadEnemiga>() : nullptr;
  if (!e) {
    eng::Log::Error(gameObject().name + ": la plantilla de " + std::string(Nombre(familia)) +
                    " no lleva una entidad enemiga.");
    if (o) engine().Destroy(o);
  }
  return e;
}

void SpawnController::SpawnearEnemigo(TipoSonido tipoEnemigo, int indexSpawneo) {
  CopiarReferencias();
  CrearInfoNiveles* info = mapa ? mapa->infoSalaActual : nullptr;
  // Random is settled before the slot search below, because the track is searched for one concrete
  // family.
  if (tipoEnemigo == TipoSonido::Random) {
    if (!info || info->enemigosSpawneables.empty()) return;
    tipoEnemigo = info->TipoTurnoRandom();
  }
  if (indexSpawneo == -1) {
    indexSpawneo = 0;
    TempoManager* tm = TempoManager::instance.get();
    const ListaTurnoCompartida& pista = audioControl ? audioControl->tipoTurno : (tm ? tm->tipoTurno : nullptr);
    // With the family on slots 5 and 13, slot 5 is taken; a family found on none of the 16 keeps
    // slot 0.
    for (int i = 0; i < 16; ++i)
      if (TurnoEn(pista, i) == tipoEnemigo) {
        indexSpawneo = i;
        break;
      }
  }
  EntidadEnemiga* e = BuscarEnPooling(TipoEntidadEnemiga::Enemigo, tipoEnemigo);
  if (!e) e = Crear(tipoEnemigo);
  if (!e) return;
  e->PrimerSpawneo(mapa.get(), player.get(), this, indexSpawneo, false);
}

EntidadEnemiga* SpawnController::BuscarEnPooling(TipoEntidadEnemiga tipo, TipoSonido familia) const {
  const Lista* pool = PoolDe(tipo);
  if (!pool) return nullptr;
  for (const auto& r : *pool)
    if (EntidadEnemiga* e = r.get(); e && e->tipoSonido == familia) return e;
  return nullptr;
}

void SpawnController::CrearEntidadEnemiga(EntidadEnemiga* e) {
  if (!e) return;
  // The number is given once: 0 marks an entity that has none yet, and a recycled one keeps its
  // own.
  if (e->idEntidad == 0) e->idEntidad = ++ultimoIdEntidad_;
  if (Lista* pool = PoolDe(e->tipoEntidadEnemiga))
    std::erase_if(*pool, [&](const eng::Ref<EntidadEnemiga>& r) { return r.get() == e || !r; });
  TempoManager* tm = TempoManager::instance.get();
  Lista* lista = tm ? tm->ListaDe(e->tipoEntidadEnemiga) : nullptr;
  // A recycled entity is still listed from its earlier life; a second entry would make the
  // player's collision loop reach it twice.
  if (lista && !EstaEn(*lista, e)) lista->push_back(e);
}

void SpawnController::DesactivarEntidadEnemiga(EntidadEnemiga* e) {
  if (!e) return;
  // The entity stays in the registry's list while pooled, so this cleared flag is what makes the
  // player's collision test pass over it.
  e->activada = false;
  e->intocable = false;
  if (Lista* pool = PoolDe(e->tipoEntidadEnemiga); pool && !EstaEn(*pool, e)) pool->push_back(e);
  e->gameObject().SetActive(false);
}

void SpawnController::OrdenarTorretaEnSuPadre(eng::GameObject* o) {
  if (o && torretaContainer) o->SetParent(torretaContainer.get(), true);
}

void SpawnController::OrdenarBalaBatEnSuPadre(eng::GameObject* o) {
  if (o && balaContainer) o->SetParent(balaContainer.get(), true);
}

// The wait is stored as an absolute stanza: asked at stanza 12 for 3 stanzas, the entry is due at
// 15. Both lists must grow and shrink together, since one index describes one respawn.
void SpawnController::PrepararParaRespawneo(TipoSonido tipoARespawnear, int estrofasParaRespawneo) {
  listaRespawneo.push_back(tipoARespawnear);
  listaRespawneoTimer.push_back(contEstrofas + estrofasParaRespawneo);
}

// Only the front entry is looked at, so at most one family returns per call and a short wait can
// be held up behind a longer one. With due stanzas 15 and then 13 in the queue, the first returns
// at 15 and the second at 16.
void SpawnController::ComprobarRespawneos() {
  if (!listaRespawneoTimer.empty() && contEstrofas >= listaRespawneoTimer.front()) Respawnear();
}

void SpawnController::Respawnear() {
  if (listaRespawneo.empty() || listaRespawneoTimer.empty()) return;
  const TipoSonido familia = listaRespawneo.front();
  // The entry goes first, so a spawn that finds no tile still consumes it.
  listaRespawneo.erase(listaRespawneo.begin());
  listaRespawneoTimer.erase(listaRespawneoTimer.begin());
  SpawnearEnemigo(familia, -1);
}

void SpawnController::ReiniciarListaRespawneo() {
  listaRespawneo.clear();
  listaRespawneoTimer.clear();
}

void SpawnController::DesactivarEnemigosYaExistentes() {
  CopiarReferencias();
  TempoManager* tm = TempoManager::instance.get();
  if (tm) {
    // The map must already hold the new area when this runs. Without a map the value is Ninguna,
    // and entities of every real area are pooled.
    const SalaActual nueva = mapa ? mapa->salaActual : SalaActual::Ninguna;
    // Every area other than the new one: the side room's numbers do not grow along the
    // branch, so "an earlier area" would leave its enemies on the board. Bats stay.
    for (Lista* lista : {&tm->listaEnemigos, &tm->listaBalas, &tm->listaTrampas}) {
      for (size_t i = 0; i < lista->size(); ++i) {
        EntidadEnemiga* e = (*lista)[i].get();
        if (e && e->salaActual != nueva) DesactivarEntidadEnemiga(e);
      }
    }
  }
  ReiniciarListaRespawneo();
}

void SpawnController::SpawnearPseudologo() { StartSequence(SecuenciaPseudologo()); }

eng::Sequence SpawnController::SecuenciaPseudologo() {
  CopiarReferencias();
  while (mapa && mapa->SalaActualEsPasillo()) co_await eng::WaitSeconds{kEsperaPseudologoEnPasillo};
  TempoManager* tm = TempoManager::instance.get();
  if (tm && tm->dialogController) tm->dialogController->EmpezarDialogo(IDDialogo::Pseudologo);
  EntidadEnemiga* e = BuscarEnPooling(TipoEntidadEnemiga::Enemigo, TipoSonido::Pseudologo);
  if (!e) e = Crear(TipoSonido::Pseudologo);
  if (!e) co_return;
  tm = TempoManager::instance.get();
  // The slot is the beat after the current one, so beat 15 wraps round to 0.
  const int siguiente = tm ? (tm->contTempo + 1) % 16 : 0;
  e->PrimerSpawneo(mapa.get(), player.get(), this, siguiente, false);
}

const CasillasDeSala& SpawnController::Casillas(const CrearInfoNiveles* info) {
  // One set serves every caller, so a reference kept from an earlier call shows the room asked for
  // last.
  casillas_.Actualizar(info);
  return casillas_;
}

void SpawnController::FakeEstrofaUpdate() {
  contEstrofas += 1;
  ComprobarRespawneos();
}

}  // namespace game
