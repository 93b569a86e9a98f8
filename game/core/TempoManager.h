#pragma once
// The registry and the beat clock: the one object that lives as long as the game runs.
// It points at every manager (managers find each other only through
// TempoManager::instance), holds the current screen, the four lists of enemy entities
// and the beat timer that runs FakeUpdate every `tiempoEntreBeats` of game time; every
// call into a manager does nothing while that manager is missing. How managers start
// up in two steps, why one copy survives every reload and how the pause counters
// count: docs/registry.md.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec3.h"
#include "game/core/ListaTurno.h"
#include "game/core/PantallaDeJuego.h"
#include "game/core/TipoEntidadEnemiga.h"
#include "game/core/TipoSonido.h"

namespace game {

class Mapa;
class PlayerControl;
class AudioControl;
class CamRatio;
class CamEffects;
class SpawnController;
class InputManager;
class HiloGenerator;
class DisplayBannerSuperior;
class PopUpNuevoObjeto;
class PopUpGameOver;
class MenuController;
class LanguageManager;
class IntroManager;
class DialogController;
class SaveManager;
class FadeController;
class HighScores;
class DisplayHighscores;
class DragRunas;
class AdsManager;
class EntidadEnemiga;

class TempoManager : public eng::Behaviour {
 public:
  // Beat period in seconds; read once, when the beat timer starts. The scene may set
  // another value before the first frame.
  float tiempoEntreBeats = 0.15f;
  // The single surviving registry; missing before the first one is made.
  static eng::Ref<TempoManager> instance;
  int contTempo = 0;                        // current beat, 0..15
  int vecesReiniciadaLaApp = 0;             // scene reloads in this process
  int vecesSeguidasRevividoPorAnuncio = 0;  // revives in a row bought with an advertisement
  bool avisoAuricularesYaMostrado = false;  // the headphones notice was shown
  PantallaDeJuego pantallaDeJuego = PantallaDeJuego::MenuInicial;
  // The rune track now playing: the rune track's own list (see ListaTurno.h).
  ListaTurnoCompartida tipoTurno = std::make_shared<ListaTurno>();
  // Every enemy entity of the scene by kind, active or pooled. The spawner appends;
  // the beat step walks them and drops entries whose entity was destroyed.
  std::vector<eng::Ref<EntidadEnemiga>> listaEnemigos;
  std::vector<eng::Ref<EntidadEnemiga>> listaBalas;
  std::vector<eng::Ref<EntidadEnemiga>> listaBats;
  std::vector<eng::Ref<EntidadEnemiga>> listaTrampas;
  int tempoPausado = 0;        // world pause counter, 0 = running
  int tempoPlayerPausado = 0;  // player pause counter, 0 = the player may act

  // The managers, each stored here by itself in its Awake.
  eng::Ref<Mapa> mapa;
  eng::Ref<PlayerControl> player;
  eng::Ref<AudioControl> audioControl;
  eng::Ref<CamRatio> camRatio;
  eng::Ref<CamEffects> camEffects;
  eng::Ref<SpawnController> spawnController;
  eng::Ref<InputManager> inputManager;
  eng::Ref<HiloGenerator> hiloGenerator;
  eng::Ref<DisplayBannerSuperior> displayBannerSuperior;
  eng::Ref<PopUpNuevoObjeto> popUpNuevoObjeto;
  eng::Ref<PopUpGameOver> popUpGameOver;
  eng::Ref<MenuController> menuController;
  eng::Ref<LanguageManager> languageManager;
  eng::Ref<IntroManager> introManager;
  eng::Ref<DialogController> dialogController;
  eng::Ref<SaveManager> saveManager;
  eng::Ref<FadeController> fadeController;
  eng::Ref<HighScores> highscoreManager;
  eng::Ref<DisplayHighscores> displayHighscores;
  eng::Ref<DragRunas> dragRunas;
  eng::Ref<AdsManager> adsManager;

  // Game-clock time at which the beat being run fell due: the timer's start plus k
  // beat periods for the k-th tick (not the possibly late frame time). Beat sounds are
  // laid out on a grid from it.
  double momentoBeat = 0;
  // Ticks of the beat timer so far in this process.
  int64_t beatsEjecutados = 0;

  // Stores `manager` in its field of the registry: the creation step of every manager.
  // Without a registry (the scene was built without one, or not with it first) it
  // writes a warning and stores nothing.
  template <class T>
  static bool Registrar(eng::Ref<T> TempoManager::*campo, T* manager) {
    TempoManager* tm = instance.get();
    if (!tm) {
      eng::Log::Warning((manager ? manager->gameObject().name : std::string("?")) +
                        ": no hay TempoManager en la escena; el manager no queda registrado.");
      return false;
    }
    tm->*campo = manager;
    return true;
  }

  // Creation: frame rate 30, then either become the instance or count the reload in
  // the surviving one and go away.
  void Awake() override;
  // Before the first frame (the surviving instance only): the screen never sleeps and
  // the beat timer starts, first tick at once.
  void Start() override;
  void OnDestroy() override;

  // The beat step, called by the beat timer.
  void FakeUpdate();
  // Hands the beat to the rune track and refreshes `tipoTurno` from it.
  void UpdateRitmo();
  // Bullets, bats, traps, enemies: one pass over each list, in this order.
  void UpdateEntidadesEnemigas();
  void UpdateBalas();
  void UpdateBats();
  void UpdateTrampas();
  void UpdateEnemigos();
  // The player's beat, if a player is registered.
  void UpdatePlayer();
  // Drops missing and destroyed entries from the four lists, keeping the order.
  void BorrarNulosDeListas();
  // Resets the run: screen MenuInicial, counters 0, the lists and the track emptied.
  void ReiniciamosVariables();
  // Back to the main menu: time scale 1, the run variables reset, the scene reloaded.
  void ReiniciamosJuego();

  // ---- Restarts that outlive the reload: timed sequences on the registry itself.
  // Replay from the last grimoire used: reload, wait one frame for the fresh scene, then
  // start its run in that grimoire's corridor with the thread saved there (no grimoire:
  // the Olympus intro).
  void ReinicioDirecto();
  eng::Sequence ReinicioDirectoRutina();
  // Revive after a rewarded advertisement: one more revive in a row, reload, and start
  // the fresh scene's run in the last corridor entered, with the thread saved on
  // entering it, then the Revivir dialogue with the count.
  void BotonRevivirPulsado();
  eng::Sequence ReinicioDirectoRevivir();
  // Waits until the reloaded scene's managers have registered and started.
  eng::Sequence EsperarEscenaNueva();

  // Operations of the beat clock for the rest of the game.
  void PausarTempo(int beatsAPausar);
  void PausarTempoPlayer(int beatsAPausar);
  void MatarEnemigo(int beatsAPausar);
  void CompletarSalaFX();
  void ReiniciarTempoAPosInicial();
  void ReiniciarEstrofa();
  // The end of the Olympus intro: the first room, the screen uncovered over 2 s, then
  // Theseus introduces himself.
  void CompletarIntroOlimpo();
  void EmpezarDialogoTeseoSala0();
  int SyncTempo() const { return contTempo; }
  bool AlgunBatEnCasilla(const eng::Vec3& pos) const;
  bool HayMovimientoRitmico() const { return HayMovimientoRitmico(pantallaDeJuego); }
  bool EsPantallaDeMenu() const { return EsPantallaDeMenu(pantallaDeJuego); }

  // Juego, Intro, RuneSwap: the screens on which the beat counter advances.
  static bool HayMovimientoRitmico(PantallaDeJuego pantalla);
  // MenuInicial, PopUpObjeto, Pausa, RuneSwap, GameOver: in-game input is ignored.
  static bool EsPantallaDeMenu(PantallaDeJuego pantalla);

  // The registry list that holds entities of kind `tipo`; nullptr for a value that is
  // not a kind.
  std::vector<eng::Ref<EntidadEnemiga>>* ListaDe(TipoEntidadEnemiga tipo);

 private:
  void PasarBeat(std::vector<eng::Ref<EntidadEnemiga>>& lista);
  double inicioTimer_ = 0;
  double intervaloTimer_ = 0;
};

}  // namespace game
