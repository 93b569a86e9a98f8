// The status banner: the goal of each situation before the thread is held, the count in
// metres after, and the two thread texts looked up once.
#include <gtest/gtest.h>

#include "game/story/LanguageManager.h"
#include "game/thread/DisplayBannerSuperior.h"
#include "tests/helpers/ThreadTestScene.h"

namespace {

using game::IntroScene;
using game::SalaActual;
using threadtest::EscenaHilo;

const char* kHoja =
    "ID\tEnglish\tSpanish|\n"
    "Display_LiberateDeLaJaula\tBreak free\tLibérate|\n"
    "Display_NoEnfadesAHera\tDon't anger Hera\tNo enfades a Hera|\n"
    "Display_ColocateJuntoAHera\tStand by Hera\tJunto a Hera|\n"
    "Display_PactaConHera\tPact with Hera\tPacta con Hera|\n"
    "Display_DerrotaATeseo\tDefeat Theseus\tDerrota a Teseo|\n"
    "Display_Sobrevive\tSurvive\tSobrevive|\n"
    "Display_SigueElHilo\tFollow the thread\tSigue el hilo|\n"
    "Display_HiloRecorrido\tThread\tHilo|\n";

TEST(DisplayBannerSuperior, ShowsTheGoalUntilTheThreadIsHeldThenTheMetres) {
  EscenaHilo s;
  game::LanguageManager* lang = nullptr;
  {
    eng::ConstructionScope scope(s.e);
    lang = s.e.CreateObject("LanguageManager")->AddComponent<game::LanguageManager>();
    lang->languageSheetCSV = kHoja;
  }
  s.driver.RunFrames(1);
  lang->idioma = game::LanguageManager::Idioma::English;
  lang->textDB.clear();
  lang->CargarHoja(kHoja);
  game::DisplayBannerSuperior& b = *s.banner;
  b.textosDisplay.clear();

  // The intro's steps; any other step leaves the text as it was.
  struct Paso {
    IntroScene escena;
    const char* texto;
  };
  for (const Paso& p :
       {Paso{IntroScene::Puente, "Break free"}, Paso{IntroScene::Charla, "Don't anger Hera"},
        Paso{IntroScene::Ninguno, "Don't anger Hera"}, Paso{IntroScene::ColocateDerecha, "Stand by Hera"},
        Paso{IntroScene::PactoConHera, "Pact with Hera"}}) {
    b.SeleccionarTextoEnOlimpo(p.escena);
    EXPECT_EQ(b.Texto(), p.texto) << game::Nombre(p.escena);
  }
  // Rooms before the thread: Olympus and no area leave it, Theseus' arena and the rest.
  s.mapa->salaActual = SalaActual::Olimpo;
  b.SeleccionarTextoSegunSala();
  EXPECT_EQ(b.Texto(), "Pact with Hera");
  s.Entrar(SalaActual::Sala_0);
  EXPECT_EQ(b.Texto(), "Defeat Theseus");
  b.ActualizarHiloRecorrido(5);
  EXPECT_EQ(b.Texto(), "Defeat Theseus") << "no count before the thread is held";
  s.Entrar(SalaActual::Sala_2);  // a room that lays its thread at entry
  EXPECT_TRUE(b.hiloConseguido);
  // The count: "Follow the thread" at 0 or less, the metres above.
  struct Cuenta {
    int n;
    const char* texto;
  };
  for (const Cuenta& c : {Cuenta{0, "Follow the thread"}, Cuenta{-3, "Follow the thread"}, Cuenta{1, "Thread: 1m"},
                          Cuenta{12, "Thread: 12m"}, Cuenta{1234, "Thread: 1234m"}}) {
    b.ActualizarHiloRecorrido(c.n);
    EXPECT_EQ(b.Texto(), c.texto);
  }
  // A room change shows the thread's own count.
  s.hilo->hiloRecorrido = 7;
  s.Entrar(SalaActual::Pasillo_1_2);
  EXPECT_EQ(b.Texto(), "Thread: 7m");
  // Another language later: the goals follow it, the two thread texts keep their first
  // look-up until the next start.
  lang->idioma = game::LanguageManager::Idioma::Spanish;
  lang->textDB.clear();
  lang->CargarHoja(kHoja);
  b.ActualizarHiloRecorrido(12);
  EXPECT_EQ(b.Texto(), "Thread: 12m");
  b.SeleccionarTextoEnOlimpo(IntroScene::Puente);
  EXPECT_EQ(b.Texto(), "Libérate");
}

}  // namespace
