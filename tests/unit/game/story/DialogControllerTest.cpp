// The dialogue controller on the real panel: how the panel changes between lines and
// when voices sound, the yes/no and name input lines, the per-line changes of the
// name, the revive line, ending a dialogue, advancing with the keyboard, and every
// script's keys in both languages.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/core/PantallaDeJuego.h"
#include "game/story/TextoUtf8.h"
#include "tests/helpers/StoryTestScene.h"

namespace {

using game::DialogController;
using game::IDDialogo;
using game::PantallaDeJuego;
using game::TipoDialogo;
using Cue = DialogController::Cue;

// Conversations are played on a built scene in simulated time. A test starts one, often jumps to a
// numbered step, answers or types, lets seconds pass, and then reads the line's key, the shown
// text, the panel's animation state and the recorded sounds. The key changes at once, but the text
// changes only when the old one has faded out, so tests let about a second pass before reading a
// text that replaces another.
class DialogControllerTest : public storytest::StoryScene {
 protected:
  // Tests that must change the saved name, the table or the revive count first do these steps by
  // hand, in the same order: build, two frames, start.
  void Empezar(IDDialogo id, eng::SystemLanguage idioma = eng::SystemLanguage::English) {
    Construir(idioma);
    Frames(2);
    dc->EmpezarDialogo(id);
    Frames(1);
  }
  std::string EstadoPanel() const { return dc->animPanel->currentStateName(); }
  bool BotonSiguienteListo() const { return dc->botonSiguiente->interactable; }
  // Goes in as typed characters, so the field must have the focus. The frame lets it take them.
  // Tests that only need a finished name use SetText instead.
  void Escribir(const std::string& s) {
    input.PushText(s);
    Frames(1);
  }
  void Borrar() { Tecla(eng::Key::Backspace); }
  // The sounds started from game time `desde` on.
  std::vector<storytest::AudioDoble::Sonido> SonidosDesde(double desde) const {
    std::vector<storytest::AudioDoble::Sonido> r;
    for (const auto& s : sonidos)
      if (s.tiempo >= desde) r.push_back(s);
    return r;
  }
};

TEST(DialogControllerCue, ChoosesThePanelChangeFromTheSpeakerTags) {
  struct Caso {
    const char* anterior;
    const char* nuevo;
    Cue cue;
  };
  // A tag is a line's key and its side. An empty tag on one end means opening or closing.
  // Otherwise the portrait changes when the speaker or the side differs, while the line number
  // does not matter: toro9 to toro10 changes only the text.
  const Caso casos[] = {
      {"toro9_False", "", Cue::Cerrar},
      {"", "hera1_True", Cue::Abrir},
      {"toro9_False", "toro10_False", Cue::CambiarTexto},   // same speaker, same side
      {"hera8_True", "deve11_False", Cue::CambiarRetrato},  // another speaker
      {"mino2_False", "mino3_True", Cue::CambiarRetrato},   // the same speaker on the other side
      {"hera3_True", "hera12_True", Cue::CambiarTexto},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(DialogController::ElegirCue(c.anterior, c.nuevo), c.cue) << c.anterior << " -> " << c.nuevo;
}

TEST(DialogControllerSpeakers, PortraitAndVoiceFollowTheFirstFourLettersOfTheKey) {
  EXPECT_EQ(DialogController::IndiceRetrato("hera"), 0);
  EXPECT_EQ(DialogController::IndiceRetrato("grim"), 8);
  EXPECT_EQ(DialogController::IndiceRetrato("zeus"), 2) << "an unknown speaker shows the minotaur";
  EXPECT_EQ(DialogController::IndiceVoz("zeus"), -2) << "and has no voice";
  // Hera's voice depends on the whole key, not on how it begins: "hera1" gives 5, while "hera12"
  // gives 4 and "hera14" gives 1.
  const std::pair<const char*, int> hera[] = {{"hera1", 5},  {"hera3", 4},  {"hera12", 4}, {"hera16", 4},
                                              {"hera4", 1},  {"hera7", 1},  {"hera14", 1}, {"hera2", 0},
                                              {"hera19", 0}, {"hera20", 0}, {"hera8", 0}};
  for (auto [clave, voz] : hera) EXPECT_EQ(DialogController::IndiceVozHera(clave), voz) << clave;
}

TEST_F(DialogControllerTest, SameSpeakerFadesOnlyTheTextAndAnotherBringsHisPortraitAndVoiceBack) {
  Empezar(IDDialogo::Olimpo);
  Frames(1);
  EXPECT_EQ(EstadoPanel(), "AbrirPanel");
  Segundos(1.0);
  ASSERT_EQ(sonidos.size(), 1u);
  EXPECT_EQ(sonidos[0].clip, "voz.hera5") << "Hera greets Hercules with her greeting voice";

  // hera1 -> toro9: a new speaker on the other side.
  const double t0 = engine.time.time;
  // The start time is taken just before the jump, so the greeting heard earlier is left out of the
  // sounds counted below.
  dc->DialogoConcreto(11);
  Frames(1);
  EXPECT_EQ(EstadoPanel(), "QuitarRetrato");
  EXPECT_EQ(Texto(), TextoDe("hera1")) << "the old line stays until the portrait comes back";
  // The checks at 0.9 s and 1.1 s stand on either side of the moment, about 1 s in, when the old
  // portrait has gone and the new line is put in.
  Segundos(0.9);
  EXPECT_EQ(EstadoPanel(), "QuitarRetrato");
  Segundos(0.2);
  EXPECT_EQ(EstadoPanel(), "PonerRetrato");
  EXPECT_EQ(Texto(), TextoDe("toro9"));
  EXPECT_EQ(Nombre(), TextoDe("toro"));
  // The two mirrorings cancel out: -1 on the panel times -1 on the text gives 1.
  EXPECT_EQ(dc->panelDialogos->localScale().x, -1) << "a left speaker mirrors the panel";
  EXPECT_EQ(dc->textoDialogo->gameObject().localScale().x, -1) << "and its parts again, so they read as drawn";
  EXPECT_EQ(dc->retratoDialogo->sprite, assets.GetSprite("retrato_toro"));
  Segundos(0.6);
  auto voces = SonidosDesde(t0);
  ASSERT_EQ(voces.size(), 1u);
  EXPECT_EQ(voces[0].clip, "voz.toro");
  // The old portrait takes 1 s to leave and the voice waits another 0.5 s, which makes 1.5 s. The
  // tolerance is there because things happen on whole frames.
  EXPECT_NEAR(voces[0].tiempo - t0, 1.5, 0.07) << "the voice comes 0.5 s after the portrait";

  // toro9 -> yes -> toro10: the bull again on the same side.
  const double t1 = engine.time.time;
  dc->BotonSi();
  Frames(1);
  EXPECT_EQ(EstadoPanel(), "QuitarTexto");
  Segundos(1.1);
  EXPECT_EQ(EstadoPanel(), "PonerTexto");
  EXPECT_EQ(Texto(), TextoDe("toro10"));
  // By now 2.1 s have passed since the answer, well beyond the 1.5 s at which a new speaker's
  // voice would have sounded, so the silence means something.
  Segundos(1.0);
  EXPECT_TRUE(SonidosDesde(t1).empty()) << "the same speaker again speaks without a voice";
}

TEST_F(DialogControllerTest, NoToThePactGoesToTheDeveloperAndNoToTheNameGoesBackToTheInput) {
  Empezar(IDDialogo::Olimpo);
  dc->DialogoConcreto(11);
  Segundos(1.2);
  ASSERT_EQ(dc->tipoDial, TipoDialogo::SiNo);
  EXPECT_TRUE(Visible(dc->botonesSiNo));
  EXPECT_FALSE(BotonSiguienteListo()) << "a yes/no line never shows the next button";
  dc->BotonNo();
  EXPECT_EQ(dc->stringIdDialogo, "deve11");
  // A second press straight after the first, while the panel is still changing, must not move the
  // conversation again.
  dc->BotonNo();
  EXPECT_EQ(dc->stringIdDialogo, "deve11") << "the answer is taken once";
  Avanzar();
  EXPECT_EQ(dc->stringIdDialogo, "toro9") << "the question comes again";

  // Step 16 asks for the name. Jumping there spares the test the conversation in between.
  dc->DialogoConcreto(16);
  Segundos(1.2);
  ASSERT_EQ(dc->tipoDial, TipoDialogo::Input);
  EXPECT_TRUE(Visible(&dc->inputField->gameObject()));
  EXPECT_TRUE(dc->inputField->isFocused()) << "the name is typed at once";
  Escribir("Ícaro");
  ASSERT_TRUE(BotonSiguienteListo());
  Tecla(eng::Key::Return);
  EXPECT_EQ(dc->stringIdDialogo, "hera16");
  EXPECT_EQ(dc->ultimoInputIntroducido, "Ícaro");
  Segundos(1.2);
  // Refusing the name returns to the input line, and the field must still hold what was typed.
  dc->BotonNo();
  EXPECT_EQ(dc->stringIdDialogo, "toro15");
  Segundos(1.2);
  EXPECT_EQ(dc->inputField->text(), "Ícaro") << "the typed name is offered again";
}

TEST_F(DialogControllerTest, TheNameNeedsThreeCharacters) {
  Empezar(IDDialogo::SkipIntro);
  ASSERT_EQ(dc->stringIdDialogo, "deve1");
  Segundos(0.6);
  // "ñu" is two characters but three bytes in UTF-8, so a count of bytes would wrongly let it
  // through.
  Escribir("ñu");
  EXPECT_FALSE(BotonSiguienteListo()) << "two letters (one of them two bytes long) are not enough";
  Escribir(" ");
  EXPECT_TRUE(BotonSiguienteListo()) << "white space counts";
  EXPECT_TRUE(dc->animBotonNextEstaIn);
  Borrar();
  EXPECT_FALSE(BotonSiguienteListo());
  EXPECT_FALSE(dc->animBotonNextEstaIn) << "back to two characters hides the button";
  // The length goes to three, then two, then one. The last deletion happens with the button
  // already hidden and must not bring it back.
  Escribir("x");
  Borrar();
  Borrar();
  EXPECT_FALSE(dc->animBotonNextEstaIn);
  // Right never advances an input line; only the button (or Return) does.
  Tecla(eng::Key::Right);
  EXPECT_EQ(dc->stringIdDialogo, "deve1");
}

TEST_F(DialogControllerTest, HeraRenamesAsterionAndMocksANameWithMinoInIt) {
  struct Caso {
    const char* escrito;
    const char* clave;    // the line shown
    const char* aparece;  // a piece of it
  };
  // The comparison with "Asterion" ignores case and outer spaces, and a match makes the line say
  // "Calipo" instead. A name with "mino" anywhere in it, in whatever case, gets the mocking line
  // hera17. There the other letters are in lower case, as "ElMino" becoming "el-MINO" shows.
  const Caso casos[] = {
      {"  aSTERion ", "hera16", "Calipo"}, {"Pedro", "hera16", "Asterion"},    {"Minotauro", "hera17", "MINO-tauro"},
      {"ElMino", "hera17", "el-MINO"},     {"caminos", "hera17", "ca-MINO-s"},
  };
  Empezar(IDDialogo::Olimpo);
  for (const Caso& c : casos) {
    dc->DialogoConcreto(16);
    Segundos(1.2);
    // Sets the field directly, so the spaces and capitals of the case reach the controller exactly
    // as written.
    dc->inputField->SetText(c.escrito);
    dc->BotonNextDialogo();
    Segundos(1.2);
    const std::string linea = Texto();
    EXPECT_NE(linea.find(c.aparece), std::string::npos) << c.escrito << ": " << linea;
    if (std::string(c.clave) == "hera17") {
      EXPECT_EQ(linea.find("[y]"), std::string::npos);
    } else if (std::string(c.aparece) == "Calipo") {
      // The search respects case, so the typed "aSTERion" does not count as a match. Only the name
      // Hera would otherwise have used could fail this.
      EXPECT_EQ(linea.find("Asterion"), std::string::npos) << linea;
      EXPECT_NE(linea.find("aSTERion"), std::string::npos) << "[input] still shows what was typed";
    }
  }
  // Hyphens part "mino" from what stands next to it and are left off at the ends of the name. Two
  // in a row each bring their own, which gives the double hyphen.
  EXPECT_EQ(DialogController::NombreConMino("mino"), "MINO");
  EXPECT_EQ(DialogController::NombreConMino("MinoMINO"), "MINO--MINO");
}

TEST_F(DialogControllerTest, TheNameIsSavedAndNamesTheMinotaurAfterwards) {
  Empezar(IDDialogo::Olimpo);
  dc->DialogoConcreto(16);
  Segundos(1.2);
  dc->inputField->SetText("  Asterion  ");
  dc->BotonNextDialogo();
  Segundos(1.2);
  // The name is read from the save only after the yes, the answer that accepts it.
  dc->BotonSi();
  EXPECT_EQ(saves->GetName(), "Asterion") << "the trimmed name is saved on the next line";
  Segundos(1.2);
  EXPECT_EQ(Texto().find("[name]"), std::string::npos);
  EXPECT_NE(Texto().find("Asterion"), std::string::npos) << Texto();

  // "mino" lines name him by the saved name.
  dc->EmpezarDialogo(IDDialogo::TeseoPresentacion);
  // This dialogue opens with Theseus' line tese1, so one advance is needed to reach the minotaur's
  // mino1.
  Avanzar();
  Segundos(1.2);
  EXPECT_EQ(dc->stringIdDialogo, "mino1");
  EXPECT_EQ(Nombre(), "Asterion");
}

TEST_F(DialogControllerTest, WithoutASavedNameTheMinotaurIsCalledByHisKind) {
  Empezar(IDDialogo::SalaLaser, eng::SystemLanguage::Spanish);
  // A short wait is enough here, because the first line of a dialogue has no older text to fade
  // out.
  Segundos(0.2);
  EXPECT_EQ(Nombre(), "Minotauro");
  EXPECT_EQ(Texto(), TextoDe("mino2"));
}

TEST_F(DialogControllerTest, NameAndInputAreBothReplacedInOneLine) {
  Construir();
  Frames(2);
  // Replaces the table's text for one key with a line holding both markers, [name] twice. The
  // saved name and the typed one differ, so mixing them up would show in the result.
  tm->languageManager->textDB["hera19"] = "[name], [input] and [name] again";
  saves->SetName("Asterion");
  dc->EmpezarDialogo(IDDialogo::Olimpo);
  dc->ultimoInputIntroducido = "Toro";
  dc->DialogoConcreto(19);
  Segundos(1.2);
  EXPECT_EQ(Texto(), "Asterion, Toro and Asterion again");
}

TEST_F(DialogControllerTest, HadesCountsTheRevivesUpToSixteen) {
  const std::pair<int, const char*> casos[] = {
      {0, "hade0"}, {1, "hade1"}, {3, "hade3"}, {16, "hade16"}, {20, "hade16"}};
  Construir();
  Frames(2);
  for (auto [veces, clave] : casos) {
    // The count must be set before the dialogue starts, since it chooses the line. Anything above
    // sixteen, such as 20, stays at "hade16".
    dc->indexDialogoHades = veces;
    dc->EmpezarDialogo(IDDialogo::Revivir);
    Frames(1);
    EXPECT_EQ(dc->stringIdDialogo, clave) << veces;
    Segundos(0.2);
    // Before a name is saved, [name] calls him by his kind.
    EXPECT_EQ(Texto(), game::TextoUtf8::ReemplazarTodo(TextoDe(clave), "[name]", "Minotaur"));
    Avanzar();
    EXPECT_EQ(dc->dialogoActual, IDDialogo::Revivir) << "play resumes a second after the last line";
    // Passes the one-second delay, so the next round starts with no dialogue running.
    Segundos(1.1);
    EXPECT_EQ(dc->dialogoActual, IDDialogo::None) << veces;
    EXPECT_EQ(tm->pantallaDeJuego, PantallaDeJuego::Juego);
    EXPECT_FALSE(Visible(dc->canvasDialogos));
  }
}

TEST_F(DialogControllerTest, InGameDialoguesBlockPlayUntilTheLastLineAndRightWaitsForTheButton) {
  Empezar(IDDialogo::TeseoPresentacion);
  EXPECT_EQ(tm->pantallaDeJuego, PantallaDeJuego::Cinematica);
  EXPECT_TRUE(tm->inputManager->controlesInactivosPorDialogo);
  EXPECT_EQ(dc->stringIdDialogo, "tese1");
  Tecla(eng::Key::Right);
  EXPECT_EQ(dc->stringIdDialogo, "tese1") << "right does nothing before the next button shows (1 s)";
  Segundos(1.0);
  // The button is showing by now, so Space is refused for being the wrong key and not for coming
  // too early. The Right that follows proves that an advance was possible.
  Tecla(eng::Key::Space);
  EXPECT_EQ(dc->stringIdDialogo, "tese1") << "on a keyboard only right advances";
  Tecla(eng::Key::Right);
  EXPECT_EQ(dc->stringIdDialogo, "mino1");
  Avanzar();
  Segundos(1.1);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::None);
  EXPECT_EQ(tm->pantallaDeJuego, PantallaDeJuego::Juego);
  EXPECT_FALSE(tm->inputManager->controlesInactivosPorDialogo);
  Tecla(eng::Key::Right);
  // Three seconds is longer than the delays used when a dialogue ends, so a late effect of the
  // extra press would have appeared.
  Segundos(3);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::None) << "extra presses after the end are harmless";
}

TEST_F(DialogControllerTest, EveryAdvanceCancelsTheStepsDelayedCalls) {
  Empezar(IDDialogo::Olimpo);
  dc->DialogoConcreto(4);  // the bull's turn: hera4 after 20 s
  Segundos(5);
  dc->DialogoConcreto(9);
  EXPECT_EQ(dc->stringIdDialogo, "hera8");
  // Five seconds of the 20 had already gone by, so a surviving call would fire 15 s into this
  // wait.
  Segundos(20);
  EXPECT_EQ(dc->stringIdDialogo, "hera8") << "the 20 s call of step 4 never fires on a later step";
  // The index points one past the step shown, so 10 after step 9 means that nothing has advanced
  // since.
  EXPECT_EQ(dc->indexDialogo, 10);
}

TEST_F(DialogControllerTest, KStartsTheReviveLineButNeverCutsTheIntroOrANameShort) {
  Empezar(IDDialogo::Olimpo);
  Tecla(eng::Key::K);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::Olimpo) << "the intro's conversation goes on";
  dc->EmpezarDialogo(IDDialogo::Grimorio);
  Segundos(0.5);
  Tecla(eng::Key::K);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::Revivir) << "an in-game one gives way";
  // Clears the revive line, so the second half begins with no dialogue running.
  dc->FinalizarCualquierDialogo();
  dc->EmpezarDialogo(IDDialogo::Grimorio);
  // The same dialogue gave way to K a moment ago. The field is opened and focused by hand here, so
  // the focus is the only thing that can hold K back.
  dc->inputField->gameObject().SetActive(true);
  dc->inputField->ActivateInputField();
  Frames(1);
  Tecla(eng::Key::K);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::Grimorio) << "not while a name is being typed";
}

TEST_F(DialogControllerTest, TheSkipIntroCannotBeInterruptedAndHandsOverAfterTheFade) {
  Construir();
  Frames(2);
  // Saved before the dialogue starts, because the field is filled from the save when the input
  // line opens.
  saves->SetName("Pasífae");
  dc->EmpezarDialogo(IDDialogo::SkipIntro);
  Segundos(0.5);
  EXPECT_EQ(dc->inputField->text(), "Pasífae") << "the saved name is offered";
  dc->EmpezarDialogo(IDDialogo::Grimorio);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::SkipIntro) << "nothing interrupts the skip";
  dc->BotonNextDialogo();
  EXPECT_EQ(dc->stringIdDialogo, "deve2");
  Segundos(1.2);
  EXPECT_NE(Texto().find("Pasífae"), std::string::npos);
  Tecla(eng::Key::Right);
  Tecla(eng::Key::Right);
  EXPECT_TRUE(tm->fadeController->overlayVisible()) << "the screen is being covered";
  // The waits of 2.8 s and 0.3 s stand on either side of the end, about 3 s after the fade begins.
  // The 2.1 s below does the same for the two-second pause before Theseus.
  Segundos(2.8);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::SkipIntro);
  Segundos(0.3);
  // The intro is over: Theseus' introduction follows two seconds later.
  EXPECT_EQ(dc->dialogoActual, IDDialogo::None);
  Segundos(2.1);
  EXPECT_EQ(dc->dialogoActual, IDDialogo::TeseoPresentacion);
  EXPECT_EQ(tm->pantallaDeJuego, PantallaDeJuego::Cinematica);
}

// Every line of every script, in both languages, through the real panel: no key is
// missing and no marker is left unreplaced.
class DialogControllerIdiomas : public DialogControllerTest,
                                public ::testing::WithParamInterface<eng::SystemLanguage> {};

TEST_P(DialogControllerIdiomas, EveryScriptedLineExists) {
  // Listens from before the scene is built, so a missing key reported at any later point is
  // caught.
  eng::LogCapture log;
  Construir(GetParam());
  Frames(2);
  saves->SetName("Dédalo");
  std::vector<std::string> vistas;
  // Plays the given number of lines in order. Each is recorded once its text has had time to
  // change, and the key is stored with it so that a failure names the line.
  auto recorrer = [&](IDDialogo id, int pasos) {
    dc->EmpezarDialogo(id);
    for (int i = 0; i < pasos; ++i) {
      Segundos(1.1);
      vistas.push_back(dc->stringIdDialogo + ": " + Texto());
      dc->NextDialogo();
    }
  };
  // Every step starts from a fresh conversation, so none depends on the one before. Step 4 is not
  // listed: its line comes only after 20 s, far longer than the wait here.
  for (int paso : {0, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
    dc->EmpezarDialogo(IDDialogo::Olimpo);
    dc->DialogoConcreto(paso);
    Segundos(1.1);
    vistas.push_back(dc->stringIdDialogo + ": " + Texto());
  }
  recorrer(IDDialogo::TeseoPresentacion, 2);
  recorrer(IDDialogo::SalaLaser, 2);
  recorrer(IDDialogo::Pseudologo, 1);
  recorrer(IDDialogo::Grimorio, 1);
  for (int n = 0; n <= 16; ++n) {
    dc->indexDialogoHades = n;
    recorrer(IDDialogo::Revivir, 1);
  }
  EXPECT_FALSE(log.Contains("no contiene")) << "a key is missing";
  for (const std::string& v : vistas) {
    EXPECT_EQ(v.find("[name]"), std::string::npos) << v;
    EXPECT_EQ(v.find("[input]"), std::string::npos) << v;
    // Each entry is the key, a colon, a space and the text. "hade16: " already takes 8 bytes, so
    // more than 16 in all means at least 9 bytes of real text.
    EXPECT_GT(v.size(), 16u) << "a line with no text: " << v;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogControllerIdiomas,
                         ::testing::Values(eng::SystemLanguage::English, eng::SystemLanguage::Spanish));

}  // namespace
