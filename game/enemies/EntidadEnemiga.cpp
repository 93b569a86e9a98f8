/*
 * Carries an enemy entity through its life on the board, from spawning to collision, death and
 * return to the spawner. PrimerSpawneo leads to Spawnear, which hides the entity and then either
 * switches it on at once or picks a random tile and starts a sequence that waits for its beat.
 * EncenderFisico completes both paths and resets the concrete entity through its overrides.
 * DetectarColision reports a touch while `activada` is set and `intocable` is clear. Missing
 * references are filled from the registry.
 */
#include "game/enemies/EntidadEnemiga.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/TempoManager.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

using ExtensionMethods::Contiene;

eng::Vec3 RedondeadoAMedios(const eng::Vec3& p) {
  using ExtensionMethods::RoundToCeroConCinco;
  return {RoundToCeroConCinco(p.x), RoundToCeroConCinco(p.y), RoundToCeroConCinco(p.z)};
}

}  // namespace

// ---- The five operations a concrete entity supplies ------------------------------

void EntidadEnemiga::CallUpdate(int /*tempo*/, TipoSonido /*turnoActual*/) {
  eng::Log::Error(gameObject().name + ": CallUpdate no overrideado.");
}

void EntidadEnemiga::TocadoPorPlayer() { eng::Log::Error(gameObject().name + ": TocadoPorPlayer no overrideado."); }

void EntidadEnemiga::ReiniciarVariables() {
  eng::Log::Error(gameObject().name + ": ReiniciarVariables no overrideado.");
}

void EntidadEnemiga::ReposicionarSpawnBalas() {
  eng::Log::Error(gameObject().name + ": ReposicionarSpawnBalas no overrideado.");
}

void EntidadEnemiga::SpawnBala(eng::GameObject* /*spawnpoint*/, int /*tempoDeSpawn*/,
                               const std::string& /*idInvocador*/) {
  // The text names the first firing routine of the game, not this operation.
  eng::Log::Error(gameObject().name + ": SpawnBalas1 no overrideado.");
}

// ---- Start-up and spawning ---------------------------------------------------------

void EntidadEnemiga::CopiarReferenciasDelRegistro() {
  // Fills just the empty references, so it can be called again at any time, as DetectarColision
  // does while the player is missing.
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  if (!player) player = tm->player;
  if (!audioControl) audioControl = tm->audioControl;
}

void EntidadEnemiga::StartEnemigo() {
  CopiarReferenciasDelRegistro();
  TempoManager* tm = TempoManager::instance.get();
  // CargarPrimeraVez sets cargadoManual, so an entity that already went through PrimerSpawneo is
  // not placed a second time.
  if (!cargadoManual && tm) {
    // Placed in the scene (a room's hand-set enemy): it puts itself on the board now.
    PlayerControl* p = tm->player.get();
    PrimerSpawneo(tm->mapa.get(), p ? &p->gameObject() : nullptr, tm->spawnController.get(), indexSpawneo, true);
  }
  // Comes after PrimerSpawneo because a hand-placed entity receives its spawnController there.
  if (tipoEntidadEnemiga == TipoEntidadEnemiga::Enemigo && spawnController)
    spawnController->OrdenarTorretaEnSuPadre(&gameObject());
}

void EntidadEnemiga::CargarPrimeraVez() {
  cargadoManual = true;
  GO = &gameObject();
  spr = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
  transformSpr = spr ? &spr->gameObject() : nullptr;
  // Emptied first so that a second load does not list the spawn points twice; direct children
  // alone are searched.
  balaSpawnpoint.clear();
  for (eng::GameObject* hijo : gameObject().children())
    if (hijo->name == kNombreSpawnpoint) balaSpawnpoint.push_back(hijo);
}

void EntidadEnemiga::PrimerSpawneo(Mapa* _mapa, eng::GameObject* _player, SpawnController* _spawnController,
                                   int _indexSpawneo, bool spawneadoManualmenteEnEditor) {
  // Once esPooling is set, the map, player and spawner arguments are ignored and the references of
  // the first call stay in use.
  if (!esPooling) {
    mapa = _mapa;
    spawnController = _spawnController;
    playerTransform = _player;
    CargarPrimeraVez();
  }
  CopiarReferenciasDelRegistro();
  indexSpawneo = _indexSpawneo;
  Spawnear(spawneadoManualmenteEnEditor);
  esPooling = true;
}

void EntidadEnemiga::Spawnear(bool manual) {
  // Hidden before the early returns below, so an entity that finds no map or tile stays invisible
  // and untouchable.
  ApagarFisico();
  if (manual) {
    if (spawnController) spawnController->CrearEntidadEnemiga(this);
    EncenderFisico();
    return;
  }
  Mapa* m = mapa.get();
  if (!m) return;
  const std::vector<eng::Vec3>& baldosas = m->BaldosasDisponiblesParaSpawneo();
  // The random index below needs at least one tile.
  if (baldosas.empty()) return;
  const CrearInfoNiveles* info = m->infoSalaActual;
  const eng::Vec3 posPlayer = playerTransform ? playerTransform->position() : eng::Vec3{};
  TempoManager* tm = TempoManager::instance.get();

  // Every refused tile counts as one attempt, a taken one included: with every far
  // tile taken the search ends after its attempts instead of looping for ever.
  for (int intento = 0; intento < kIntentosDeSpawneo; ++intento) {
    eng::Vec3 t = baldosas[static_cast<size_t>(engine().random.Range(0, static_cast<int>(baldosas.size())))];
    if (info && (Contiene(info->todasLasVallas, t) || Contiene(info->baldosasSalida, t))) continue;
    // Written as a negated "greater than" so that a tile exactly at the minimum distance is
    // refused too, as is a NaN distance.
    if (!(eng::Vec3::Distance(t, posPlayer) > kDistanciaMinimaAlPlayer)) continue;
    bool ocupada = false;
    if (tm)
      for (const auto& r : tm->listaEnemigos) {
        // Compares object positions, not `pos`: an enemy still waiting for its beat has `pos` off
        // the board but already holds its tile.
        const EntidadEnemiga* otra = r.get();
        if (otra && otra->gameObject().position() == t) {
          ocupada = true;
          break;
        }
      }
    if (ocupada) continue;
    gameObject().SetPosition(t);
    if (spawnController) spawnController->CrearEntidadEnemiga(this);
    // A reused entity may still have an earlier wait running, which could switch it on at the
    // wrong beat.
    if (esperaSpawn_) StopSequence(esperaSpawn_);
    esperaSpawn_ = StartSequence(EsperandoParaSpawnearFisicamente());
    return;
  }
  // No tile: dropped, switched off and unregistered.
}

// True on the spawn beat and on the one before it, wrapping at the stanza's end: for indexSpawneo
// 0, beats 15 and 0 match. An index outside 0..15 matches no beat, and the wait would not end.
bool EntidadEnemiga::EsMomentoDeEncender(int contTempo, int indexSpawneo) {
  return contTempo == indexSpawneo || (contTempo + 1) % 16 == indexSpawneo;
}

eng::Sequence EntidadEnemiga::EsperandoParaSpawnearFisicamente() {
  auto toca = [this] {
    TempoManager* tm = TempoManager::instance.get();
    return tm && EsMomentoDeEncender(tm->contTempo, indexSpawneo);
  };
  if (toca()) {
    EncenderFisico();
    co_return;
  }
  for (;;) {
    // Read before the wait, so the entity appears one frame after the match was seen, even if the
    // beat has moved on. With indexSpawneo 4, beat 3 already matches.
    const bool tocaba = toca();
    co_await eng::NextFrame{};
    if (tocaba) {
      EncenderFisico();
      co_return;
    }
  }
}

void EntidadEnemiga::ApagarFisico() {
  gameObject().SetActive(true);
  intocable = true;
  if (spr) spr->SetEnabled(false);
  pos = kFueraDelTablero;
}

// Order matters: the room data is set before ReiniciarVariables, and the flags before
// ActualizarPosicion, whose collision check tests them. An entity that appears on the player's
// tile therefore touches at once.
void EntidadEnemiga::EncenderFisico() {
  pos = RedondeadoAMedios(gameObject().position());
  infoSalaActual = InfoDelMapa();
  salaActual = infoSalaActual ? infoSalaActual->idSala : SalaActual::Ninguna;
  gameObject().SetActive(true);
  if (spr) spr->SetEnabled(true);
  yaSpawneadoFisicamente = true;
  activada = true;
  intocable = false;
  ReiniciarVariables();
  ActualizarPosicion();
  ReposicionarSpawnBalas();
}

void EntidadEnemiga::ActualizarPosicion() {
  pos = gameObject().position();
  DetectarColision();
}

void EntidadEnemiga::DetectarColision() {
  if (!player) CopiarReferenciasDelRegistro();
  PlayerControl* p = player.get();
  if (p && activada && !intocable && p->pos == pos) TocadoPorPlayer();
}

void EntidadEnemiga::Morir() {
  yaSpawneadoFisicamente = false;
  // Sets the world pause to -4. The counter steps before it is tested, so three beats are held and
  // the fourth, reaching 0, runs.
  if (TempoManager* tm = TempoManager::instance.get()) tm->MatarEnemigo(4);
  // The respawn is booked by sound family and stanza count, not by entity, so this one can be
  // released right after. A count of 0 or less means no respawn.
  if (tipoSonido != TipoSonido::Teseo && tipoEntidadEnemiga != TipoEntidadEnemiga::Trampa && infoSalaActual &&
      infoSalaActual->estrofasParaRespawn > 0 && spawnController)
    spawnController->PrepararParaRespawneo(tipoSonido, infoSalaActual->estrofasParaRespawn);
  DestruirBala();
}

void EntidadEnemiga::DestruirBala() {
  // With a spawner the whole switch-off is left to it; the lines below serve an entity that has
  // none.
  if (spawnController) {
    spawnController->DesactivarEntidadEnemiga(this);
    return;
  }
  activada = false;
  intocable = false;
  gameObject().SetActive(false);
}

void EntidadEnemiga::AsignarseATorretaContainer() {
  if (spawnController) spawnController->OrdenarTorretaEnSuPadre(&gameObject());
}

// ---- The on-beat look --------------------------------------------------------------

void EntidadEnemiga::EscalarBeat(bool b) {
  if (b == entidadIntensificada) return;
  sizeBala = b ? 1.1f : 1.0f;
  if (transformSpr) transformSpr->SetLocalScale({sizeBala, sizeBala, sizeBala});
  entidadIntensificada = b;
}

void EntidadEnemiga::ColorearBeat(bool b) {
  if (b == entidadIntensificada) return;
  float v = 1;
  if (b) {
    intensidadBala = 1;
  } else {
    v = intensidadBala;
    if (v > 0.8f) {
      // Leaving the on-beat look takes one step, from 1 to 0.985; a repeated false returns at the
      // top. The value goes to alpha as well as to the colours.
      v -= 0.015f;
      intensidadBala = v;
    }
  }
  if (spr) spr->color = eng::Color(v, v, v, v);
  entidadIntensificada = b;
}

void EntidadEnemiga::EscalarYColorearBeat(bool b) {
  // Both judged against the look before the call.
  const bool antes = entidadIntensificada;
  EscalarBeat(b);
  // EscalarBeat has just stored b, which would make ColorearBeat return early; putting the old
  // value back lets both act on the same change.
  entidadIntensificada = antes;
  ColorearBeat(b);
}

// ---- Helpers -----------------------------------------------------------------------

void EntidadEnemiga::MostrarSprite(size_t i) {
  if (spr && i < sprites.size() && sprites[i]) spr->sprite = sprites[i];
}

bool EntidadEnemiga::ContarBeatDeTirador(int tempo) {
  if (!gameObject().activeInHierarchy() || salaActual != SalaDelMapa()) return false;
  // Stored before the spawn test, so an entity still waiting to appear keeps up with the beat.
  contTempo = tempo;
  if (!yaSpawneadoFisicamente) return false;
  // Counts down to the resting sprite: from 2, the first beat gives 1, the second gives 0 and
  // shows sprite 0, the third gives -1, where it rests.
  if (spriteadoDisparando >= 0) {
    spriteadoDisparando -= 1;
    if (spriteadoDisparando == 0) MostrarSprite(0);
  }
  if (tempo == 0) estrofaActual += 1;
  return true;
}

SalaActual EntidadEnemiga::SalaDelMapa() const {
  if (mapa) return mapa->salaActual;
  TempoManager* tm = TempoManager::instance.get();
  return tm && tm->mapa ? tm->mapa->salaActual : SalaActual::Ninguna;
}

CrearInfoNiveles* EntidadEnemiga::InfoDelMapa() const {
  if (mapa) return mapa->infoSalaActual;
  TempoManager* tm = TempoManager::instance.get();
  return tm && tm->mapa ? tm->mapa->infoSalaActual : nullptr;
}

bool EntidadEnemiga::EsMuroDeLaSala(const eng::Vec3& t) const {
  const CrearInfoNiveles* info = InfoDelMapa();
  if (!info) return false;
  // The spawner's hashed sets save a walk over the list; without a spawner the list itself is
  // searched.
  if (spawnController) return spawnController->Casillas(info).EsMuro(t);
  return Contiene(info->muroAntibalas, t);
}

bool EntidadEnemiga::EsSueloDeLaSala(const eng::Vec3& t) const {
  const CrearInfoNiveles* info = InfoDelMapa();
  // With no room or no floor list any tile counts as floor, whereas EsMuroDeLaSala answers false
  // without a room: missing data blocks nothing.
  if (!info || info->baldosas.empty()) return true;
  if (spawnController) return spawnController->Casillas(info).EsSuelo(t);
  return Contiene(info->baldosas, t);
}

}  // namespace game
