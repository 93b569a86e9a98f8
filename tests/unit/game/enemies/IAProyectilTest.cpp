// Bullets, beam segments and bats on a real room: how they travel, meet walls and the
// player, and keep to their own tiles.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/IABala.h"
#include "game/enemies/IABat.h"
#include "game/enemies/IALaser.h"
#include "tests/helpers/EnemyTestScene.h"

namespace {

using enemytest::Escena;
using enemytest::Sala;
using eng::Vec3;
using game::TipoSonido;

// A corridor y = 1 from x = 1 (the spawn) to x = 9, walled at x = 0 and x = 10.
std::string Pasillo() { return Sala("Sala_1", "origen: 0 2", {"###########", "#S........#", "###########"}); }

TEST(IABala, FliesOneTileOnEachBeatOfItsFamilyTheWayItsPointTurns) {
  struct Caso {
    float giro;
    Vec3 paso;
  };
  // In an open hall, every way.
  for (Caso c : {Caso{180, {1, 0, 0}}, Caso{0, {-1, 0, 0}}, Caso{90, {0, -1, 0}}, Caso{270, {0, 1, 0}}}) {
    // The rows run from y = 9 down to 1, with free columns 1 to 7. Two steps from (4, 4) stay
    // clear of the walls and of the player at (1, 2), so just the turn decides where the bullet
    // ends.
    Escena s({Sala("Sala_1", "origen: 0 9",
                   {"#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
                    "#S......#", "#########"})});
    // The rune of the other family on 4 is a decoy: the bullet must sit still on it and move on 2
    // and 9 alone.
    s.Pista({{2, TipoSonido::Fire}, {9, TipoSonido::Fire}, {4, TipoSonido::Fatuo}});
    // The count is set before firing, so the first beat of the loop is 1 and the loop's number
    // matches the track's.
    s.tm->contTempo = 0;
    auto* bala = s.Disparar<game::IABala>(TipoSonido::Fire, {4, 4, 0}, c.giro, 0, "Bruja");
    Vec3 esperada(4, 4, 0);
    for (int beat = 1; beat <= 12; ++beat) {
      s.Beat();
      if (beat == 2 || beat == 9) esperada += c.paso;
      EXPECT_TRUE(bala->gameObject().position().ExactlyEqual(esperada))
          << "turned " << c.giro << ", beat " << beat << ": only the fire beats move it";
    }
    // The bullet keeps its tile in `pos` beside the object's position, and the two must agree
    // after it has moved.
    EXPECT_EQ(bala->pos, esperada);
  }
}

TEST(IABala, AWallTakesItAndThePlayerOnTheLastTileIsHitWhenItArrives) {
  Escena s({Pasillo()});
  s.Pista({{1, TipoSonido::Fire}, {2, TipoSonido::Fire}});
  s.tm->contTempo = 0;
  // The player waits on the last free tile, so the rune on 1 brings the bullet from x = 8 to him
  // and the one on 2 takes it into the wall at x = 10. Hitting him does not use the bullet up.
  s.Pisar({9, 1, 0});
  auto* bala = s.Disparar<game::IABala>(TipoSonido::Fire, {8, 1, 0}, 180, 0, "Bruja");
  EXPECT_FALSE(s.Muerto());
  s.Beat();  // onto (9, 1): the player
  EXPECT_EQ(s.player->idAsesino, "Bruja");
  s.tm->pantallaDeJuego = game::PantallaDeJuego::Juego;  // play on past the game-over
  s.Beat();                                              // into the wall
  EXPECT_FALSE(bala->gameObject().activeSelf());
  EXPECT_FALSE(bala->activada);
  EXPECT_EQ(s.spawner->balasInactivas.size(), 1u);

  // Fired straight into a wall, or out of the room's floor, it is gone at once.
  auto* contraPared = s.Disparar<game::IABala>(TipoSonido::Fire, {10, 1, 0}, 180, 0, "Bruja");
  // No beat runs between the shot and this check, so the tile is tested as the bullet is placed
  // and not first when it moves.
  EXPECT_FALSE(contraPared->gameObject().activeSelf());
  // The corridor has rows 0 to 2, so y = 5 lies outside the drawn plan.
  auto* fuera = s.Disparar<game::IABala>(TipoSonido::Fire, {5, 5, 0}, 180, 0, "Bruja");
  EXPECT_FALSE(fuera->gameObject().activeSelf());
}

TEST(IABala, AStepOntoAStandingBulletIsAHitAndAPooledOneHurtsNoOne) {
  Escena s({Pasillo()});
  s.Pista({{1, TipoSonido::Fire}});
  s.tm->contTempo = 3;
  auto* bala = s.Disparar<game::IABala>(TipoSonido::Fire, {5, 1, 0}, 180, 3, "Arana");
  s.Beat();  // beat 4: not its rune, it stays
  s.Pisar({4, 1, 0});
  EXPECT_FALSE(s.Muerto());
  // The bullet stands still here, so the player's own step has to find it; the beat is not needed
  // for a hit.
  s.Pisar({5, 1, 0});
  EXPECT_EQ(s.player->idAsesino, "Arana");

  s.player->idAsesino.clear();
  // The bullet is taken off the board but its object still exists, and the player leaves the tile
  // and comes back so that entering it counts as a new step.
  bala->DestruirBala();
  s.Pisar({4, 1, 0});
  s.Pisar({5, 1, 0});
  EXPECT_FALSE(s.Muerto());
}

// A segment lives by the beats since it was fired: one later it still burns, two later it is
// harmless, three later it shows the fading picture and four later it is off the board. Firing on
// 14 makes that age run over the end of the stanza, 15, 0, 1, 2, where a plain subtraction would
// turn negative.
TEST(IALaser, FiredOnBeat14ItIsHarmlessOn0FadesOn1AndIsGoneOn2) {
  Escena s({Pasillo()});
  s.tm->contTempo = 14;
  auto* laser = s.Disparar<game::IALaser>(TipoSonido::Laser, {5, 1, 0}, 180, 14, "Laser");
  ASSERT_NE(laser, nullptr);
  EXPECT_EQ(laser->spr->sprite, laser->sprites[0]);
  struct Paso {
    int beat;
    bool intocable, activo;
    size_t picture;
  };
  for (Paso p : {Paso{15, false, true, 0}, Paso{0, true, true, 0}, Paso{1, true, true, 2}, Paso{2, false, false, 2}}) {
    s.Beat();
    ASSERT_EQ(s.tm->contTempo, p.beat);
    EXPECT_EQ(laser->gameObject().activeSelf(), p.activo) << "beat " << p.beat;
    // Once the segment is off the board its harmless flag and picture no longer matter, so they
    // are not compared.
    if (!p.activo) continue;
    EXPECT_EQ(laser->intocable, p.intocable) << "beat " << p.beat;
    EXPECT_EQ(laser->spr->sprite, laser->sprites[p.picture]) << "beat " << p.beat;
  }
  // A beam that is harmless leaves the player alone; a fresh one burns.
  s.tm->contTempo = 0;
  // Fired on 0, this one is two beats old on beat 2, the age at which stepping in must do nothing.
  s.Disparar<game::IALaser>(TipoSonido::Laser, {5, 1, 0}, 180, 0, "Laser");
  s.Beat();
  s.Beat();  // beat 2: harmless
  s.Pisar({5, 1, 0});
  EXPECT_FALSE(s.Muerto());
  // He steps aside first, so the next beam is fired onto a tile where he already stands and must
  // hit without a step or a beat.
  s.Pisar({4, 1, 0});
  s.tm->contTempo = 7;
  s.Disparar<game::IALaser>(TipoSonido::Laser, {4, 1, 0}, 180, 7, "Laser");
  EXPECT_EQ(s.player->idAsesino, "Laser") << "a beam fired onto the player burns him at once";
}

// A hall of 7 × 7 free tiles around (4, 4).
std::string Salon() {
  return Sala("Sala_1", "origen: 0 8",
              {"#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#S......#",
               "#########"});
}

// Moving follows the family's runes while the wings follow fixed beats, so the two are checked
// apart: beats 1, 6 and 12 move it, 3 and 11 show the first picture, 7 and 15 the second. Three
// moves from (4, 4) reach column or row 1 or 7 at the furthest, so no wall can hold it back.
TEST(IABat, FluttersOnEveryBeatOfItsFamilyAndFlapsOnTheQuarterBeats) {
  Escena s({Salon()});
  s.Pista({{1, TipoSonido::Vampiro}, {6, TipoSonido::Vampiro}, {12, TipoSonido::Vampiro}});
  s.tm->contTempo = 0;
  auto* bat = s.Disparar<game::IABat>(TipoSonido::Vampiro, {4, 4, 0}, 90, 0, "Vampiro");
  EXPECT_EQ(bat->gameObject().rotation(), 0) << "a bat flies upright";
  const eng::Sprite* alas[] = {bat->sprites[0], bat->sprites[1]};
  const eng::Sprite* antes = bat->spr->sprite;
  for (int beat = 1; beat <= 16; ++beat) {
    const Vec3 donde = bat->pos;
    s.Beat();
    const bool suyo = beat == 1 || beat == 6 || beat == 12;
    // The direction is left open and just the length is checked. A squared length of 1 is one tile
    // sideways or up and down; a diagonal step would give 2.
    EXPECT_EQ((bat->pos - donde).SqrMagnitude(), suyo ? 1.0f : 0.0f) << "beat " << beat;
    if (beat == 3 || beat == 11)
      EXPECT_EQ(bat->spr->sprite, alas[0]) << "beat " << beat;
    else if (beat == 7 || beat == 15)
      EXPECT_EQ(bat->spr->sprite, alas[1]) << "beat " << beat;
    else
      EXPECT_EQ(bat->spr->sprite, antes) << "beat " << beat;
    // On the beats without a flap the picture must equal that of the beat before, so it is carried
    // along.
    antes = bat->spr->sprite;
  }
}

// The floor has ten tiles, five by two, and the six bats fill the right-hand three columns, so
// many moves are blocked by a neighbour, a wall or both. Twenty stanzas with four runes each give
// every bat 80 chances to break the rule.
TEST(IABat, BatsNeverShareATileNorLeaveTheFloor) {
  Escena s({Sala("Sala_1", "origen: 0 3", {"#######", "#.....#", "#S....#", "#######"})});
  s.Pista({{0, TipoSonido::Vampiro}, {4, TipoSonido::Vampiro}, {8, TipoSonido::Vampiro}, {12, TipoSonido::Vampiro}});
  s.tm->contTempo = 0;
  std::vector<game::IABat*> bats;
  for (Vec3 t : {Vec3(3, 1, 0), Vec3(4, 1, 0), Vec3(5, 1, 0), Vec3(3, 2, 0), Vec3(4, 2, 0), Vec3(5, 2, 0)})
    bats.push_back(s.Disparar<game::IABat>(TipoSonido::Vampiro, t, 0, 0, "Vampiro"));
  int movimientos = 0;
  for (int beat = 0; beat < 16 * 20; ++beat) {
    std::vector<Vec3> antes;
    for (auto* b : bats) antes.push_back(b->pos);
    s.Beat();
    // Two bats on one tile would collapse into one entry, so the set's size shows a clash without
    // comparing pairs.
    std::set<std::pair<float, float>> casillas;
    for (size_t i = 0; i < bats.size(); ++i) {
      casillas.insert({bats[i]->pos.x, bats[i]->pos.y});
      EXPECT_TRUE(bats[i]->pos.x >= 1 && bats[i]->pos.x <= 5 && bats[i]->pos.y >= 1 && bats[i]->pos.y <= 2)
          << "on the floor";
      // A blocked bat may stay where it is on its rune, so moves are just summed, and the total
      // has to be above zero at the end.
      movimientos += bats[i]->pos == antes[i] ? 0 : 1;
    }
    ASSERT_EQ(casillas.size(), bats.size()) << "beat " << beat;
  }
  EXPECT_GT(movimientos, 0) << "crowded, yet they move";
}

}  // namespace
