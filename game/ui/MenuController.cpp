/*
 * Runs the menus around a run: the level selector, the options, the pause and leave panels, and
 * the routing of Escape and the gamepad. Start copies the managers from TempoManager and restores
 * the saved choices; the selector then keeps indexSalaParaSpawneo ready, and IniciarEnSala turns
 * it into a spawned player or the intro. The screen held by TempoManager decides what a back press
 * does, and a pause stores the screen it interrupted so that resuming can put it back. LateUpdate
 * records the screen at the end of the frame, and Update compares it with the current one before
 * acting on Escape or Start.
 */
#include "game/ui/MenuController.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/LocalAds.h"
#include "engine/ads/LocalAdsPanel.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/camera/CamRatio.h"
#include "game/core/EnumNombres.h"
#include "game/core/TempoManager.h"
#include "game/player/PlayerControl.h"
#include "game/rhythm/AudioControl.h"
#include "game/rhythm/CrearPackSonidos.h"
#include "game/services/AdsManager.h"
#include "game/services/DisplayHighscores.h"
#include "game/services/FadeController.h"
#include "game/services/HighScores.h"
#include "game/story/DialogController.h"
#include "game/story/IntroManager.h"
#include "game/story/LanguageManager.h"
#include "game/story/TextoUtf8.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/ControlesPanel.h"
#include "game/ui/PopUpGameOver.h"
#include "game/ui/PopUpNuevoObjeto.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

// One placement of crucetaPanel: x is 0 for the left edge, 0.5 for the middle and 1 for the right
// edge, and clave is the language key of its name.
struct LugarCruceta {
  float x;
  float escala;
  const char* clave;
};
// The index into this table is what gets saved as posCruceta, so reordering the rows would move
// the panel of a player who has already chosen. Entry 4, for example, is the middle at full size.
constexpr LugarCruceta kLugaresCruceta[9] = {
    {1.0f, 0.8f, "Cruceta_DerMed"}, {0.5f, 0.8f, "Cruceta_MidMed"}, {0.0f, 0.8f, "Cruceta_IzqMed"},
    {1.0f, 1.0f, "Cruceta_DerGra"}, {0.5f, 1.0f, "Cruceta_MidGra"}, {0.0f, 1.0f, "Cruceta_IzqGra"},
    {1.0f, 0.4f, "Cruceta_DerPeq"}, {0.5f, 0.4f, "Cruceta_MidPeq"}, {0.0f, 0.4f, "Cruceta_IzqPeq"},
};

// Seconds of the fade that uncovers a run as it starts.
constexpr float kFadeInicio = 0.35f;

// False for an empty reference, and also for an object whose parent is hidden.
bool Activo(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }
void Mostrar(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

TempoManager* MenuController::tm() const { return TempoManager::instance.get(); }

// A missing table or key gives an empty text, so callers can join the pieces without testing each
// one.
std::string MenuController::Texto(const std::string& key) const {
  return lang ? lang->GetText(key).value_or("") : std::string();
}

// ---- Pure rules ------------------------------------------------------------------

int MenuController::PosCrucetaParaAspecto(float aspecto) {
  // Takes the reference ratio nearest to the given one. The comparison is strict, so a ratio
  // halfway between two keeps the earlier entry.
  int mejor = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(aspecto - kAspectos[i]) < std::fabs(aspecto - kAspectos[mejor])) mejor = i;
  return kPosicionesPorAspecto[mejor];
}

std::string MenuController::MarcasVolumen(int volumen) {
  // Volume 7 gives seven bars and three dots; 0 gives ten dots.
  std::string s;
  for (int i = 0; i < 10; ++i) s += i < volumen ? "|" : "·";
  return s;
}

// With tramo 2 a name such as "III." becomes "III.2".
std::string MenuController::NombreContinuar(const std::string& nombreGrimorio, int tramo) {
  return TextoUtf8::ReemplazarTodo(nombreGrimorio, ".", "." + std::to_string(tramo));
}

// ---- Start-up --------------------------------------------------------------------

void MenuController::Awake() { TempoManager::Registrar(&TempoManager::menuController, this); }

void MenuController::Start() {
  // The references come first because the texts, the volume and the selector set up below read
  // them. Without a TempoManager they stay as they were, so their uses below test them.
  TempoManager* t = tm();
  if (t) {
    player = t->player;
    audioControl = t->audioControl;
    lang = t->languageManager;
    saveManager = t->saveManager;
    mapa = t->mapa;
  }
  // A direct start is for the first load only; a restart comes back through the menus.
  if (t && t->vecesReiniciadaLaApp > 0) arranqueDirecto = false;
  // A stored value outside 0 to 10 is pulled back into range, since both the marks and the master
  // volume are worked out from it.
  contVolumen = saveManager ? std::clamp(saveManager->GetVolumen(), 0, 10) : 5;
  ActivarBotonSkipIntro(false);
  MostrarVolumen();

  ActivarAvisoAuriculares(t && !t->avisoAuricularesYaMostrado && !arranqueDirecto);

  CargarPosicionSelectorNivel();

  posCruceta = saveManager ? saveManager->GetPosCruceta() : -1;
  // Anything outside 0 to 8 counts as no choice yet. The place is then worked out from the shape
  // of the screen and saved, so the next start takes the other branch.
  if (posCruceta < 0 || posCruceta > 8) {
    posCruceta = CalcularCrucetaPosSegunScreen();
  } else {
    SetCrucetaPos();
  }

  bannerActivado = saveManager && saveManager->GetBannerActivo();
  SetearBanner();
  if (t && t->adsManager) t->adsManager->EnableBanner(bannerActivado);

  // The Quit entry is a desktop's: phones leave their games from the system.
  const bool movil = engine().services.platform && engine().services.platform->isMobile();
  Mostrar(botonSalirDelJuego, !movil);
  Mostrar(grupoPausa, false);

  if (!arranqueDirecto && saveManager && saveManager->GetGrimoriosDesbloqueados().size() <= 1) InicioDirectoEnIntro();
  // Recorded last, because the direct way into the intro may just have changed the screen. With a
  // stale value Update would ignore Escape and Start until LateUpdate had recorded the screen
  // again.
  pantallaAlFinalDelFrame_ = t ? t->pantallaDeJuego : PantallaDeJuego::MenuInicial;
}

// ---- Level selector ----------------------------------------------------------------

void MenuController::CargarPosicionSelectorNivel() {
  if (!saveManager) return;
  pasilloGuardado = saveManager->GetPermiteContinuarEntreSesiones();
  const auto& grimorios = saveManager->GetGrimoriosDesbloqueados();
  // A saved corridor adds one entry after the unlocked levels: with three levels it is entry 3 in
  // a list of 4.
  cantidadIndexMenu = static_cast<int>(grimorios.size()) + (pasilloGuardado ? 1 : 0);
  TempoManager* t = tm();
  // On the first load, or with a corridor saved, the last entry is selected. After a restart it is
  // the level used last, or the first entry when that level is not in the list.
  if ((t && t->vecesReiniciadaLaApp == 0) || pasilloGuardado) {
    indexMenuSeleccionado = std::max(0, cantidadIndexMenu - 1);
  } else {
    const int ultimo = saveManager->GetUltimoGrimorioUsado();
    auto it = std::find(grimorios.begin(), grimorios.end(), ultimo);
    indexMenuSeleccionado = it == grimorios.end() ? 0 : static_cast<int>(it - grimorios.begin());
  }
  if (pasilloGuardado) {
    const int pasillo = saveManager->GetUltimoPasilloPisado();
    // The stretch is counted from the level start before the corridor, two rooms to a step:
    // corridor 14 after level 10 gives (14 - 10) / 2 = 2.
    const int g = saveManager->BuscarGrimorioAnteriorAUnaSala(pasillo);
    textoSalaContinue = NombreContinuar(Texto("Level_" + std::to_string(g)), (pasillo - g) / 2);
  }
  ActualizarNiveles();
}

void MenuController::ActualizarNiveles() {
  if (!saveManager) return;
  const auto& grimorios = saveManager->GetGrimoriosDesbloqueados();
  // With no entries at all the index stays at 0 and the number below becomes -1, which
  // IniciarEnSala sends to the intro.
  indexMenuSeleccionado = std::clamp(indexMenuSeleccionado, 0, std::max(0, cantidadIndexMenu - 1));
  if (pasilloGuardado && indexMenuSeleccionado == cantidadIndexMenu - 1) {
    indexSalaParaSpawneo = saveManager->GetUltimoPasilloPisado();
    if (textoPlay) textoPlay->text = "[" + Texto("Menu_Continue") + "]\n" + textoSalaContinue;
    vamosAPulsarContinuar = true;
  } else {
    const int numero = indexMenuSeleccionado < static_cast<int>(grimorios.size())
                           ? grimorios[static_cast<size_t>(indexMenuSeleccionado)]
                           : -1;
    indexSalaParaSpawneo = numero;
    if (textoPlay) textoPlay->text = Texto("Level_" + std::to_string(numero));
    vamosAPulsarContinuar = false;
  }
  Mostrar(botonNextLevel, indexMenuSeleccionado < cantidadIndexMenu - 1);
  Mostrar(botonPreviousLevel, indexMenuSeleccionado > 0);
}

void MenuController::CambiarANivelPrevio() {
  SonidoClick();
  if (indexMenuSeleccionado > 0) --indexMenuSeleccionado;
  ActualizarNiveles();
}

void MenuController::CambiarANivelSiguiente() {
  SonidoClick();
  if (indexMenuSeleccionado < cantidadIndexMenu - 1) ++indexMenuSeleccionado;
  ActualizarNiveles();
}

void MenuController::BotonPlay() {
  // Starting another level while a corridor is saved has to be confirmed first;
  // PulsarConfirmarSobreescribir then does the starting.
  if (pasilloGuardado && !vamosAPulsarContinuar) {
    SonidoClick();
    if (textoDescripcionSobreescribir)
      textoDescripcionSobreescribir->text =
          TextoUtf8::ReemplazarTodo(Texto("Panel_Sobreescribir"), "[x]", textoSalaContinue);
    Mostrar(panelConfirmarSobreescribir, true);
    return;
  }
  IniciarEnSala(-9);
}

void MenuController::PulsarConfirmarSobreescribir(bool aceptar) {
  Mostrar(panelConfirmarSobreescribir, false);
  // Only the refusal clicks here, since IniciarEnSala plays its own click.
  if (aceptar)
    IniciarEnSala(-9);
  else
    SonidoClick();
}

// ---- Starting a run ------------------------------------------------------------------

void MenuController::IniciarEnSala(int numSalaConcreta) {
  SonidoClick();
  TempoManager* t = tm();
  // -9 means the room already chosen by the selector, and it clears the count of revivals in a
  // row. A real room number replaces the selector's choice and leaves that count alone.
  if (numSalaConcreta == -9) {
    if (t) t->vecesSeguidasRevividoPorAnuncio = 0;
  } else {
    indexSalaParaSpawneo = numSalaConcreta;
  }
  // The saved count has to be in place before the player's first step: from then on HiloGenerator
  // takes a count it did not leave itself as one that play cannot produce. A negative saved value
  // becomes 0.
  if (vamosAPulsarContinuar && t && t->hiloGenerator && saveManager)
    t->hiloGenerator->hiloRecorrido = std::max(0, saveManager->GetHiloEnUltimoPasilloUsado());
  // -1 stands for the intro, which sets up its own room and screen, so none of the steps below
  // apply to it.
  if (indexSalaParaSpawneo == -1) {
    EntrarAIntro();
    return;
  }
  ActivarBotonBackDesdeJuego(true);
  OcultarPanelesPrincipales();
  Mostrar(canvasAvisoAuriculares, false);
  avisoAuricularesAbierto = false;
  if (t && t->introManager) t->introManager->CambiarEscenaIntro(IntroScene::Ninguno);
  if (t) {
    t->pantallaDeJuego = PantallaDeJuego::Juego;
    t->ReiniciarTempoAPosInicial();
  }
  if (t && t->fadeController) t->fadeController->FadeOut(kFadeInicio);
  if (mapa) {
    const SalaActual sala = mapa->BuscarSalaPorIndex(indexSalaParaSpawneo);
    // Half the room's index, rounded down, is taken as the rooms completed: 14 and 15 both give 7.
    mapa->SetearSalasCompletadas(indexSalaParaSpawneo / 2);
    if (player) player->SpawnearPlayer(sala);
  }
  if (t && t->adsManager) t->adsManager->EnableBanner(bannerActivado);
}

void MenuController::IniciarEnPackDeSalas(int numSalaConcreta) {
  // Moves the given room back to the level start before it. -9 is not a room, so it passes through
  // unchanged.
  if (numSalaConcreta != -9 && saveManager)
    numSalaConcreta = saveManager->BuscarGrimorioAnteriorAUnaSala(numSalaConcreta);
  IniciarEnSala(numSalaConcreta);
}

void MenuController::EntrarAIntro() {
  ActivarBotonBackDesdeJuego(true);
  OcultarPanelesPrincipales();
  TempoManager* t = tm();
  if (mapa) {
    mapa->SetearSalasCompletadas(0);
    mapa->CambiarSalaActual(SalaActual::Olimpo);
  }
  if (t) t->pantallaDeJuego = PantallaDeJuego::Intro;
  if (t && t->introManager) t->introManager->CambiarEscenaIntro(IntroScene::Puente);
  if (t && t->fadeController) t->fadeController->FadeOut(kFadeInicio);
  // Going into the intro gives up the saved corridor and makes -1 the level used last, with no
  // thread, so the selector can come back to the intro after a restart.
  if (saveManager) {
    saveManager->SetPermiteContinuarEntreSesiones(false);
    saveManager->SetGrimorioDesbloqueado(-1);
    saveManager->SetUltimoGrimorioUsado(-1);
    saveManager->SetHiloEnUltimoGrimorioUsado(0);
  }
  ActivarBotonSkipIntro(true);
}

void MenuController::BotonIntro() {
  SonidoClick();
  EntrarAIntro();
}

void MenuController::InicioDirectoEnIntro() {
  EntrarAIntro();
  // EntrarAIntro has just shown the back button, so hiding it must come after that call.
  ActivarBotonBackDesdeJuego(false);
}

void MenuController::PulsarBotonSkipIntro() {
  // The button goes away before the conversation starts, so a second press cannot start it again.
  ActivarBotonSkipIntro(false);
  if (TempoManager* t = tm(); t && t->dialogController) t->dialogController->EmpezarDialogo(IDDialogo::SkipIntro);
}

void MenuController::PrepararArranqueDirecto() {
  // Only clears the menus and applies the banner choice; nothing here picks a room, changes the
  // screen or spawns the player.
  ActivarBotonBackDesdeJuego(true);
  OcultarPanelesPrincipales();
  ActivarAvisoAuriculares(false);
  if (TempoManager* t = tm(); t && t->adsManager) t->adsManager->EnableBanner(bannerActivado);
}

void MenuController::ActivarBotonSkipIntro(bool activar) { Mostrar(botonSkipIntro, activar); }

void MenuController::ActivarBotonBackDesdeJuego(bool activamos) { Mostrar(botonBackDirectoDesdeJuego, activamos); }

// ---- Main-menu panels ----------------------------------------------------------------

void MenuController::OcultarPanelesPrincipales() {
  // The leave and overwrite questions and the controls panel are not in this set, so whoever opens
  // one of those has to close it separately.
  Mostrar(panelMenuPrincipal, false);
  Mostrar(panelOpciones, false);
  Mostrar(panelHechizos, false);
  Mostrar(panelHighscores, false);
}

void MenuController::MostrarSolo(eng::GameObject* panel) {
  OcultarPanelesPrincipales();
  // A null panel leaves the main panels hidden and opens nothing.
  if (panel) panel->SetActive(true);
}

void MenuController::BotonHighscores() {
  SonidoClick();
  MostrarSolo(panelHighscores.get());
  // The list, or the kept one inside the leaderboard's 30-second throttle.
  if (TempoManager* tm = TempoManager::instance.get())
    if (HighScores* hs = tm->highscoreManager.get()) hs->DownloadHighscores();
  if (scrollHighscores) scrollHighscores->ScrollToTop();
  if (tuHighscore && saveManager)
    tuHighscore->text = saveManager->GetName() + " - " + std::to_string(saveManager->GetRecord()) + "m";
}

void MenuController::BotonOpciones() {
  SonidoClick();
  MostrarSolo(panelOpciones.get());
  Mostrar(grupoPausa, false);
  // A step of 0 writes the name of the pack in use over whatever the label showed, without moving
  // on and without a click.
  BotonIncrementarPackSonidos(0);
}

void MenuController::BotonHechizos() {
  SonidoClick();
  MostrarSolo(panelHechizos.get());
}

void MenuController::BotonExit() {
  SonidoClick();
  engine().Quit();
}

void MenuController::BotonBackSubmenusIniciales() {
  SonidoClick();
  MostrarSolo(panelMenuPrincipal.get());
}

void MenuController::ActivarAvisoAuriculares(bool activar) {
  Mostrar(canvasAvisoAuriculares, activar);
  avisoAuricularesAbierto = activar;
  // The mark is kept in TempoManager, where Start reads it, so a later Start that finds it set
  // does not show the notice again.
  if (activar)
    if (TempoManager* t = tm()) t->avisoAuricularesYaMostrado = true;
}

// ---- Options ------------------------------------------------------------------------

void MenuController::BotonVolumen() {
  // Wraps from 10 back to 0, so one button reaches all eleven levels.
  contVolumen = (contVolumen + 1) % 11;
  MostrarVolumen();
  if (saveManager) saveManager->SetVolumen(contVolumen);
}

void MenuController::MostrarVolumen() {
  if (textoVolumen) textoVolumen->text = Texto("Pause_Volumen") + " " + MarcasVolumen(contVolumen);
  if (eng::Audio* audio = engine().services.audio) audio->SetMasterVolume(static_cast<float>(contVolumen) * 0.1f);
  // Comes after the master volume is set, so the sound is heard at the new level. With the options
  // closed it is skipped.
  if (Activo(panelOpciones) && audioControl) audioControl->SonidoPuerta();
}

void MenuController::BotonIncrementarPackSonidos(int k) {
  if (!audioControl || !textoPackSonido) return;
  const std::string bloqueado = "< " + Texto("LockedSFX") + " > ";
  // The label doubles as the state: its text tells whether the locked entry that follows the last
  // pack is being shown.
  const bool mostrandoBloqueado = textoPackSonido->text == bloqueado;
  const auto& packs = audioControl->sonidos.packsDeSonido;
  const auto& actual = audioControl->sonidos.packSonidoActual;
  // The pack in use is found by its type. When none matches, the label and the pack are left as
  // they are.
  int i = -1;
  for (size_t p = 0; p < packs.size(); ++p)
    if (packs[p] && actual && packs[p]->tipoPackSonidos == actual->tipoPackSonidos) i = static_cast<int>(p);
  if (i < 0) return;
  const int n = static_cast<int>(packs.size());
  // With four packs and the last one in use, i + k is 3 + 1 = 4, so the first press shows the
  // locked text and keeps the pack. The next press finds that text on the label and goes on to (3
  // + 1) % 4 = 0.
  if (i + k == n && !mostrandoBloqueado) {
    textoPackSonido->text = bloqueado;
  } else {
    // The second remainder keeps a step back in range, since -1 % 4 is -1 in C++: from pack 0 of
    // 4, (-1 + 4) % 4 gives 3.
    const int nueva = ((i + k) % n + n) % n;
    textoPackSonido->text = "< " + Texto(packs[static_cast<size_t>(nueva)]->idLangPackSonidos) + " >";
    audioControl->CambiarPackDeSonidos(nueva);
  }
  if (k == 1) SonidoClick();
}

void MenuController::BotonActivarBanner() {
  SonidoClick();
  bannerActivado = !bannerActivado;
  if (saveManager) saveManager->SetBannerActivo(bannerActivado);
  SetearBanner();
}

void MenuController::SetearBanner() {
  TempoManager* t = tm();
  if (t && t->camRatio) t->camRatio->CamSizeConBanner(bannerActivado);
  Mostrar(tapaBotonBanner, bannerActivado);
  // Only switches the advertisement off. Switching it on is left to Start, IniciarEnSala and
  // PrepararArranqueDirecto, so turning the banner on in the options adjusts the camera now and
  // asks for the advertisement later.
  if (!bannerActivado && t && t->adsManager) t->adsManager->EnableBanner(false);
}

void MenuController::PulsarBotonCambiarCruceta() {
  SonidoClick();
  posCruceta = (posCruceta + 1) % 9;
  if (saveManager) saveManager->SetPosCruceta(posCruceta);
  SetCrucetaPos();
}

void MenuController::SetCrucetaPos() {
  if (posCruceta < 0 || posCruceta > 8) return;
  const LugarCruceta& l = kLugaresCruceta[posCruceta];
  if (eng::RectTransform* rt = crucetaPanel.get()) {
    // Pivot and anchors share the same x, so scaling shrinks the panel towards the spot it is
    // anchored to: at x = 1 its bottom right corner stays where it is.
    rt->pivot = {l.x, 0};
    rt->anchorMin = {l.x, 0};
    rt->anchorMax = {l.x, 0};
    rt->gameObject().SetLocalScale({l.escala, l.escala, 1});
  }
  if (textoCambiarCruceta) textoCambiarCruceta->text = Texto(l.clave);
}

int MenuController::CalcularCrucetaPosSegunScreen() {
  const eng::Camera* cam = eng::Camera::main(engine());
  // Without a camera the middle one of the three reference ratios is used.
  const float aspecto = cam ? cam->aspect() : kAspectos[1];
  posCruceta = PosCrucetaParaAspecto(aspecto);
  if (saveManager) saveManager->SetPosCruceta(posCruceta);
  SetCrucetaPos();
  return posCruceta;
}

void MenuController::BotonBackEnOpciones() {
  SonidoClick();
  TempoManager* t = tm();
  if (!t) return;
  // The same button serves two screens: in the initial menu it goes back to the main panel, and
  // during a pause it resumes the run. On other screens it only clicks.
  if (t->pantallaDeJuego == PantallaDeJuego::MenuInicial) {
    Mostrar(panelMenuPrincipal, true);
    Mostrar(panelOpciones, false);
    Mostrar(panelHighscores, false);
  } else if (t->pantallaDeJuego == PantallaDeJuego::Pausa) {
    ReanudarPartida();
  }
}

// ---- Pause, back and leave -----------------------------------------------------------

void MenuController::PausarComoEnPausa(PantallaDeJuego pantalla) {
  // The intro and the cinematics stop through their manager and the wind, play and rune swap
  // through the beat; other screens have nothing to stop here. DeshacerPausa has to list the same
  // cases, or something would stay stopped after resuming.
  if (pantalla == PantallaDeJuego::Cinematica || pantalla == PantallaDeJuego::Intro) {
    if (TempoManager* t = tm(); t && t->introManager) t->introManager->HaPausado(true);
    if (audioControl) audioControl->PausarVientoOlimpo(true);
  } else if (pantalla == PantallaDeJuego::RuneSwap || pantalla == PantallaDeJuego::Juego) {
    if (audioControl) audioControl->PausarBeat();
  }
}

void MenuController::DeshacerPausa(PantallaDeJuego pantalla) {
  if (pantalla == PantallaDeJuego::Cinematica || pantalla == PantallaDeJuego::Intro) {
    if (TempoManager* t = tm(); t && t->introManager) t->introManager->HaPausado(false);
    if (audioControl) audioControl->PausarVientoOlimpo(false);
  } else if (pantalla == PantallaDeJuego::RuneSwap || pantalla == PantallaDeJuego::Juego) {
    if (audioControl) audioControl->ReanudarBeat();
  }
}

void MenuController::BotonOpcionesInGame() {
  TempoManager* t = tm();
  if (!t) return;
  // The leave confirmation has its own way back; pausing over it would lose its panel.
  if (t->pantallaDeJuego == PantallaDeJuego::ConfirmarSalir || t->pantallaDeJuego == PantallaDeJuego::Pausa) return;
  SonidoClick();
  // Stored before the screen is overwritten, because both the choice of what to stop and the later
  // return depend on it.
  pantallaPreviaALaPausa = t->pantallaDeJuego;
  engine().time.timeScale = 0;
  PausarComoEnPausa(pantallaPreviaALaPausa);
  t->pantallaDeJuego = PantallaDeJuego::Pausa;
  BotonIncrementarPackSonidos(0);
  MostrarSolo(panelOpciones.get());
  Mostrar(grupoPausa, true);
}

void MenuController::ReanudarPartida() {
  OcultarPanelesPrincipales();
  Mostrar(panelConfirmarSalir, false);
  Mostrar(grupoPausa, false);
  TempoManager* t = tm();
  if (t) t->pantallaDeJuego = pantallaPreviaALaPausa;
  // Works from the stored screen, because the one being left was Pausa or ConfirmarSalir and does
  // not say what had been stopped.
  DeshacerPausa(pantallaPreviaALaPausa);
  engine().time.timeScale = 1;
  pausaDesdeFoco_ = false;
}

void MenuController::BotonBackInGame() {
  SonidoClick();
  TempoManager* t = tm();
  if (!t) return;
  switch (t->pantallaDeJuego) {
    case PantallaDeJuego::Juego:
    case PantallaDeJuego::Intro:
    case PantallaDeJuego::Cinematica:
      // On Olimpo the game restarts without asking. In other rooms the leave question opens first
      // and pauses the run.
      if (mapa && mapa->salaActual == SalaActual::Olimpo)
        t->ReiniciamosJuego();
      else
        AbrirPanelSalirDePartida();
      break;
    case PantallaDeJuego::GameOver:
      t->ReiniciamosJuego();
      break;
    case PantallaDeJuego::PopUpObjeto:
      if (t->popUpNuevoObjeto) t->popUpNuevoObjeto->MostrarObjeto(false, ListaObjetosObtenibles::Nulo);
      break;
    case PantallaDeJuego::RuneSwap:
      if (audioControl) audioControl->SalirDelModoRuneSwap();
      break;
    case PantallaDeJuego::ConfirmarSalir:
      RechazarSalirDePartida();
      break;
    // Neither screen goes back from here; Atras sends them to their own ways back.
    case PantallaDeJuego::MenuInicial:
    case PantallaDeJuego::Pausa:
      break;
  }
}

void MenuController::AbrirPanelSalirDePartida() {
  SonidoClick();
  TempoManager* t = tm();
  if (!t) return;
  // From the pause panel the run is already paused: keep the screen to return to.
  if (t->pantallaDeJuego != PantallaDeJuego::Pausa) {
    pantallaPreviaALaPausa = t->pantallaDeJuego;
    engine().time.timeScale = 0;
    PausarComoEnPausa(pantallaPreviaALaPausa);
  }
  // After a pause taken in Juego the stored screen is still Juego here, so refusing to leave goes
  // straight back to play and not to the options.
  t->pantallaDeJuego = PantallaDeJuego::ConfirmarSalir;
  MostrarSolo(panelConfirmarSalir.get());
  Mostrar(grupoPausa, false);
  const bool pasillo = mapa && mapa->SalaActualEsPasillo();
  if (textoDescripcionSalir)
    textoDescripcionSalir->text = Texto(pasillo ? "Salir_DescripcionPasillo" : "Salir_DescripcionSala");
  if (textoSalirSinGuardar) textoSalirSinGuardar->text = Texto(pasillo ? "Salir_BotonSalir" : "Salir_BotonSinGuardar");
}

void MenuController::ConfirmarSalirDePartida() {
  SonidoClick();
  if (TempoManager* t = tm()) t->ReiniciamosJuego();
}

void MenuController::RechazarSalirDePartida() {
  SonidoClick();
  ReanudarPartida();
}

void MenuController::BotonBackGameOver() {
  SonidoClick();
  if (TempoManager* t = tm()) t->ReiniciamosJuego();
}

void MenuController::BotonReplay() {
  SonidoClick();
  if (TempoManager* t = tm()) t->ReinicioDirecto();
}

void MenuController::SonidoClick() {
  if (audioControl) audioControl->SonidoClick();
}

void MenuController::OnApplicationFocus(bool focused) {
  TempoManager* t = tm();
  // Losing the focus pauses play only; the other screens are left as they are. Getting it back
  // resumes nothing: ReanudarPartida does that, and it also clears the flag, which is why the flag
  // is set after the pause.
  if (!focused && t && t->pantallaDeJuego == PantallaDeJuego::Juego) {
    BotonOpcionesInGame();
    pausaDesdeFoco_ = true;
  }
}

// ---- Keyboard and gamepad ------------------------------------------------------------

std::string MenuController::PanelAbierto() const {
  // The first match wins, so the notice and the questions come before the panels they can cover.
  // The advertisement, the game-over panel and a conversation's buttons are known only to
  // PanelConFoco.
  if (avisoAuricularesAbierto && Activo(canvasAvisoAuriculares)) return "avisoAuriculares";
  if (panelControles && panelControles->gameObject().activeInHierarchy()) return "controles";
  if (Activo(panelConfirmarSobreescribir)) return "confirmarSobreescribir";
  if (Activo(panelConfirmarSalir)) return "confirmarSalir";
  if (Activo(panelOpciones)) return "opciones";
  if (Activo(panelHighscores)) return "highscores";
  if (Activo(panelHechizos)) return "hechizos";
  if (Activo(panelMenuPrincipal)) return "menuPrincipal";
  return "";
}

// Names the panel that the keyboard and the gamepad move in, or null when there is none. Its first
// four tests run in the same order as those in Atras, so the focus and Escape act on the same
// panel.
eng::GameObject* MenuController::PanelConFoco() const {
  TempoManager* t = tm();
  // The stand-in advertisement covers everything while it plays.
  if (auto* local = dynamic_cast<eng::LocalAds*>(engine().services.ads); local && local->rewardedShowing())
    if (auto* vista = dynamic_cast<eng::LocalAdsPanel*>(local->view())) return vista->panel();
  if (avisoAuricularesAbierto && Activo(canvasAvisoAuriculares)) return canvasAvisoAuriculares.get();
  // While a row of the controls waits for its key, every key is the panel's.
  if (ControlesPanel* c = panelControles.get(); c && c->gameObject().activeInHierarchy())
    return c->esperando >= 0 ? nullptr : &c->gameObject();
  if (Activo(panelConfirmarSobreescribir)) return panelConfirmarSobreescribir.get();
  if (Activo(panelConfirmarSalir)) return panelConfirmarSalir.get();
  if (t && t->pantallaDeJuego == PantallaDeJuego::GameOver && t->popUpGameOver && t->popUpGameOver->panelAbierto)
    return t->popUpGameOver->panel.get();
  if (Activo(panelOpciones)) return panelOpciones.get();
  if (Activo(panelHighscores)) return panelHighscores.get();
  if (Activo(panelHechizos)) return panelHechizos.get();
  // A conversation's yes-or-no line: its two buttons answer by keyboard and pad too.
  if (DialogController* d = t ? t->dialogController.get() : nullptr;
      d && d->botonesSiNoDisponibles && d->botonesSiNo && d->botonesSiNo->activeInHierarchy())
    return d->botonesSiNo;
  if (Activo(panelMenuPrincipal)) return panelMenuPrincipal.get();
  return nullptr;
}

void MenuController::Atras() {
  TempoManager* t = tm();
  if (!t) return;
  // Each press takes off one layer, the topmost first, and returns. Only with no advertisement,
  // notice, controls or overwrite question showing does the current screen decide what going back
  // means.
  if (auto* local = dynamic_cast<eng::LocalAds*>(engine().services.ads); local && local->rewardedShowing()) {
    local->Skip();
    return;
  }
  if (avisoAuricularesAbierto && Activo(canvasAvisoAuriculares)) {
    ActivarAvisoAuriculares(false);
    return;
  }
  if (ControlesPanel* c = panelControles.get(); c && c->gameObject().activeInHierarchy()) {
    // Escape while a row waited only gave up the wait.
    if (c->esperando < 0 && !controlesEsperaban_) {
      SonidoClick();
      c->Cerrar();
    }
    return;
  }
  if (Activo(panelConfirmarSobreescribir)) {
    PulsarConfirmarSobreescribir(false);
    return;
  }
  switch (t->pantallaDeJuego) {
    case PantallaDeJuego::MenuInicial:
      if (Activo(panelOpciones))
        BotonBackEnOpciones();
      else if (Activo(panelHighscores) || Activo(panelHechizos))
        BotonBackSubmenusIniciales();
      break;
    case PantallaDeJuego::Pausa:
      BotonBackEnOpciones();
      break;
    case PantallaDeJuego::GameOver:
      // Only once the panel is up: the death sequence plays out first.
      if (t->popUpGameOver && t->popUpGameOver->panelDisponibleParaCerrar) BotonBackInGame();
      break;
    case PantallaDeJuego::RuneSwap:
      break;  // the rune track closes its own panel on Escape
    default:
      BotonBackInGame();
      break;
  }
}

void MenuController::Update() {
  const eng::Input* in = engine().services.input;
  TempoManager* t = tm();
  if (!in || !t) return;
  const bool ctrl = in->GetKey(eng::Key::LeftCtrl) || in->GetKey(eng::Key::RightCtrl);
  // Tested before the others and without regard to the screen, so it quits from a menu, a pause or
  // a run alike.
  if (ctrl && in->GetKeyDown(eng::Key::Q)) {
    BotonExit();
    return;
  }
  // The screen as the frame found it: a panel closed by Escape earlier in this frame
  // (rune swap) must not see the same press again.
  const PantallaDeJuego pantalla = pantallaAlFinalDelFrame_;
  // Start toggles the pause. Both branches need the screen to be the one the last frame ended
  // with, so a screen changed earlier in this frame does not take the same press. On the initial
  // menu, at game over and on the leave question it does nothing.
  if (in->GetGamepadButtonDown(eng::GamepadButton::Start)) {
    if (pantalla == PantallaDeJuego::Pausa && t->pantallaDeJuego == PantallaDeJuego::Pausa)
      ReanudarPartida();
    else if (pantalla == t->pantallaDeJuego &&
             (pantalla == PantallaDeJuego::Juego || pantalla == PantallaDeJuego::Intro ||
              pantalla == PantallaDeJuego::Cinematica || pantalla == PantallaDeJuego::RuneSwap))
      BotonOpcionesInGame();
    return;
  }
  if (in->GetKeyDown(eng::Key::Escape) && pantalla == t->pantallaDeJuego) Atras();
}

void MenuController::LateUpdate() {
  // Taken after the frame's updates. If the controls panel gives up its wait on Escape before this
  // menu's Update runs, the flag from the frame before still tells Atras that the press was spent,
  // and the panel stays open.
  controlesEsperaban_ = panelControles && panelControles->esperando >= 0;
  TempoManager* t = tm();
  if (t) pantallaAlFinalDelFrame_ = t->pantallaDeJuego;
  if (eng::FocusNavigator* nav = navegador.get()) {
    eng::GameObject* panel = PanelConFoco();
    eng::Button* preferido = panel == panelMenuPrincipal.get() ? botonPlay.get() : nullptr;
    // Called only when the panel differs from the navigator's root, so an unchanged panel is not
    // set again each frame.
    if (panel != nav->root()) nav->SetRoot(panel, preferido);
  }
}

}  // namespace game
