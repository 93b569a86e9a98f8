// The menus on the real game scene: the first launch, the level selector and its
// continue entry, play with the overwrite confirmation, the options, pause on focus
// loss, the in-game back action by screen, and the keyboard and gamepad.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/rhythm/AudioControl.h"
#include "game/rhythm/CrearPackSonidos.h"
#include "game/story/DialogController.h"
#include "game/ui/ControlesPanel.h"
#include "game/ui/MenuController.h"
#include "game/world/CrearInfoNiveles.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

using game::PantallaDeJuego;
using game::SalaActual;

// Grimoires -1, 3 and 7 unlocked, the last used 3, and corridor 9 saved when `pasillo`.
void Progreso(eng::MemoryKeyValueStore& s, bool pasillo) {
  // Each number is closed by an underscore, the last one too. These three make selector entries 0,
  // 1 and 2; a saved corridor adds the continue entry as 3.
  s.SetString("GrimoriosDesbloqueados", "-1_3_7_");
  s.SetInt("UltimoGrimorioUsado", 3);
  // The corridor and its thread are written in both cases, so with `pasillo` false it is this flag
  // alone that keeps the continue entry away.
  s.SetInt("PermiteContinuarEntreSesiones", pasillo ? 1 : 0);
  s.SetInt("UltimoPasilloPisado", 9);
  s.SetInt("HiloUltimoPasilloUsado", 40);
}

// Nothing is put in the store before loading, and that is what makes this a first launch.
TEST(MenuController, FirstLaunchGoesStraightIntoTheIntroWithTheBackButtonHidden) {
  GameSceneFixture w;
  w.Load();
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Intro);
  EXPECT_EQ(w.mapa().salaActual, SalaActual::Olimpo);
  EXPECT_FALSE(w.menu().botonBackDirectoDesdeJuego->activeInHierarchy());
  EXPECT_TRUE(w.menu().botonSkipIntro->activeInHierarchy());
  EXPECT_EQ(w.menu().PanelAbierto(), "avisoAuriculares");
  EXPECT_EQ(w.store.GetString("GrimoriosDesbloqueados", "-1_"), "-1_");
  EXPECT_EQ(w.store.GetInt("UltimoGrimorioUsado", -1), -1);
  // The default of 9 differs from the expected 0, so a key that was not written would fail here
  // instead of passing as zero.
  EXPECT_EQ(w.store.GetInt("PermiteContinuarEntreSesiones", 9), 0);
  EXPECT_EQ(w.store.GetInt("HiloUltimoGrimorioUsado", 9), 0);
  // The headphones notice shows once per process: not again after a restart.
  w.tm().ReiniciamosJuego();
  w.Frames(3);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Intro);
  EXPECT_EQ(w.menu().PanelAbierto(), "");
}

TEST(MenuController, TheSelectorListsTheGrimoiresAndTheSavedCorridor) {
  GameSceneFixture w;
  Progreso(w.store, true);
  w.Load();
  game::MenuController& m = w.menu();
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::MenuInicial);
  // Three grimoires and the continue entry.
  EXPECT_EQ(m.cantidadIndexMenu, 4);
  EXPECT_EQ(m.indexMenuSeleccionado, 3);  // the continue entry, on the first load
  EXPECT_TRUE(m.vamosAPulsarContinuar);
  EXPECT_EQ(m.indexSalaParaSpawneo, 9);
  // Corridor 9 lies one stretch past grimoire 7: every "." of its name gets a 1.
  const std::string nombre7 = w.Texto("Level_7");
  // A name without dots comes back unchanged from NombreContinuar, and the comparison below would
  // then say nothing about the stretch number.
  ASSERT_NE(nombre7.find('.'), std::string::npos);
  EXPECT_EQ(m.textoSalaContinue, game::MenuController::NombreContinuar(nombre7, 1));
  EXPECT_EQ(m.textoPlay->text, "[" + w.Texto("Menu_Continue") + "]\n" + m.textoSalaContinue);
  // The selection stands on the last entry: there is a previous one, but no next.
  EXPECT_TRUE(m.botonPreviousLevel->activeSelf());
  EXPECT_FALSE(m.botonNextLevel->activeSelf());
  // From entry 3 to entry 2, which is grimoire 7; its label is the plain name, without the
  // continue heading.
  m.CambiarANivelPrevio();
  EXPECT_EQ(m.indexSalaParaSpawneo, 7);
  EXPECT_EQ(m.textoPlay->text, nombre7);
  EXPECT_TRUE(m.botonNextLevel->activeSelf());
}

// The number goes in after every dot, also one at the end: "a.b." with 2 becomes "a.2b.2". Without
// dots nothing is added.
TEST(MenuController, NamesOfTheContinueEntry) {
  struct Caso {
    const char* nombre;
    int tramo;
    const char* esperado;
  } casos[] = {{"4. The Dripping Stair", 1, "4.1 The Dripping Stair"},
               {"0. Olympus", 3, "0.3 Olympus"},
               {"a.b.", 2, "a.2b.2"},
               {"No dots", 1, "No dots"}};
  for (const auto& c : casos) EXPECT_EQ(game::MenuController::NombreContinuar(c.nombre, c.tramo), c.esperado);
}

TEST(MenuController, AfterARestartWithoutSavedCorridorTheLastGrimoireIsSelected) {
  GameSceneFixture w;
  Progreso(w.store, false);
  w.Load();
  // Grimoire 7 at index 2, although the store names 3 as the last used: that value counts after a
  // restart, as checked below.
  EXPECT_EQ(w.menu().indexMenuSeleccionado, 2);  // the first load: the last entry
  w.tm().ReiniciamosJuego();
  w.Frames(3);
  EXPECT_EQ(w.menu().cantidadIndexMenu, 3);
  EXPECT_EQ(w.menu().indexMenuSeleccionado, 1);  // grimoire 3, the last used
  EXPECT_EQ(w.menu().indexSalaParaSpawneo, 3);
}

TEST(MenuController, PlayingAGrimoireOverASavedCorridorAsksFirstAndResetsTheReviveCount) {
  GameSceneFixture w;
  Progreso(w.store, true);
  w.Load();
  // Closes the headphones notice first, since PanelAbierto would name it in place of the panels
  // checked here.
  w.menu().ActivarAvisoAuriculares(false);
  // Any count other than zero will do: the check after playing must see it go back to 0.
  w.tm().vecesSeguidasRevividoPorAnuncio = 2;
  game::MenuController& m = w.menu();
  // The first load selects the continue entry, index 3; two steps back pass grimoire 7 and stop at
  // index 1.
  m.CambiarANivelPrevio();
  m.CambiarANivelPrevio();  // grimoire 3
  m.BotonPlay();
  ASSERT_EQ(m.PanelAbierto(), "confirmarSobreescribir");
  // The question names the corridor whose progress would be lost.
  EXPECT_NE(m.textoDescripcionSobreescribir->text.find(m.textoSalaContinue), std::string::npos);
  // Refusing changes nothing, so the next BotonPlay has to ask the same question again.
  m.PulsarConfirmarSobreescribir(false);
  EXPECT_EQ(m.PanelAbierto(), "menuPrincipal");
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::MenuInicial);
  m.BotonPlay();
  m.PulsarConfirmarSobreescribir(true);
  w.Frames(2);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  EXPECT_EQ(w.mapa().infoSalaActual->numHabitacion, 3);
  EXPECT_EQ(w.mapa().salasCompletadas, 1);
  EXPECT_EQ(w.tm().vecesSeguidasRevividoPorAnuncio, 0);
  EXPECT_EQ(m.PanelAbierto(), "");
  EXPECT_TRUE(m.botonBackDirectoDesdeJuego->activeInHierarchy());
}

TEST(MenuController, ContinuingStartsAtTheSavedCorridorWithItsThread) {
  GameSceneFixture w;
  Progreso(w.store, true);
  w.Load();
  // The first load has already selected the continue entry, so no step through the selector is
  // needed. Starting there overwrites nothing, hence no confirmation.
  w.menu().BotonPlay();  // on the continue entry: no question
  w.Frames(2);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  EXPECT_EQ(w.mapa().infoSalaActual->numHabitacion, 9);
}

// The volume runs from 0 to 10 and the master volume is a tenth of it. One step from 10 wraps to
// 0, ten dots and silence; three more give 3, three bars and seven dots, and 0.3.
TEST(MenuController, VolumeStepsRoundAndTheLastStepMutes) {
  GameSceneFixture w;
  w.store.SetInt("Volumen", 10);
  Progreso(w.store, false);
  w.Load();
  game::MenuController& m = w.menu();
  EXPECT_FLOAT_EQ(w.audio->masterVolume(), 1.0f);
  m.BotonVolumen();
  EXPECT_EQ(m.contVolumen, 0);
  EXPECT_FLOAT_EQ(w.audio->masterVolume(), 0.0f);
  EXPECT_EQ(m.textoVolumen->text, w.Texto("Pause_Volumen") + " ··········");
  EXPECT_EQ(w.store.GetInt("Volumen", -1), 0);
  m.BotonVolumen();
  m.BotonVolumen();
  m.BotonVolumen();
  EXPECT_EQ(m.textoVolumen->text, w.Texto("Pause_Volumen") + " |||·······");
  EXPECT_FLOAT_EQ(w.audio->masterVolume(), 0.3f);
}

TEST(MenuController, AfterTheLastSoundPackComesTheLockedEntryThenTheFirst) {
  GameSceneFixture w;
  Progreso(w.store, false);
  w.Load();
  game::MenuController& m = w.menu();
  game::AudioControl& ac = *w.tm().audioControl.get();
  const int n = static_cast<int>(ac.sonidos.packsDeSonido.size());
  // With a single pack the first and the last would be the same, and the wrap could not be seen.
  ASSERT_GE(n, 2);
  // Starts on the last pack, so one step lands on the locked entry past the end of the list and
  // the second wraps to the front.
  ac.CambiarPackDeSonidos(n - 1);
  m.BotonOpciones();
  EXPECT_EQ(m.textoPackSonido->text, "< " + w.Texto(ac.sonidos.packsDeSonido.back()->idLangPackSonidos) + " >");
  m.BotonIncrementarPackSonidos(1);
  EXPECT_EQ(m.textoPackSonido->text, "< " + w.Texto("LockedSFX") + " > ");
  EXPECT_EQ(ac.sonidos.packSonidoActual, ac.sonidos.packsDeSonido.back());  // nothing else changed
  m.BotonIncrementarPackSonidos(1);
  EXPECT_EQ(ac.sonidos.packSonidoActual, ac.sonidos.packsDeSonido.front());
  EXPECT_EQ(m.textoPackSonido->text, "< " + w.Texto(ac.sonidos.packsDeSonido.front()->idLangPackSonidos) + " >");
}

// The cases fix three bands: 0.42 and below give place 4, 0.5 to 0.5625 place 1, and 0.65 and
// above place 7. The limits lie somewhere in the gaps between them.
TEST(MenuController, ThePadsFirstPlaceFollowsTheScreensShape) {
  struct Caso {
    float aspecto;
    int pos;
  } casos[] = {{0.5f, 1}, {0.65f, 7}, {0.42f, 4}, {0.5625f, 1}, {1.5f, 7}, {0.2f, 4}};
  for (const auto& c : casos) EXPECT_EQ(game::MenuController::PosCrucetaParaAspecto(c.aspecto), c.pos) << c.aspecto;
}

TEST(MenuController, ThePadOptionCyclesItsNinePlacesAndSavesThem) {
  GameSceneFixture w;
  Progreso(w.store, false);
  w.store.SetInt("PosCruceta", 8);
  w.Load();
  game::MenuController& m = w.menu();
  // The places run from 0 to 8, so one step from the saved 8 wraps to 0. That place hangs the pad
  // from the right edge: anchor and pivot both at x = 1.
  m.PulsarBotonCambiarCruceta();
  EXPECT_EQ(m.posCruceta, 0);
  EXPECT_EQ(w.store.GetInt("PosCruceta", -1), 0);
  EXPECT_FLOAT_EQ(m.crucetaPanel->pivot.x, 1.0f);
  EXPECT_FLOAT_EQ(m.crucetaPanel->anchorMin.x, 1.0f);
  EXPECT_FLOAT_EQ(m.crucetaPanel->gameObject().localScale().x, 0.8f);
  EXPECT_EQ(m.textoCambiarCruceta->text, w.Texto("Cruceta_DerMed"));
}

// The same focus event is sent twice, first on the menu and then in play, so that only the screen
// makes the difference.
TEST(MenuController, LosingFocusPausesPlayButNotTheMenu) {
  GameSceneFixture w;
  Progreso(w.store, false);
  w.Load();
  w.engine.SendApplicationFocus(false);
  w.Frames(1);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::MenuInicial);
  EXPECT_FLOAT_EQ(w.engine.time.timeScale, 1.0f);

  w.menu().BotonPlay();
  w.Frames(2);
  ASSERT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  w.engine.SendApplicationFocus(false);
  w.Frames(1);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Pausa);
  EXPECT_FLOAT_EQ(w.engine.time.timeScale, 0.0f);
  EXPECT_EQ(w.menu().PanelAbierto(), "opciones");
  // Counted once the pause is in force; a second of the driver's time must then add no beat.
  const int64_t beats = w.tm().beatsEjecutados;
  w.Seconds(1);
  EXPECT_EQ(w.tm().beatsEjecutados, beats);  // the clock stands still
  // The options panel serves both the menu and the pause. Opened from the pause, its back button
  // resumes play instead of showing the main menu.
  w.menu().BotonBackEnOpciones();
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  EXPECT_FLOAT_EQ(w.engine.time.timeScale, 1.0f);
  EXPECT_EQ(w.menu().PanelAbierto(), "");
}

// Each block has a fixture of its own, because leaving restarts the game and the restart count
// must begin at zero.
TEST(MenuController, BackDuringPlayByAreaAndScreen) {
  {  // On Olympus: straight back to the menu, no question asked.
    GameSceneFixture w;
    w.Load();
    // An empty store loads into the intro, which takes place on Olympus.
    ASSERT_EQ(w.mapa().salaActual, SalaActual::Olimpo);
    w.menu().BotonBackInGame();
    w.Frames(3);
    EXPECT_EQ(w.tm().vecesReiniciadaLaApp, 1);
  }
  {  // In a room: the leave confirmation, with the room's texts; refusing resumes.
    GameSceneFixture w;
    w.Load(SalaActual::Sala_2);
    w.menu().BotonBackInGame();
    EXPECT_EQ(w.pantalla(), PantallaDeJuego::ConfirmarSalir);
    EXPECT_FLOAT_EQ(w.engine.time.timeScale, 0.0f);
    EXPECT_EQ(w.menu().textoDescripcionSalir->text, w.Texto("Salir_DescripcionSala"));
    EXPECT_EQ(w.menu().textoSalirSinGuardar->text, w.Texto("Salir_BotonSinGuardar"));
    w.menu().BotonBackInGame();  // back again refuses
    EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
    EXPECT_FLOAT_EQ(w.engine.time.timeScale, 1.0f);
    // Opens the confirmation directly this time, to follow the accepting branch.
    w.menu().AbrirPanelSalirDePartida();
    w.menu().ConfirmarSalirDePartida();
    w.Frames(3);
    EXPECT_EQ(w.tm().vecesReiniciadaLaApp, 1);
    // The confirmation had stopped the clock; the restart has to set it going again, or the menu
    // would come up frozen.
    EXPECT_FLOAT_EQ(w.engine.time.timeScale, 1.0f);
  }
  {  // In a corridor: the corridor's texts.
    GameSceneFixture w;
    w.Load(SalaActual::Pasillo_1_2);
    w.menu().BotonBackInGame();
    EXPECT_EQ(w.menu().textoDescripcionSalir->text, w.Texto("Salir_DescripcionPasillo"));
    EXPECT_EQ(w.menu().textoSalirSinGuardar->text, w.Texto("Salir_BotonSalir"));
  }
}

// The confirmation does not remember that it was opened from the pause: refusing goes to play, not
// back to the pause panel, and so the clock must run again.
TEST(MenuController, LeavingFromThePausePanelAndStayingGoesBackToPlay) {
  GameSceneFixture w;
  w.Load(SalaActual::Sala_2);
  w.menu().BotonOpcionesInGame();
  ASSERT_EQ(w.pantalla(), PantallaDeJuego::Pausa);
  w.menu().AbrirPanelSalirDePartida();
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::ConfirmarSalir);
  w.menu().RechazarSalirDePartida();
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  EXPECT_FLOAT_EQ(w.engine.time.timeScale, 1.0f);
}

// One long walk in which each key starts from the focus the previous one left, so a step added or
// removed shifts all that follow. The ASSERTs stop it as soon as the starting panel or focus is
// not the expected one.
TEST(MenuController, TheKeyboardWalksTheMainMenu) {
  GameSceneFixture w;
  Progreso(w.store, false);
  w.Load();
  eng::FocusNavigator& nav = *w.menu().navegador.get();
  ASSERT_EQ(w.menu().PanelAbierto(), "avisoAuriculares");
  w.Tap(eng::Key::Return);  // "Got it"
  ASSERT_EQ(w.menu().PanelAbierto(), "menuPrincipal");
  ASSERT_EQ(nav.focused(), w.menu().botonPlay.get());
  w.Tap(eng::Key::Down);
  EXPECT_EQ(nav.focused()->gameObject().name, "BotonOpciones");
  w.Tap(eng::Key::Return);
  EXPECT_EQ(w.menu().PanelAbierto(), "opciones");
  EXPECT_EQ(nav.root(), w.menu().panelOpciones.get());
  w.Tap(eng::Key::Space);  // the first entry: the volume
  // No volume was saved; one step gives 6, so the default is 5.
  EXPECT_EQ(w.menu().contVolumen, 6);
  w.Tap(eng::Key::Escape);
  EXPECT_EQ(w.menu().PanelAbierto(), "menuPrincipal");
  w.Tap(eng::Key::Left);  // from play to the previous level's arrow
  EXPECT_EQ(nav.focused()->gameObject().name, "BotonNivelPrevio");
  w.Tap(eng::Key::Return);
  // Without a saved corridor the first load selects grimoire 7, and the arrow goes back to
  // grimoire 3.
  EXPECT_EQ(w.menu().indexSalaParaSpawneo, 3);
  // Right returns the focus from the arrow to the play button, which Enter then presses.
  w.Tap(eng::Key::Right);
  w.Tap(eng::Key::Return);  // play
  w.Frames(2);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  EXPECT_EQ(nav.focused(), nullptr);  // free play: no focus
}

// A yes-or-no line of a conversation is answered with the keyboard too: its two buttons
// take the focus, the arrows move it, Enter answers (the pact on Olympus needs one).
TEST(MenuController, AYesOrNoLineTakesTheFocusAndEnterAnswersIt) {
  GameSceneFixture w;
  Progreso(w.store, false);
  w.Load(SalaActual::Pasillo_1_2);
  game::DialogController& dlg = *w.tm().dialogController.get();
  eng::FocusNavigator& nav = *w.menu().navegador.get();
  dlg.EmpezarDialogo(game::IDDialogo::Olimpo);
  // Each turn gives the line two seconds to be written and moves on unless it is the yes-or-no
  // one, where it just waits for the buttons. The limit of 40 keeps a conversation that never gets
  // there from looping for ever; the two ASSERTs below then report it.
  for (int i = 0; i < 40 && !(dlg.tipoDial == game::TipoDialogo::SiNo && dlg.botonesSiNoDisponibles); ++i) {
    w.Seconds(2);
    if (dlg.tipoDial != game::TipoDialogo::SiNo) dlg.NextDialogo();
  }
  ASSERT_EQ(dlg.tipoDial, game::TipoDialogo::SiNo);
  ASSERT_TRUE(dlg.botonesSiNoDisponibles);
  // Lets the navigator notice the buttons and move its root to them.
  w.Frames(2);
  EXPECT_EQ(nav.root(), dlg.botonesSiNo);
  ASSERT_NE(nav.focused(), nullptr);
  // The position before answering. Another type of line, or another yes-or-no line at a different
  // index, both count as an answer.
  const int linea = dlg.indexDialogo;
  w.Tap(eng::Key::Return);
  EXPECT_FALSE(dlg.tipoDial == game::TipoDialogo::SiNo && dlg.indexDialogo == linea) << "the line was not answered";
}

// Escape means something different at each level: it ends the key wait, then closes the controls,
// then the options. Each press must undo one level and leave the one beneath it open.
TEST(MenuController, TheControlsPanelTakesTheFocusAndEscapeClosesItOnly) {
  GameSceneFixture w;
  Progreso(w.store, false);
  w.Load();
  w.menu().ActivarAvisoAuriculares(false);
  w.menu().BotonOpciones();
  ASSERT_TRUE(w.menu().panelControles);
  w.menu().panelControles->Abrir();
  w.Frames(2);
  eng::FocusNavigator& nav = *w.menu().navegador.get();
  EXPECT_EQ(w.menu().PanelAbierto(), "controles");
  EXPECT_EQ(nav.root(), &w.menu().panelControles->gameObject());
  // A row waiting for its key takes every key: Escape only gives up the wait.
  w.menu().panelControles->ElegirAccion(0);
  w.Frames(2);
  EXPECT_EQ(nav.focused(), nullptr);
  w.Tap(eng::Key::Escape);
  EXPECT_EQ(w.menu().panelControles->esperando, -1);
  EXPECT_EQ(w.menu().PanelAbierto(), "controles");
  w.Tap(eng::Key::Escape);  // closes the controls, back on the options
  EXPECT_EQ(w.menu().PanelAbierto(), "opciones");
  w.Tap(eng::Key::Escape);
  EXPECT_EQ(w.menu().PanelAbierto(), "menuPrincipal");
}

// Escape opens the leave confirmation and, pressed again, refuses it. Start is a switch between
// play and pause and asks nothing.
TEST(MenuController, EscapeIsTheBackButtonAndStartPauses) {
  GameSceneFixture w;
  w.Load(SalaActual::Sala_2);
  w.Tap(eng::Key::Escape);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::ConfirmarSalir);
  w.Tap(eng::Key::Escape);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  w.PadButton(eng::GamepadButton::Start);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Pausa);
  EXPECT_FLOAT_EQ(w.engine.time.timeScale, 0.0f);
  w.PadButton(eng::GamepadButton::Start);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  // Pauses a third time, so that B has a pause to leave.
  w.PadButton(eng::GamepadButton::Start);
  w.PadButton(eng::GamepadButton::B);  // B is Escape: back from the pause
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  EXPECT_FLOAT_EQ(w.engine.time.timeScale, 1.0f);
}

TEST(MenuController, CtrlQQuitsAndTheQuitEntryIsADesktops) {
  {
    GameSceneFixture w;
    Progreso(w.store, false);
    w.Load();
    EXPECT_TRUE(w.menu().botonSalirDelJuego->activeSelf());
    const int64_t f = w.engine.time.frameCount;
    // Ctrl goes down on the current frame and stays down, and Q follows one frame later, so the
    // pair is read with Ctrl already held. Three frames cover both events.
    w.script->Key(f, eng::Key::LeftCtrl, true);
    w.script->Tap(f + 1, eng::Key::Q);
    w.Frames(3);
    EXPECT_TRUE(w.engine.quitRequested());
  }
  {
    GameSceneFixture w;
    // Set before Load, which builds the menu that shows or hides the quit entry by platform.
    w.platform.runtimePlatform = eng::RuntimePlatform::Android;
    Progreso(w.store, false);
    w.Load();
    EXPECT_FALSE(w.menu().botonSalirDelJuego->activeSelf());
  }
}

// The option and the banner are checked apart. Switching off changes both at once; switching on
// changes the option, while the banner stays hidden until play starts.
TEST(MenuController, TheBannerOptionIsSavedAndHidesTheBannerAtOnce) {
  GameSceneFixture w;
  Progreso(w.store, false);
  w.store.SetInt("BannerActivo", 1);
  w.Load();
  EXPECT_TRUE(w.ads.bannerShown());
  // The cover over the button is active while the option is on.
  EXPECT_TRUE(w.menu().tapaBotonBanner->activeSelf());
  w.menu().BotonActivarBanner();
  EXPECT_FALSE(w.ads.bannerShown());
  EXPECT_FALSE(w.menu().tapaBotonBanner->activeSelf());
  EXPECT_EQ(w.store.GetInt("BannerActivo", -1), 0);
  w.menu().BotonActivarBanner();
  EXPECT_FALSE(w.ads.bannerShown());  // on again: from the next run
  w.menu().BotonPlay();
  w.Frames(2);
  EXPECT_TRUE(w.ads.bannerShown());
}

}  // namespace
