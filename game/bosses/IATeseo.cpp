/*
 * Runs a boss fight in which he throws spears and repositions on his own beats, and leaps away
 * when touched. CallUpdate goes through FakeUpdate: the first suitable beat of an active stanza
 * throws, and later ones in that stanza move him a tile. A touch starts the leap sequence, which
 * uses up one of saltosTeseo; the last leap kills him, while earlier ones switch the rhythm and
 * restart the tempo. The stanza of the last throw, kept in ultimaEstrofaDisparo, is what separates
 * throwing from walking.
 */
#include "game/bosses/IATeseo.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/CamEffects.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/TempoManager.h"
#include "game/enemies/IADisparador.h"
#include "game/enemies/IAProyectil.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/thread/HiloGenerator.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

// A step in direction 0 up, 1 right, 2 down, 3 left: the minotaur's own table.
eng::Vec3 Paso(int dir) { return PlayerControl::Direccion(dir); }

// A direction outside 0 to 3 still yields a non-null string, so AnimPaso may read its first
// character.
const char* Cue(int dir) {
  static const char* const kCues[4] = {"Arriba", "Derecha", "Abajo", "Izquierda"};
  return dir >= 0 && dir < 4 ? kCues[dir] : "";
}

using ExtensionMethods::Contiene;

}  // namespace

void IATeseo::Start() {
  if (!anim) anim = gameObject().GetComponent<eng::Animator>();
  if (anim) anim->speed = kVelocidadAnim;
  StartEnemigo();
}

// The result is true only on a beat that throws, so steps and idle beats pass false to
// EscalarBeat.
void IATeseo::CallUpdate(int tempo, TipoSonido turnoActual) { EscalarBeat(FakeUpdate(tempo, turnoActual)); }

bool IATeseo::FakeUpdate(int tempo, TipoSonido turnoActual) {
  if (!ContarBeatDeTirador(tempo)) return false;
  const int e = estrofaActual;
  if (e < 1 || turnoActual != tipoSonido) return false;
  // Brought in late in a stanza, he lets its first half go by.
  if (e == 1 && tempo <= 7 && indexSpawneo > 7) return false;
  // With estrofasEntreDisparos at 3 the active stanzas are 1, 4 and 7.
  if (estrofasEntreDisparos >= 2 && e % estrofasEntreDisparos != 1) return false;
  // The earlier checks have passed, so this fails only when the stanza already had its throw. In
  // stanza 4 the first matching beat throws and the following ones walk.
  if (!LanzaEn(tempo, turnoActual, e)) {
    BuscarMovimientoTeseo();
    return false;
  }
  ultimaEstrofaDisparo = e;
  // Aimed right before the throw, since he or the minotaur may have moved since the last one.
  ReposicionarSpawnBalas();
  Disparo();
  return true;
}

void IATeseo::TocadoPorPlayer() {
  if (activada && !intocable) SaltoTeseo();
}

// The remaining leaps and enRitmoTeseo2 are not reset here.
void IATeseo::ReiniciarVariables() {
  ultimaEstrofaDisparo = 0;
  estrofaActual = 0;
  spriteadoDisparando = 0;
  MostrarSprite(0);
}

void IATeseo::ApuntarLanza(const eng::Vec3& t, const eng::Vec3& p, eng::Vec3* delta, float* grados) {
  // The witch's aim at the room's centre, with the minotaur for the centre: along the
  // longer axis, ties horizontal.
  const eng::Vec3 d = IABruja::DireccionHaciaCentro(t, p, grados);
  if (delta) *delta = d;
}

// Answers whether a beat would throw without changing any state. It repeats the conditions of
// FakeUpdate, so a change to one must be made in the other.
bool IATeseo::LanzaEn(int tempo, TipoSonido turno, int estrofa) const {
  if (estrofa < 1 || turno != tipoSonido) return false;
  if (estrofa == 1 && tempo <= 7 && indexSpawneo > 7) return false;
  if (estrofasEntreDisparos >= 2 && estrofa % estrofasEntreDisparos != 1) return false;
  return ultimaEstrofaDisparo != estrofa;
}

// Gives the tile where a spear aimed at objetivo would start and its advance per move. Both output
// pointers must be non-null, unlike those of ApuntarLanza.
void IATeseo::LanzaHacia(const eng::Vec3& objetivo, eng::Vec3* inicio, eng::Vec3* paso) const {
  const eng::Vec3 yo = gameObject().position();
  eng::Vec3 delta;
  float grados = 0;
  ApuntarLanza(yo, objetivo, &delta, &grados);
  *inicio = yo + delta;
  *paso = IAProyectil::DireccionDeAvance(grados);
}

void IATeseo::ReposicionarSpawnBalas() {
  const eng::Vec3 yo = gameObject().position();
  const eng::Vec3 p = PosPlayer();
  if (spr) spr->flipX = yo.x < p.x;
  // The sprite has already been turned toward the minotaur, so he faces him even without a spawn
  // point. Only the first point is aimed, though Disparo throws from each one.
  if (balaSpawnpoint.empty() || !balaSpawnpoint[0]) return;
  eng::Vec3 delta;
  float grados = 0;
  ApuntarLanza(yo, p, &delta, &grados);
  balaSpawnpoint[0]->SetPosition(yo + delta);
  balaSpawnpoint[0]->SetRotation(grados);
}

void IATeseo::Disparo() {
  MostrarSprite(1);
  spriteadoDisparando = 4;
  for (const auto& ref : balaSpawnpoint) {
    eng::GameObject* punto = ref.get();
    if (!punto) continue;
    // A pooled spear is preferred; a new one is made from the template only when the pool gives
    // none.
    EntidadEnemiga* lanza =
        spawnController ? spawnController->BuscarEnPooling(TipoEntidadEnemiga::Bala, tipoSonido) : nullptr;
    if (!lanza && plantillaBala) {
      if (eng::GameObject* o = engine().Instantiate(plantillaBala, nullptr, punto->position())) {
        o->SetRotation(punto->rotation());
        lanza = o->GetComponent<EntidadEnemiga>();
      }
    }
    if (!lanza) continue;
    lanza->tipoSonido = tipoSonido;
    // Registered before it is thrown, so a spear stopped at once goes back to the pool.
    if (spawnController) spawnController->CrearEntidadEnemiga(lanza);
    lanza->SpawnBala(punto, contTempo, idEnemigo);
    // A reused spear may still be listed from an earlier throw, and listing it twice would make
    // DestruirLanzasDeTeseo handle it twice.
    const bool yaEsta = std::any_of(lanzasDeTeseo.begin(), lanzasDeTeseo.end(),
                                    [&](const eng::Ref<EntidadEnemiga>& r) { return r.get() == lanza; });
    if (!yaEsta) lanzasDeTeseo.push_back(lanza);
  }
  // Recorded here as well, so a direct call to Disparo also uses up the stanza's throw.
  ultimaEstrofaDisparo = estrofaActual;
}

// Lists directions to try in order of preference, with the minotaur at p and Teseo at t. For p
// (5,4) and t (2,3), 4 - 3 is less than 5 - 2, so up comes first, then right: {0, 1}. The last
// rule adds a direction in every case, so the list is never empty.
std::vector<int> IATeseo::DireccionesDePaso(const eng::Vec3& p, const eng::Vec3& t) {
  std::vector<int> dirs;
  // 1. In his column he backs away along it; 2. in his row, along the row.
  if (p.x == t.x) dirs.push_back(p.y >= t.y ? 2 : 0);
  if (p.y == t.y) dirs.push_back(p.x <= t.x ? 1 : 3);
  // 3. The coordinates' absolute values subtracted, as the arena was tuned with.
  if (std::fabs(p.y) - std::fabs(t.y) < std::fabs(p.x) - std::fabs(t.x)) dirs.push_back(p.y > t.y ? 0 : 2);
  // 4.
  dirs.push_back(p.x >= t.x ? 1 : 3);
  return dirs;
}

void IATeseo::BuscarMovimientoTeseo() {
  const eng::Vec3 yo = pos;
  // The first walkable direction settles the beat. If the minotaur is on that tile MoverATeseo
  // does nothing, and no other direction is tried.
  for (int dir : DireccionesDePaso(PosPlayer(), yo)) {
    if (EsPisable(yo + Paso(dir))) {
      MoverATeseo(dir);
      return;
    }
  }
  // 5. One random direction, tried once.
  const int dir = engine().random.Range(0, 4);
  if (EsPisable(yo + Paso(dir))) MoverATeseo(dir);
}

void IATeseo::MoverATeseo(int dir) {
  const eng::Vec3 destino = pos + Paso(dir);
  if (PosPlayer() == destino) return;
  gameObject().SetPosition(destino);
  AnimPaso(dir);
  ActualizarPosicion();
}

void IATeseo::AnimPaso(int dir) {
  // The picture starts on the tile he left and the cue glides it home.
  if (transformSpr) transformSpr->SetLocalPosition(eng::Vec3(0, 0, transformSpr->localPosition().z) - Paso(dir));
  if (anim && *Cue(dir)) anim->SetTrigger(Cue(dir));
}

void IATeseo::SaltoTeseo() {
  // The sequence makes him untouchable at once, so leaps never overlap.
  if (salto_) StopSequence(salto_);
  salto_ = StartSequence(AnimSaltoTeseo());
}

// Rises from 1 to the maximum at t = 0.5 and falls back to 1 at t = 1. At 0.25 and at 0.75 pp is
// 0.5, halfway to the maximum.
float IATeseo::EscalaSalto(float t) {
  float pp = std::fmod(2 * t, 2.0f);
  if (pp > 1) pp = 2 - pp;
  return 1 + (kEscalaMaximaSalto - 1) * pp;
}

eng::Sequence IATeseo::AnimSaltoTeseo() {
  TempoManager* tm = TempoManager::instance.get();
  AudioControl* audio = audioControl ? audioControl.get() : (tm ? tm->audioControl.get() : nullptr);
  if (tm && tm->camEffects) tm->camEffects->MatarEnemigo();
  // Counted before the choice: with 2 left, the first touch leaves 1 and is an ordinary leap, the
  // second leaves 0 and is the final one.
  saltosTeseo -= 1;
  const bool final = saltosTeseo <= 0;
  if (tm) tm->PausarTempoPlayer(kBeatsPlayerPausado);

  const eng::Vec3 origen = gameObject().position();
  const eng::Vec3 destino = final ? CentroSala() + kDesplazamientoSaltoFinal : BuscarDestinoSaltoTeseo();
  float t = 0;
  saltando = true;
  // Makes TocadoPorPlayer ignore touches until the landing, so one leap cannot use up several.
  intocable = true;
  ActualizarPosicion();

  if (final) {
    if (audio) {
      audio->SonidoEnemigoMuerto();
      audio->PlaySonido(saltoTeseoSFX);
      audio->BorrarSonidos(TipoSonido::Teseo);
    }
    if (spr) spr->flipX = !spr->flipX;
    if (tm) tm->PausarTempo(kBeatsPausaSaltoFinal);
    DestruirLanzasDeTeseo();
    if (spr) spr->sortingLayerName = kCapaSaltoFinal;
  } else {
    if (tm) tm->PausarTempo(kBeatsPausaSalto);
    if (audio) audio->PlaySonido(saltoTeseoSFX);
  }

  while (t < 1) {
    // The clamp makes the last pass run at exactly t = 1, ending at destino with scale 1. The
    // flight lasts about 1 / kVelocidadSalto seconds, whatever the frame rate.
    t = std::clamp(t + engine().time.deltaTime * kVelocidadSalto, 0.0f, 1.0f);
    gameObject().SetPosition(origen + (destino - origen) * t);
    const float s = EscalaSalto(t);
    gameObject().SetLocalScale({s, s, s});
    co_await eng::NextFrame{};
  }

  saltando = false;
  intocable = false;
  ActualizarPosicion();
  // Looked up again because frames have passed since the first lookup and the manager may have
  // changed.
  tm = TempoManager::instance.get();
  if (final) {
    if (spr) spr->sortingLayerName = "Default";
    if (tm && tm->hiloGenerator) tm->hiloGenerator->ObtenerNuevoHilo();
    Morir();
  } else {
    if (audio) audio->SonidoEnemigoMuerto();
    if (tm && tm->camEffects) tm->camEffects->MatarEnemigo();
    // The spear's spawn point depends on where he stands, so it is worked out again after landing.
    ReposicionarSpawnBalas();
    if (audio) audio->PonerRitmoPropio(ritmosTeseo.ritmoTeseo2);
    enRitmoTeseo2 = true;
    if (tm) {
      tm->ReiniciarTempoAPosInicial();
      tm->PausarTempo(kBeatsPausaSalto);
    }
  }
  salto_ = 0;
}

// Looks for a landing tile opposite his own across the room's centre, spreading outward until one
// is free. With the centre at (10,6) and him at (7,5) the search starts at (13,7).
eng::Vec3 IATeseo::BuscarDestinoSaltoTeseo() const {
  const eng::Vec3 c = CentroSala();
  const eng::Vec3 yo = gameObject().position();
  const eng::Vec3 m = c - (yo - c);
  // The minotaur's tile does not count as free: landing on him would be a hit in place.
  const eng::Vec3 p = PosPlayer();
  auto libre = [&](const eng::Vec3& t) { return EsPisable(t) && !t.ExactlyEqual(p); };
  std::vector<eng::Vec3> abierta{m};
  std::vector<eng::Vec3> cerrada;
  eng::Vec3 actual = m;
  // Bounded by the room: a room with no free tile keeps him where the search began.
  const size_t limite = infoSalaActual ? infoSalaActual->baldosas.size() * 8 + 64 : 4096;
  // A breadth-first search: actual is the front of abierta and neighbours join at the back, so
  // nearer tiles are tried first. A tile can be queued more than once, as only cerrada is checked;
  // the limit, 864 for a room of 100 tiles, also ends the search when it runs off the floor.
  while (!libre(actual) && !abierta.empty() && cerrada.size() < limite) {
    abierta.erase(
        std::find_if(abierta.begin(), abierta.end(), [&](const eng::Vec3& q) { return q.ExactlyEqual(actual); }));
    cerrada.push_back(actual);
    for (int dir = 0; dir < 4; ++dir) {
      const eng::Vec3 v = actual + Paso(dir);
      if (!Contiene(cerrada, v)) abierta.push_back(v);
    }
    if (abierta.empty()) break;
    actual = abierta.front();
  }
  // With no free tile found he leaps in place.
  return libre(actual) ? actual : yo;
}

void IATeseo::DestruirLanzasDeTeseo() {
  for (const auto& ref : lanzasDeTeseo) {
    EntidadEnemiga* lanza = ref.get();
    // Spears that no longer exist leave null references here and are skipped.
    if (!lanza) continue;
    if (spawnController) spawnController->DesactivarEntidadEnemiga(lanza);
    lanza->DestruirBala();
  }
  lanzasDeTeseo.clear();
}

eng::Vec3 IATeseo::CentroSala() const {
  if (infoSalaActual) return infoSalaActual->centroSala;
  const CrearInfoNiveles* info = InfoDelMapa();
  return info ? info->centroSala : eng::Vec3{};
}

eng::Vec3 IATeseo::PosPlayer() const {
  if (player) return player->pos;
  TempoManager* tm = TempoManager::instance.get();
  if (tm && tm->player) return tm->player->pos;
  // With no player known, distances and aim are taken from a spot off the board.
  return kFueraDelTablero;
}

// Without a map no tile is walkable, so he neither steps nor finds another tile to leap to.
bool IATeseo::EsPisable(const eng::Vec3& t) const {
  if (mapa) return mapa->EsPisable(t);
  TempoManager* tm = TempoManager::instance.get();
  return tm && tm->mapa && tm->mapa->EsPisable(t);
}

}  // namespace game
