// The new-item panel: play freezes while it shows, it cannot be dismissed in its first
// second, an unknown item shows the first of the catalogue, and play resumes 0.5 s after
// the dismissal.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/ui/PopUpNuevoObjeto.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

using game::ListaObjetosObtenibles;
using game::PantallaDeJuego;

struct Objeto : GameSceneFixture {
  game::PopUpNuevoObjeto& pop() { return *tm().popUpNuevoObjeto.get(); }
};

// The waits bracket both limits. The key at 0.5 s falls inside the first second and the one at
// about 1.1 s outside it. After the accepted key, play is still frozen at 0.4 s and runs again at
// about 0.55 s.
TEST(PopUpNuevoObjeto, TheThreadFreezesPlayUntilAKeyAfterTheFirstSecond) {
  Objeto w;
  w.Load(game::SalaActual::Sala_2);
  w.pop().MostrarObjeto(true, ListaObjetosObtenibles::Hilo);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::PopUpObjeto);
  // The expected texts are cut from the localised string by the panel's own Partir, so a changed
  // translation does not break the test. The check that the second piece is not empty catches a
  // string without its separator.
  const auto piezas = game::PopUpNuevoObjeto::Partir(w.Texto("Obj_Hilo"));
  EXPECT_EQ(w.pop().cabeceraObjeto->text, piezas[0]);
  EXPECT_EQ(w.pop().descripcionObjeto->text, piezas[1]);
  EXPECT_FALSE(piezas[1].empty());
  w.Seconds(0.5);
  w.Tap(eng::Key::Space);  // too early: nothing
  EXPECT_TRUE(w.pop().panelAbierto);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::PopUpObjeto);
  w.Seconds(0.6);
  w.Tap(eng::Key::Return);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::PopUpObjeto);  // the panel slides out first
  w.Seconds(0.4);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::PopUpObjeto);
  w.Seconds(0.15);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  EXPECT_FALSE(w.pop().panelAbierto);
}

TEST(PopUpNuevoObjeto, NothingToShowAndShowingTwiceChangeNothing) {
  Objeto w;
  w.Load(game::SalaActual::Sala_2);
  w.pop().MostrarObjeto(true, ListaObjetosObtenibles::Nulo);
  EXPECT_FALSE(w.pop().panelAbierto);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  w.pop().MostrarObjeto(true, ListaObjetosObtenibles::Hilo);
  // 0.8 s and 0.3 s add up to 1.1 s from the first call. Had the second call restarted the guard,
  // only 0.3 s would count and the panel could not be closed yet.
  w.Seconds(0.8);
  w.pop().MostrarObjeto(true, ListaObjetosObtenibles::Hilo);  // no new second of grace
  w.Seconds(0.3);
  EXPECT_TRUE(w.pop().panelDisponibleParaCerrar);
}

// Partir cuts at "///" and gives at least two pieces, adding an empty one for "Solo", so a caller
// can read index 1 without a check.
TEST(PopUpNuevoObjeto, SplitsAtEveryMarkAndFindsTheFirstEntryForAMissingItem) {
  EXPECT_EQ(game::PopUpNuevoObjeto::Partir("A///B"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(game::PopUpNuevoObjeto::Partir("A///B///C"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(game::PopUpNuevoObjeto::Partir("Solo"), (std::vector<std::string>{"Solo", ""}));
  game::PopUpNuevoObjeto p;
  // An empty catalogue is the case with no first entry to fall back on, so a caller can get
  // nullptr here.
  EXPECT_EQ(p.BuscarObjeto(ListaObjetosObtenibles::Hilo), nullptr);
  p.scriptablesObjetos.push_back({ListaObjetosObtenibles::Nulo, nullptr, "primero"});
  p.scriptablesObjetos.push_back({ListaObjetosObtenibles::Hilo, nullptr, "hilo"});
  EXPECT_EQ(p.BuscarObjeto(ListaObjetosObtenibles::Hilo)->idTextoObjeto, "hilo");
  // No entry has the value 7, so the search falls back to the first one.
  EXPECT_EQ(p.BuscarObjeto(static_cast<ListaObjetosObtenibles>(7))->idTextoObjeto, "primero");
}

TEST(PopUpNuevoObjeto, TheBackButtonDismissesItOnItsScreen) {
  Objeto w;
  w.Load(game::SalaActual::Sala_2);
  w.pop().MostrarObjeto(true, ListaObjetosObtenibles::Hilo);
  w.Seconds(1.1);
  w.menu().BotonBackInGame();
  // The dismissal clears the flag at once, before the panel has gone and play has resumed.
  EXPECT_FALSE(w.pop().panelDisponibleParaCerrar);
  w.Seconds(0.6);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
}

}  // namespace
