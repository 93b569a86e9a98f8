// The six shooters on a real room: where they aim when they enter the board, which
// beats they fire on, the turret's beam and the vampire's bats.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/IAArana.h"
#include "game/enemies/IABat.h"
#include "game/enemies/IADisparador.h"
#include "game/enemies/IALaser.h"
#include "game/enemies/IATorretaLaser.h"
#include "game/enemies/IAVampiro.h"
#include "tests/helpers/EnemyTestScene.h"

namespace {

using enemytest::Escena;
using enemytest::Sala;
using eng::Vec3;
using game::TipoSonido;

// A walled hall of 13 × 11 tiles (x 0..12, y 0..10) centred on (6, 5), the player at
// (6, 2); `marcas` puts a character on a tile ('a'.. for the `enemigo` lines, '#').
std::string Salon(const std::map<std::pair<int, int>, char>& marcas, const std::string& enemigos,
                  const std::string& cabecera = "") {
  std::vector<std::string> plano;
  for (int y = 10; y >= 0; --y) {
    std::string fila;
    for (int x = 0; x <= 12; ++x) {
      char c = (x == 0 || x == 12 || y == 0 || y == 10) ? '#' : '.';
      if (x == 6 && y == 2) c = 'S';
      if (auto it = marcas.find({x, y}); it != marcas.end()) c = it->second;
      fila += c;
    }
    plano.push_back(fila);
  }
  return Sala("Sala_1", "origen: 0 10\ncentroSala: 6 5\nestrofasParaRespawn: 0\n" + enemigos + cabecera, plano);
}

float Giro(float g) { return std::fmod(std::fmod(g, 360.0f) + 360.0f, 360.0f); }

struct Punto {
  Vec3 lugar;
  float giro;
};

TEST(IADisparador, EachShooterAimsItsPointsWhenItEntersTheBoard) {
  struct Caso {
    const char* familia;
    Vec3 en;
    std::vector<Punto> puntos;
    const char* que;
  };
  const Caso casos[] = {
      {"Fire", {2, 5, 0}, {{{3, 5, 0}, 180}}, "the witch fires from the tile in front of her, right"},
      {"Fire", {6, 9, 0}, {{{6, 8, 0}, 90}}, "the witch above the centre fires down"},
      {"Fire", {2, 1, 0}, {{{3, 1, 0}, 180}}, "a witch on the diagonal fires horizontally"},
      {"Fatuo", {2, 1, 0}, {{{2, 2, 0}, 270}, {{1, 1, 0}, 270}, {{3, 1, 0}, 270}}, "a demon there fires up"},
      {"Fatuo", {10, 5, 0}, {{{9, 5, 0}, 0}, {{10, 6, 0}, 0}, {{10, 4, 0}, 0}}, "three abreast, left"},
      {"Arana", {2, 5, 0}, {{{3, 5, 0}, 180}, {{2, 6, 0}, 270}, {{2, 4, 0}, 90}}, "the spider turns to the right"},
      {"Arana", {10, 5, 0}, {{{9, 5, 0}, 0}, {{10, 6, 0}, 270}, {{10, 4, 0}, 90}}, "as authored, facing left"},
      {"Slime",
       {10, 7, 0},
       {{{9, 7, 0}, 0}, {{11, 7, 0}, 180}, {{10, 8, 0}, 270}, {{10, 6, 0}, 90}},
       "the pumpkin keeps its lines"},
      {"Vampiro", {4, 7, 0}, {{{4, 6, 0}, 0}}, "the bat leaves below the vampire"},
      {"Vampiro", {4, 1, 0}, {{{4, 2, 0}, 0}}, "above him on the bottom row"},
      {"Vampiro", {6, 9, 0}, {{{6, 8, 0}, 0}}, "below him under the top wall"},
      {"Vampiro", {8, 5, 0}, {{{8, 6, 0}, 0}}, "above him over a wall"},
  };
  for (const Caso& c : casos) {
    Escena s({Salon({{{static_cast<int>(c.en.x), static_cast<int>(c.en.y)}, 'a'}, {{8, 4}, '#'}},
                    std::string("enemigo a: ") + c.familia + " 0\n")});
    auto activos = s.Activas<game::IADisparador>(s.tm->listaEnemigos);
    ASSERT_EQ(activos.size(), 1u) << c.que;
    game::IADisparador* d = activos[0];
    EXPECT_TRUE(d->yaSpawneadoFisicamente) << "a placed enemy is on the board from its first frame";
    ASSERT_EQ(d->balaSpawnpoint.size(), c.puntos.size()) << c.que;
    for (size_t i = 0; i < c.puntos.size(); ++i) {
      EXPECT_TRUE(d->balaSpawnpoint[i]->position().ExactlyEqual(c.puntos[i].lugar))
          << c.que << ": point " << i << " at " << d->balaSpawnpoint[i]->position().x << ","
          << d->balaSpawnpoint[i]->position().y;
      EXPECT_FLOAT_EQ(Giro(d->balaSpawnpoint[i]->rotation()), Giro(c.puntos[i].giro)) << c.que << ": point " << i;
    }
  }
}

// The beats (counted from the first one handed out) on which the shooter swelled,
// which is when it fired.
std::vector<int> Disparos(Escena& s, game::EntidadEnemiga* d, int beats) {
  std::vector<int> out;
  for (int b = 1; b <= beats; ++b) {
    s.Beat();
    if (d->entidadIntensificada) out.push_back(b);
  }
  return out;
}

TEST(IADisparador, FiresOnItsRunesBeatsInItsFiringStanzasOnly) {
  {
    // Spawned for slot 12 on beat 5: nothing in this stanza, nor on beats 0..7 of the
    // next; then slot 12 fires (witches fire every other stanza).
    Escena s({Salon({}, "")});
    s.Pista({{3, TipoSonido::Fire}, {12, TipoSonido::Fire}});
    s.tm->contTempo = 5;
    s.spawner->SpawnearEnemigo(TipoSonido::Fire, 12);
    auto* bruja = s.Primera<game::IABruja>(s.tm->listaEnemigos);
    ASSERT_NE(bruja, nullptr);
    // Beats 6..15, then stanza 1 (beats 16..31), 2 (32..47) and 3 (48..63), counted from 5.
    EXPECT_EQ(Disparos(s, bruja, 16 * 4 - 6), (std::vector<int>{12 + 16 - 5, 3 + 48 - 5, 12 + 48 - 5}));
  }
  {
    // Slot 2 with its rune on 2 and 10: on the board from beat 1, twice in each odd
    // stanza from the next beat 0, never in even ones.
    Escena s({Salon({}, "")});
    s.Pista({{2, TipoSonido::Fire}, {10, TipoSonido::Fire}});
    s.tm->contTempo = 15;
    s.spawner->SpawnearEnemigo(TipoSonido::Fire, 2);
    auto* bruja = s.Primera<game::IABruja>(s.tm->listaEnemigos);
    EXPECT_EQ(Disparos(s, bruja, 16 * 4), (std::vector<int>{19, 27, 51, 59}));
  }
  {
    // The turret has no first-stanza hold: on for slot 12 during beat 11, its rune on
    // 3, it fires on 3 of the next stanza, where a witch holds her fire.
    for (TipoSonido familia : {TipoSonido::Laser, TipoSonido::Fire}) {
      Escena s({Salon({}, "")});
      s.Pista({{3, familia}});
      s.tm->contTempo = 11;
      s.spawner->SpawnearEnemigo(familia, 12);
      auto* d = s.Primera<game::IADisparador>(s.tm->listaEnemigos);
      ASSERT_TRUE(d->yaSpawneadoFisicamente);
      EXPECT_EQ(Disparos(s, d, 8), familia == TipoSonido::Laser ? std::vector<int>{8} : std::vector<int>{});
    }
  }
}

TEST(IADisparador, AShooterDoesNothingWhileThePlayerIsInAnotherArea) {
  Escena s({Salon({{{3, 5}, 'a'}}, "enemigo a: Fire 0\n"), Sala("Sala_2", "", {"S.."}, 4)});
  s.Pista({{1, TipoSonido::Fire}});
  auto* bruja = s.Primera<game::IABruja>(s.tm->listaEnemigos);
  s.mapa->salaActual = game::SalaActual::Sala_2;  // the map says the player is elsewhere
  EXPECT_TRUE(Disparos(s, bruja, 40).empty());
  EXPECT_EQ(bruja->estrofaActual, 0) << "it does not even count the stanzas";
}

// A shot fired into a wall (a witch beside one, facing the centre) is taken off the
// board at once: the bullet goes back to the pool and the next shot takes it again, so
// however often it happens the room keeps one bullet.
TEST(IADisparador, ABulletStoppedAsItIsFiredGoesBackToThePoolForTheNextShot) {
  Escena s({Salon({{{9, 4}, 'a'}, {{8, 4}, '#'}}, "enemigo a: Fire 0\n")});
  auto* bruja = s.Primera<game::IABruja>(s.tm->listaEnemigos);
  ASSERT_NE(bruja, nullptr);
  ASSERT_TRUE(bruja->balaSpawnpoint[0]->position().ExactlyEqual({8, 4, 0})) << "she fires into the wall";
  const size_t objetos = s.e.ObjectCount();
  for (int i = 0; i < 50; ++i) bruja->Disparo();
  EXPECT_TRUE(s.Activas(s.tm->listaBalas).empty()) << "each shot stopped in the wall";
  EXPECT_EQ(s.tm->listaBalas.size(), 1u) << "one bullet, fired fifty times";
  EXPECT_EQ(s.spawner->balasInactivas.size(), 1u) << "and back in the pool";
  EXPECT_EQ(s.e.ObjectCount(), objetos + 1);
}

TEST(IATorretaLaser, TheBeamRunsUpToTheWallAndFollowsTheTurretWhenItIsReused) {
  Escena s({Salon({{{2, 5}, 'a'}, {{6, 5}, '#'}, {{9, 3}, '#'}}, "enemigo a: Laser 0\n")});
  auto* torreta = s.Primera<game::IATorretaLaser>(s.tm->listaEnemigos);
  ASSERT_NE(torreta, nullptr);
  auto casillas = [&] {
    std::vector<float> xs;
    for (auto& p : torreta->balaSpawnpoint) {
      EXPECT_EQ(p->position().y, torreta->gameObject().position().y);
      xs.push_back(p->position().x);
    }
    return xs;
  };
  EXPECT_EQ(casillas(), (std::vector<float>{3, 4, 5})) << "three free tiles before the wall";
  // Taken off the board and set up again where six tiles are free, then three again.
  torreta->DestruirBala();
  torreta->gameObject().SetPosition({2, 3, 0});
  torreta->EncenderFisico();
  EXPECT_EQ(casillas(), (std::vector<float>{3, 4, 5, 6, 7, 8}));
  torreta->gameObject().SetPosition({5, 5, 0});
  torreta->EncenderFisico();
  EXPECT_EQ(casillas(), (std::vector<float>{6})) << "right against the wall: no beam behind it";
  torreta->gameObject().SetPosition({2, 5, 0});
  torreta->EncenderFisico();
  EXPECT_EQ(casillas(), (std::vector<float>{3, 4, 5}));

  // It fires one segment per tile on its rune; the last meets the wall.
  s.Pista({{1, TipoSonido::Laser}});
  s.tm->contTempo = 15;
  s.Beat();  // a new stanza
  s.Beat();  // beat 1: the beam
  auto segmentos = s.Activas<game::IALaser>(s.tm->listaBalas);
  ASSERT_EQ(segmentos.size(), 3u);
  EXPECT_EQ(segmentos.back()->spr->sprite, segmentos.back()->sprites[1]) << "the wall-end picture";
  EXPECT_EQ(segmentos.front()->spr->sprite, segmentos.front()->sprites[0]);
  EXPECT_EQ(segmentos.front()->idEnemigo, "Laser");
  s.Pisar({4, 5, 0});
  EXPECT_EQ(s.player->idAsesino, "Laser");
}

TEST(IAVampiro, OneBatPerStanzaTwoAtMostAndTheyGoWithHim) {
  Escena s({Salon({{{3, 7}, 'a'}}, "enemigo a: Vampiro 1\n")});
  s.Pista({{1, TipoSonido::Vampiro}, {5, TipoSonido::Vampiro}, {9, TipoSonido::Vampiro}, {13, TipoSonido::Vampiro}});
  auto* vampiro = s.Primera<game::IAVampiro>(s.tm->listaEnemigos);
  ASSERT_NE(vampiro, nullptr);
  s.tm->contTempo = 15;
  // Stanza 1 and 2: one bat each, on the first of the four beats; stanza 3: none.
  EXPECT_EQ(Disparos(s, vampiro, 16 * 3), (std::vector<int>{2, 18}));
  auto bats = s.Activas<game::IABat>(s.tm->listaBats);
  ASSERT_EQ(bats.size(), 2u);
  EXPECT_EQ(bats[0]->idEnemigo, "Vampiro");
  s.Pisar(vampiro->gameObject().position());
  EXPECT_FALSE(vampiro->gameObject().activeSelf());
  EXPECT_TRUE(s.Activas(s.tm->listaBats).empty()) << "his bats go with him";
  EXPECT_EQ(s.spawner->batsInactivos.size(), 2u);
}

TEST(IAVampiro, AThousandBatsReleasedAndKilledReuseTheSameFewObjects) {
  Escena s({Salon({}, "")});
  s.tm->contTempo = 15;
  size_t objetosTrasElPrimero = 0;
  for (int i = 0; i < 1000; ++i) {
    s.spawner->SpawnearEnemigo(TipoSonido::Vampiro, 0);
    auto* vampiro = s.Primera<game::IAVampiro>(s.tm->listaEnemigos);
    ASSERT_NE(vampiro, nullptr) << "release " << i;
    vampiro->Disparo();
    ASSERT_EQ(s.Activas(s.tm->listaBats).size(), 1u);
    vampiro->TocadoPorPlayer();
    s.tm->tempoPausado = 0;
    if (i == 0) objetosTrasElPrimero = s.e.ObjectCount();
  }
  EXPECT_EQ(s.tm->listaBats.size(), 1u) << "one bat object, released a thousand times";
  EXPECT_EQ(s.tm->listaEnemigos.size(), 1u);
  EXPECT_EQ(s.e.ObjectCount(), objetosTrasElPrimero);
}

}  // namespace
