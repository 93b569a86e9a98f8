// The corridor's grimoire: entering the corridor reaches the checkpoint, and an unlocked
// grimoire still rewrites the last one used.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Grimorio.h"
#include "tests/helpers/WorldTestScene.h"

using game::SalaActual;
using worldtest::En;
using worldtest::Entrar;
using worldtest::Escena;
using worldtest::Veces;

// The thread is set before entering because the store must hold 12 before the book is touched:
// arriving is what saves the checkpoint. The flag stays false although 3 has just joined the saved
// list, so it tells whether the grimoire was there before this visit.
TEST(Grimorio, EnteringTheCorridorReachesTheCheckpoint) {
  Escena s;
  s.hilo->hiloRecorrido = 12;
  Entrar(s, SalaActual::Pasillo_1_2);
  auto* g = En<game::Grimorio>(s);
  EXPECT_EQ(g->indexGrimorio, 3);
  EXPECT_FALSE(g->grimorioYaDesbloqueado);
  EXPECT_EQ(s.store.GetString("GrimoriosDesbloqueados"), "-1_3_");
  EXPECT_EQ(s.store.GetInt("UltimoGrimorioUsado"), 3);
  EXPECT_EQ(s.store.GetInt("HiloUltimoGrimorioUsado"), 12);
  EXPECT_TRUE(g->GetComponent<eng::Collider>()->enabled());

  auto* libro = g->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(libro->sprite, s.assets.GetSprite("grimorio_cerrado"));
  s.Pisar({22, 0, 0});  // touching the book plays its dialogue once and opens it
  EXPECT_EQ(Veces(s.d, "dialogo Grimorio"), 1);
  EXPECT_EQ(libro->sprite, s.assets.GetSprite("grimorio_abierto"));
  // Without this check, a missing asset would pass the comparison above, since null equals null.
  EXPECT_NE(libro->sprite, nullptr);
  EXPECT_FALSE(g->GetComponent<eng::Collider>()->enabled());
  // Steps off and back on, so the book gets a second chance to react and the count must stay at 1.
  s.Pisar({23, 0, 0});
  s.Pisar({22, 0, 0});
  EXPECT_EQ(Veces(s.d, "dialogo Grimorio"), 1);
}

TEST(Grimorio, AnUnlockedGrimoireStillRewritesTheLastOneUsed) {
  Escena s;
  // Here 3 is already in the list while 9 is the last used. The saved thread must drop from 40 to
  // 25, so the latest visit wins and not the highest value, and the list must not gain a second
  // "3_".
  s.store.SetString("GrimoriosDesbloqueados", "-1_3_9_");
  s.store.SetInt("UltimoGrimorioUsado", 9);
  s.store.SetInt("HiloUltimoGrimorioUsado", 40);
  s.hilo->hiloRecorrido = 25;
  Entrar(s, SalaActual::Pasillo_1_2);
  auto* g = En<game::Grimorio>(s);
  EXPECT_TRUE(g->grimorioYaDesbloqueado);
  EXPECT_FALSE(g->GetComponent<eng::Collider>()->enabled());  // open from the start
  EXPECT_EQ(g->GetComponent<eng::SpriteRenderer>()->sprite, s.assets.GetSprite("grimorio_abierto"));
  EXPECT_EQ(s.store.GetInt("UltimoGrimorioUsado"), 3);
  EXPECT_EQ(s.store.GetInt("HiloUltimoGrimorioUsado"), 25);
  EXPECT_EQ(s.store.GetString("GrimoriosDesbloqueados"), "-1_3_9_");
  s.Pisar({22, 0, 0});
  EXPECT_EQ(Veces(s.d, "dialogo Grimorio"), 0);
}
