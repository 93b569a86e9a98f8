// Pseudologos on a real room: brought in by the spawner's summoning, his route plan on
// every beat 0, one step per beat that carries a rune in his active stanzas, closed
// fences in his way, and his touch.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/SpriteRenderer.h"
#include "game/bosses/IAPseudologo.h"
#include "tests/helpers/EnemyTestScene.h"

namespace {

using enemytest::Escena;
using enemytest::Sala;
using eng::Vec3;
using game::IAPseudologo;
using game::TipoSonido;

// A walled hall of 13 × 11 tiles (x 0..12, y 0..10) centred on (6, 5) with the
// player's spawn at (2, 2); `marcas` adds walls ('#') or closed exit doors ('D').
std::string Salon(const std::map<std::pair<int, int>, char>& marcas = {}) {
  std::vector<std::string> plano;
  for (int y = 10; y >= 0; --y) {
    std::string fila;
    for (int x = 0; x <= 12; ++x) {
      char c = (x == 0 || x == 12 || y == 0 || y == 10) ? '#' : '.';
      if (x == 2 && y == 2) c = 'S';
      if (auto it = marcas.find({x, y}); it != marcas.end()) c = it->second;
      fila += c;
    }
    plano.push_back(fila);
  }
  return Sala("Sala_1", "origen: 0 10\ncentroSala: 6 5\nestrofasParaRespawn: 0\n", plano);
}

// Summoned as a flagged run summons him, and put on `tile` once on the board.
IAPseudologo* Invocar(Escena& s, Vec3 tile) {
  s.spawner->SpawnearPseudologo();
  IAPseudologo* p = nullptr;
  for (int i = 0; i < 40 && !(p && p->yaSpawneadoFisicamente); ++i) {
    s.Beat();
    p = s.Primera<IAPseudologo>(s.tm->listaEnemigos);
  }
  EXPECT_TRUE(p && p->yaSpawneadoFisicamente) << "the summoning brings him onto the board";
  if (!p) return nullptr;
  // To the end of the stanza he came in, then on `tile` as if he had just entered.
  s.BeatHasta(15);
  p->ReiniciarVariables();
  p->gameObject().SetPosition(tile);
  p->pos = tile;
  return p;
}

TEST(IAPseudologo, WalksHisPlannedRouteOneStepPerRuneBeatInHisActiveStanzasOnly) {
  Escena s({Salon()});
  s.Pisar({2, 2, 0});
  // Six beats of the stanza carry runes, of any family.
  s.Pista({{1, TipoSonido::Fire},
           {3, TipoSonido::Teseo},
           {5, TipoSonido::Laser},
           {7, TipoSonido::Fire},
           {9, TipoSonido::Slime},
           {11, TipoSonido::Arana}});
  IAPseudologo* p = Invocar(s, {10, 8, 0});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->idEnemigo, "Pseudologo");
  s.BeatHasta(0);
  ASSERT_EQ(p->estrofaActual, 1);
  EXPECT_EQ(p->ruta.size(), 14u) << "eight across and six down to the player, his own tile dropped";
  const Vec3 antes = p->pos;
  s.BeatHasta(15);
  EXPECT_EQ(p->ruta.size(), 8u) << "six steps, one per rune beat";
  EXPECT_EQ(std::abs(p->pos.x - antes.x) + std::abs(p->pos.y - antes.y), 6.0f);
  EXPECT_FALSE(s.Muerto());
  // Stanza 2 is not one of his (every second stanza walks): he plans but stands.
  s.BeatHasta(0);
  EXPECT_EQ(p->estrofaActual, 2);
  EXPECT_EQ(p->ruta.size(), 8u) << "planned again from where he stands";
  const Vec3 quieto = p->pos;
  s.BeatHasta(15);
  EXPECT_TRUE(p->pos.ExactlyEqual(quieto));
  // Stanzas 3 and 5 walk the rest of the way (six steps, then two), onto the player's
  // tile, which kills him.
  for (int i = 0; i < 16 * 3 && !s.Muerto(); ++i) s.Beat();
  EXPECT_TRUE(s.Muerto()) << "his touch kills";
  EXPECT_EQ(s.player->idAsesino, "Pseudologo");
}

TEST(IAPseudologo, ClosedFencesBlockHimAndAPlayerWalledOffIsNotReached) {
  // The player shut in the corner (1..3, 1..3) behind walls and a closed door.
  std::map<std::pair<int, int>, char> m;
  for (int i = 1; i <= 4; ++i) {
    m[{4, i}] = '#';
    m[{i, 4}] = '#';
  }
  m[{4, 2}] = 'D';
  Escena s({Salon(m)});
  s.Pisar({2, 2, 0});
  s.Pista({{1, TipoSonido::Fire}, {5, TipoSonido::Fire}, {9, TipoSonido::Fire}});
  IAPseudologo* p = Invocar(s, {9, 7, 0});
  ASSERT_NE(p, nullptr);
  s.BeatHasta(0);
  EXPECT_TRUE(p->ruta.empty()) << "no way through the closed door";
  s.BeatHasta(15);
  EXPECT_TRUE(p->pos.ExactlyEqual(Vec3(9, 7, 0))) << "he stands still the whole stanza";
}

TEST(IAPseudologo, OnThePlayersTileAtBeatZeroHisRouteIsEmpty) {
  Escena s({Salon()});
  s.Pisar({2, 2, 0});
  s.player->tiempoEscudo = 1000;  // shielded: the test looks at the route alone
  IAPseudologo* p = Invocar(s, {2, 2, 0});
  ASSERT_NE(p, nullptr);
  s.BeatHasta(0);
  EXPECT_TRUE(p->ruta.empty());
}

TEST(IAPseudologo, IdleFramesFollowTheBeat) {
  Escena s({Salon()});
  s.Pisar({2, 2, 0});
  IAPseudologo* p = Invocar(s, {9, 7, 0});
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->sprites.size(), 2u);
  ASSERT_NE(p->sprites[0], p->sprites[1]);
  s.BeatHasta(7);
  EXPECT_EQ(p->spr->sprite, p->sprites[1]);
  s.BeatHasta(11);
  EXPECT_EQ(p->spr->sprite, p->sprites[0]);
  s.BeatHasta(15);
  EXPECT_EQ(p->spr->sprite, p->sprites[1]);
}

}  // namespace
