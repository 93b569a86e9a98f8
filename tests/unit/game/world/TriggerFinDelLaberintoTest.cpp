// The way out of the labyrinth: the run's record is kept and the menu comes back.
#include <gtest/gtest.h>

#include "game/world/CrearInfoNiveles.h"
#include "game/world/TriggerFinDelLaberinto.h"
#include "tests/helpers/WorldTestScene.h"

using game::SalaActual;
using worldtest::Entrar;
using worldtest::Escena;

TEST(TriggerFinDelLaberinto, TheWayOutKeepsTheRecordAndReturnsToTheMenu) {
  Escena s;
  s.hilo->hiloRecorrido = 321;
  Entrar(s, SalaActual::Pasillo_10_11);
  s.tm->pantallaDeJuego = game::PantallaDeJuego::Juego;
  s.Pisar({63, 0, 0});
  EXPECT_EQ(s.store.GetInt("record"), 321);
  EXPECT_EQ(s.tm->tempoPausado, -8);
  EXPECT_EQ(s.tm->pantallaDeJuego, game::PantallaDeJuego::Juego);  // the hold before the menu
  s.Pisar({62, 0, 0});
  s.Pisar({63, 0, 0});  // once only
  s.driver.RunSeconds(2.1);
  EXPECT_EQ(s.tm->pantallaDeJuego, game::PantallaDeJuego::MenuInicial);
}
