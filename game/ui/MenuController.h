#pragma once
// The one object behind every menu button of the game: the main menu with its level
// selector (start at an unlocked grimoire, or continue at the saved corridor), the
// options (volume, sound pack, advertising banner, place and size of the on-screen
// pad), the leaderboard and spells panels, the in-game pause, the back action during
// play, and the confirmations for leaving a run and for overwriting a saved corridor.
// It also starts runs and the Olympus intro, which the restarts reuse after a reload.
//
// Every scene load (each restart reloads the scene) brings a fresh MenuController that
// rebuilds its state from the saved values; only the registry's headphones flag and
// reload count carry over.
//
// Beyond the phone's buttons every panel can be played with a keyboard or a gamepad:
// the focus navigator is pointed at the topmost open panel, Escape (the pad's B) is the
// back action of that panel or, during play, the in-game back button, and the pad's
// Start pauses and resumes. Ctrl+Q quits from anywhere on a desktop.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/core/PantallaDeJuego.h"

namespace eng {
class GameObject;
class Label;
class RectTransform;
class ScrollView;
class FocusNavigator;
class Button;
}  // namespace eng

namespace game {

class PlayerControl;
class AudioControl;
class LanguageManager;
class SaveManager;
class Mapa;
class TempoManager;
class ControlesPanel;

class MenuController : public eng::Behaviour {
 public:
  // ---- authored panels, labels and buttons
  eng::Ref<eng::GameObject> panelMenuPrincipal, panelOpciones, panelHighscores, panelHechizos;
  eng::Ref<eng::GameObject> panelConfirmarSalir, panelConfirmarSobreescribir;
  eng::Ref<eng::Label> textoDescripcionSobreescribir, tuHighscore, textoPlay, textoDescripcionSalir,
      textoSalirSinGuardar, textoVolumen, textoPackSonido, textoCambiarCruceta;
  eng::Ref<eng::GameObject> botonBackDirectoDesdeJuego, botonPreviousLevel, botonNextLevel, botonSkipIntro;
  eng::Ref<eng::GameObject> canvasAvisoAuriculares, tapaBotonBanner;
  eng::Ref<eng::ScrollView> scrollHighscores;
  eng::Ref<eng::RectTransform> crucetaPanel;
  // Desktop only: the main menu's Quit entry (hidden on the phone platforms).
  eng::Ref<eng::GameObject> botonSalirDelJuego;
  // The options panel's entries that only make sense during play (resume, leave).
  eng::Ref<eng::GameObject> grupoPausa;
  // Keyboard and gamepad focus over the open panel; the play button is its first stop.
  eng::Ref<eng::FocusNavigator> navegador;
  eng::Ref<eng::Button> botonPlay;
  // Desktop: the controls panel opened from the options (over them).
  eng::Ref<ControlesPanel> panelControles;

  // ---- references copied from the registry before the first frame
  eng::Ref<PlayerControl> player;
  eng::Ref<AudioControl> audioControl;
  eng::Ref<LanguageManager> lang;
  eng::Ref<SaveManager> saveManager;
  eng::Ref<Mapa> mapa;

  // ---- state
  std::string textoSalaContinue;  // display name of the saved corridor
  PantallaDeJuego pantallaPreviaALaPausa = PantallaDeJuego::MenuInicial;
  int indexSalaParaSpawneo = -1;  // where play starts; -1 = the Olympus intro
  int cantidadIndexMenu = 0;      // entries of the level selector
  int indexMenuSeleccionado = 0;  // the selected entry
  bool pasilloGuardado = false;   // a continue entry exists
  bool vamosAPulsarContinuar = false;
  bool bannerActivado = false;
  int contVolumen = 5;  // 0..10
  int posCruceta = -1;  // 0..8; -1 before the first choice
  bool avisoAuricularesAbierto = false;
  // The run starts straight in a chosen area (tests and tools): no intro, no notice.
  bool arranqueDirecto = false;

  // Aspects (width / height) of the three reference phone screens, 9:21, 9:16, 9:13, and
  // the pad position each chooses first.
  static constexpr float kAspectos[3] = {0.42857143f, 0.5625f, 0.6923077f};
  static constexpr int kPosicionesPorAspecto[3] = {4, 1, 7};

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationFocus(bool focused) override;

  // ---- runs
  void IniciarEnSala(int numSalaConcreta);
  void IniciarEnPackDeSalas(int numSalaConcreta);
  void EntrarAIntro();
  void BotonIntro();
  void InicioDirectoEnIntro();
  void PulsarBotonSkipIntro();
  void ActivarBotonSkipIntro(bool activar);
  void ActivarBotonBackDesdeJuego(bool activamos);
  // A run started directly (past the menus): the panels go, the back button shows and
  // the banner option applies, as when play is pressed.
  void PrepararArranqueDirecto();

  // ---- main menu
  void CargarPosicionSelectorNivel();
  void ActualizarNiveles();
  void CambiarANivelPrevio();
  void CambiarANivelSiguiente();
  void BotonPlay();
  void PulsarConfirmarSobreescribir(bool aceptar);
  void BotonHighscores();
  void BotonOpciones();
  void BotonHechizos();
  void BotonExit();
  void BotonBackSubmenusIniciales();
  void ActivarAvisoAuriculares(bool activar);

  // ---- options
  void BotonVolumen();
  void MostrarVolumen();
  void BotonIncrementarPackSonidos(int k);
  void CargarBotonPackSonidos() { BotonIncrementarPackSonidos(0); }
  void BotonActivarBanner();
  void SetearBanner();
  void PulsarBotonCambiarCruceta();
  void SetCrucetaPos();
  int CalcularCrucetaPosSegunScreen();
  void BotonBackEnOpciones();

  // ---- play: pause, back, leave
  void BotonOpcionesInGame();
  void ReanudarPartida();
  void BotonBackInGame();
  void AbrirPanelSalirDePartida();
  void ConfirmarSalirDePartida();
  void RechazarSalirDePartida();
  void BotonBackGameOver();
  void BotonReplay();
  void SonidoClick();

  // The pad position chosen for a screen of aspect `aspecto` (width / height): the
  // nearest of the three reference screens, the first on a tie.
  static int PosCrucetaParaAspecto(float aspecto);
  // The volume label's ten marks: "|" for each step below `volumen`, "·" for the rest.
  static std::string MarcasVolumen(int volumen);
  // The continue entry's name: every "." of `nombreGrimorio` followed by `tramo`.
  static std::string NombreContinuar(const std::string& nombreGrimorio, int tramo);
  // Which panel is open, for the state dump: "menuPrincipal", "opciones", ... or "".
  std::string PanelAbierto() const;

 private:
  std::string Texto(const std::string& key) const;
  void OcultarPanelesPrincipales();
  void MostrarSolo(eng::GameObject* panel);
  void PausarComoEnPausa(PantallaDeJuego pantalla);
  void DeshacerPausa(PantallaDeJuego pantalla);
  // The panel whose buttons take the keyboard focus now, or none (free play).
  eng::GameObject* PanelConFoco() const;
  // Escape, the pad's B: the back action of the open panel, or the in-game back.
  void Atras();
  TempoManager* tm() const;
  PantallaDeJuego pantallaAlFinalDelFrame_ = PantallaDeJuego::MenuInicial;
  bool pausaDesdeFoco_ = false;
  bool controlesEsperaban_ = false;  // the controls panel waited for a key at the frame's end
};

}  // namespace game
