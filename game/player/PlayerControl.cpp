/*
 * Turns held input into steps of one tile and settles what each step touches. Update reads the
 * input, and Move checks floor and pace, shifts the object and ends in DetectarColision, which
 * compares his position with the entities in the registry's lists. FakeUpdate runs on the beat
 * rather than the frame and drives the idle pose and the shield's countdown. A hit comes in
 * through RecibirGolpe, which ignores it, turns it into a shield or starts PausaGameOver.
 */
#include "game/player/PlayerControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TempoManager.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/player/InputManager.h"
#include "game/rhythm/AudioControl.h"
#include "game/services/AdsManager.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/PopUpGameOver.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {
constexpr int kBeatsEscudoAbsorbido = 8;
constexpr int kProbabilidadEscudo = 11;  // a draw 0..99 at or below this absorbs the hit
constexpr int kOrdenEncimaDeTodo = 100;
// Sixteen switches of 0.125 s take 2 s; the panel follows 0.5 s after the last one.
constexpr int kParpadeos = 16;
constexpr double kTiempoParpadeo = 0.125;
constexpr double kEsperaAntesDelPanel = 0.5;
}  // namespace

eng::Vec3 PlayerControl::Direccion(int codigo) {
  switch (codigo) {
    case 0:
      return {0, 1, 0};
    case 1:
      return {1, 0, 0};
    case 2:
      return {0, -1, 0};
    case 3:
      return {-1, 0, 0};
    default:
      return {0, 0, 0};
  }
}

const char* PlayerControl::CuePaso(int codigo) {
  switch (codigo) {
    case 0:
      return "Arriba";
    case 1:
      return "Derecha";
    case 2:
      return "Abajo";
    case 3:
      return "Izquierda";
    default:
      return "";
  }
}

void PlayerControl::Awake() { TempoManager::Registrar(&TempoManager::player, this); }

void PlayerControl::Start() {
  tempoManager_ = TempoManager::instance;
  if (tempoManager_) {
    mapa = tempoManager_->mapa;
    hilo = tempoManager_->hiloGenerator;
    inputManager = tempoManager_->inputManager;
  }
  anim = gameObject().GetComponent<eng::Animator>();
  if (eng::GameObject* s = gameObject().Find(kHijoSprite)) {
    sprTransform = s;
    spr = s->GetComponent<eng::SpriteRenderer>();
    if (eng::GameObject* e = s->Find(kHijoEscudo)) {
      escudoBanner = e;
      animEscudo = e->GetComponent<eng::Animator>();
    }
  }
  if (!textoPulsarEspacio) {
    if (eng::GameObject* t = gameObject().Find(kHijoTexto)) textoPulsarEspacio = t;
  }
}

void PlayerControl::Update() {
  if (!controlActivo) return;
  InputManager* in = inputManager.get();
  dirPulsada = in ? in->GetInputInGame() : -1;
  // A press is read only while play takes input: during a conversation or a menu it is
  // left for the panel (a press is read once per frame, and the panels read after him).
  inputDownActual = in && dirPulsada != -1 ? in->GetInputDown() : -1;
  // A newly pressed direction steps at once.
  if (inputDownActual != -1 && inputDownActual != ultDirMovida) tiempoDesdeUltimoMove = 10;
  tiempoDesdeUltimoMove += engine().time.deltaTime;
  if (dirPulsada != -1) Move();
}

void PlayerControl::Move() {
  if (dirPulsada < 0 || dirPulsada > 3) return;
  const eng::Vec3 destino = gameObject().position() + Direccion(dirPulsada);
  // The floor test comes before any state changes, so pushing against a wall neither turns the
  // picture nor restarts the wait between steps.
  if (!mapa || !mapa->EsPisable(destino)) return;
  // Steps are 1 / velocidadMino seconds apart, so a speed of 4 gives 0.25 s. The 10 set in Update
  // gets a change of direction past this test at once, while tapping the last direction again
  // still waits its turn.
  if (tiempoDesdeUltimoMove < 1.0f / velocidadMino) return;

  tiempoDesdeUltimoMove = 0;
  ultDirMovida = dirPulsada;
  if (spr) {
    if (dirPulsada == 1) spr->flipX = false;
    if (dirPulsada == 3) spr->flipX = true;
  }
  // Counting up from -4 keeps frame 0 for a while after a step: the count reaches 4, and with it
  // frame 1, on the eighth beat.
  contTempoAnim = -4;

  gameObject().SetPosition(destino);
  AnimPaso(dirPulsada);
  pos = gameObject().position();

  if (mapa) mapa->CheckearSiTextoPulsarEspacioActivo();
  // The thread is handled before ActualizarPosicion, because a touch on the new tile can end the
  // run, and PausaGameOver then takes hiloRecorrido for the record.
  if (hilo) hilo->RecogerHilo();
  ActualizarPosicion();
}

// Only the child picture moves here; the object already stands on the new tile, so collisions do
// not wait for the glide. A step right puts the picture at local x = -1 and keeps its z.
void PlayerControl::AnimPaso(int dirAAnimar) {
  // The picture starts one tile back, where he came from, and the cue glides it home.
  if (sprTransform)
    sprTransform->SetLocalPosition(eng::Vec3(0, 0, sprTransform->localPosition().z) - Direccion(dirAAnimar));
  const char* cue = CuePaso(dirAAnimar);
  if (anim && *cue) anim->SetTrigger(cue);
}

void PlayerControl::Animar() {
  // The idle pose swings with the beat: frame 0 on the first beats after a step and on
  // beat 8 of the swing, frame 1 on beats 4 and 12.
  if (sprites.size() < 2 || !spr) return;
  const eng::Sprite* quiero = nullptr;
  if (contTempoAnim <= 0 || contTempoAnim == 8)
    quiero = sprites[0];
  else if (contTempoAnim == 4 || contTempoAnim == 12)
    quiero = sprites[1];
  if (quiero && spr->sprite != quiero) spr->sprite = quiero;
}

void PlayerControl::FakeUpdate(int tempo) {
  // Each beat hands control back, so switching it off through HabilitarControlPlayer lasts only
  // until the next call here.
  controlActivo = true;
  contTempo = tempo;
  contTempoAnim += 1;
  if (contTempoAnim > 15) contTempoAnim = 0;
  const TempoManager* tm = tempoManager_ ? tempoManager_.get() : TempoManager::instance.get();
  const bool enJuego =
      tm && (tm->pantallaDeJuego == PantallaDeJuego::Juego || tm->pantallaDeJuego == PantallaDeJuego::Intro);
  if (enJuego) {
    if (tiempoEscudo > 0) DescontarTiempoEscudo();
    Animar();
  }
}

void PlayerControl::SpawnearPlayer(SalaActual sala) {
  if (!mapa) return;
  if (const CrearInfoNiveles* info = mapa->BuscarInfoSala(sala)) {
    gameObject().SetPosition(info->playerSpawn);
    pos = gameObject().position();
  }
  // The room changes before ActivarPlayer, whose collision test should meet the new room's state.
  // An area without data still becomes the current one, but he stays where he was.
  mapa->CambiarSalaActual(sala);
  ActivarPlayer(true);
}

void PlayerControl::RecolocarPlayer(SalaActual sala) {
  if (!mapa) return;
  const CrearInfoNiveles* info = mapa->BuscarInfoSala(sala);
  if (!info) return;
  gameObject().SetPosition(info->playerSpawn);
  if (sprTransform) sprTransform->SetLocalPosition(eng::Vec3(0, 0, sprTransform->localPosition().z));
  pos = gameObject().position();
}

void PlayerControl::ActivarPlayer(bool activar) {
  if (spr) spr->SetEnabled(activar);
  if (activar) ActualizarPosicion();
}

void PlayerControl::ActualizarPosicion() {
  pos = gameObject().position();
  DetectarColision();
}

void PlayerControl::HabilitarControlPlayer(bool habilitar) { controlActivo = habilitar; }

void PlayerControl::DetectarColision() {
  if (intocable || !tempoManager_) return;
  TempoManager& tm = *tempoManager_;
  // Bullets, bats, traps, enemies: in that order. The list is read again at every
  // index, since a touch may change it.
  auto tocar = [this](std::vector<eng::Ref<EntidadEnemiga>>& lista, bool trampas) {
    for (size_t i = 0; i < lista.size(); ++i) {
      EntidadEnemiga* e = lista[i].get();
      if (!e || !e->activada || !(e->pos == pos)) continue;
      e->TocadoPorPlayer();
      if (trampas) return true;
    }
    return false;
  };
  tocar(tm.listaBalas, false);
  tocar(tm.listaBats, false);
  // The first active trap on his tile ends the check, so enemies standing there are not touched in
  // this pass. Bullets and bats have no such stop: all of those on the tile are touched.
  if (tocar(tm.listaTrampas, true)) return;
  tocar(tm.listaEnemigos, false);
}

// tiempoEscudo gives the protection, while escudoActivo only follows the picture. A new call
// replaces the time left instead of adding to it. With 8 beats, the picture leaves after the
// sixth, when 2 remain, and hits are still ignored until the count reaches 0.
void PlayerControl::ActivarEscudo(int numBeats) {
  tiempoEscudo = numBeats;
  if (numBeats > 0) {
    if (tempoManager_ && tempoManager_->audioControl) tempoManager_->audioControl->PlaySonido(escudoSFX);
    escudoActivo = true;
    if (escudoBanner) escudoBanner->SetActive(true);
    if (animEscudo) animEscudo->Play("EscudoIn");
  } else {
    if (escudoActivo && animEscudo) animEscudo->Play("EscudoOut");
    escudoActivo = false;
  }
}

void PlayerControl::DescontarTiempoEscudo() {
  tiempoEscudo -= 1;
  // The picture leaves two beats before the protection ends.
  if (tiempoEscudo <= 2 && escudoActivo) {
    escudoActivo = false;
    if (animEscudo) animEscudo->Play("EscudoOut");
  }
}

void PlayerControl::RecibirGolpe(const std::string& golpeador) {
  TempoManager* tm = tempoManager_.get();
  if (tm && tm->pantallaDeJuego == PantallaDeJuego::GameOver) return;
  if (tiempoEscudo > 0) return;
  // The draw is made before the banner is considered, so every hit that gets this far advances the
  // engine's random sequence.
  const int tirada = engine().random.Range(0, 100);
  const bool banner = tm && tm->adsManager && tm->adsManager->isBannerActivo();
  if (tirada <= kProbabilidadEscudo && banner) {
    ActivarEscudo(kBeatsEscudoAbsorbido);
    return;
  }
  idAsesino = golpeador;
  StartSequence(PausaGameOver(golpeador));
}

// The name is taken by value because the sequence resumes after its caller has returned, when a
// referenced string might be gone.
eng::Sequence PlayerControl::PausaGameOver(std::string idAsesino) {
  TempoManager* tm = tempoManager_.get();
  if (tm && tm->audioControl) tm->audioControl->SonidoGameOver();
  // Set before the first wait, so RecibirGolpe turns away hits that arrive during the blinking.
  if (tm) tm->pantallaDeJuego = PantallaDeJuego::GameOver;
  if (tm && tm->saveManager && hilo) tm->saveManager->SetRecord(hilo->hiloRecorrido);
  controlActivo = false;
  if (spr) {
    spr->sortingOrder = kOrdenEncimaDeTodo;
    spr->color = eng::Color(1, 0, 0, 1);
  }
  for (int i = 1; i <= kParpadeos; ++i) {
    co_await eng::WaitSeconds{kTiempoParpadeo};
    // Odd rounds show him and even ones hide him, so after round 16 he stays hidden.
    if (spr) spr->SetEnabled(i % 2 == 1);
  }
  co_await eng::WaitSeconds{kEsperaAntesDelPanel};
  tm = TempoManager::instance.get();
  if (tm && tm->popUpGameOver) tm->popUpGameOver->AbrirGameOver(true, idAsesino);
}

}  // namespace game
