/*
 * Follows an enemy from its spawn to its death: the choice of a tile, the wait for its beat, the
 * entry onto the board, the player's touch, and the queue for coming back. Most tests draw a small
 * room as rows of text, set the beat, ask the spawner for an enemy and read the outcome from the
 * registry's lists and the spawner's pool. Beats and frames are advanced separately, and an entry
 * is checked after a frame has followed its beat. The last two tests need no room and use a bare
 * entity, for its on-beat look and for its missing operations.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/enemies/IADisparador.h"
#include "game/enemies/IAPinchos.h"
#include "tests/helpers/EnemyTestScene.h"

namespace {

using enemytest::Escena;
using enemytest::Sala;
using eng::Vec3;
using game::TipoSonido;

// One corridor of floor: the player at x = 1, tiles at 1, 2, 3, 4 and 5 tiles from him.
std::string Pasillo(const std::string& cabecera = "") {
  // The first row lies at y = 2 and the rows go downwards, so the S in the second row puts the
  // player at (1, 1).
  return Sala("Sala_1", "origen: 0 2\n" + cabecera, {"########", "#S.....#", "########"});
}

game::IABruja* Bruja(Escena& s) { return s.Primera<game::IABruja>(s.tm->listaEnemigos); }

// All three signs must agree: untouchable, not drawn, and not yet physically on the board.
bool Oculta(const game::EntidadEnemiga* e) { return e->intocable && !e->spr->enabled() && !e->yaSpawneadoFisicamente; }

TEST(EntidadEnemiga, WaitsForTheBeatBeforeItsSlotThenEntersTheBoard) {
  struct Caso {
    int beat, slot, encendidaEn;  // -1: at once
  };
  // An enemy enters on the beat before its slot. Slot 0 follows beat 15, so at 15 it enters at
  // once, and it does the same when the beat already equals the slot. Slot 9 asked for at beat 2
  // waits until 8.
  for (Caso c : {Caso{15, 0, -1}, Caso{2, 9, 8}, Caso{5, 5, -1}, Caso{4, 6, 5}}) {
    Escena s({Pasillo()});
    s.tm->contTempo = c.beat;
    s.spawner->SpawnearEnemigo(TipoSonido::Fire, c.slot);
    game::IABruja* b = Bruja(s);
    ASSERT_NE(b, nullptr);
    if (c.encendidaEn == -1) {
      EXPECT_TRUE(b->yaSpawneadoFisicamente) << "slot " << c.slot << " at beat " << c.beat << " enters at once";
      continue;
    }
    while (s.tm->contTempo != c.encendidaEn) {
      EXPECT_TRUE(Oculta(b)) << "hidden and untouchable at beat " << s.tm->contTempo;
      // The logical position stays off the board for the whole wait, whatever tile the object
      // itself stands on.
      EXPECT_EQ(b->pos, game::EntidadEnemiga::kFueraDelTablero);
      s.Beat();
    }
    s.driver.RunFrames(1);
    EXPECT_TRUE(b->yaSpawneadoFisicamente && b->activada && !b->intocable && b->spr->enabled())
        << "slot " << c.slot << " on the board during beat " << c.encendidaEn;
    EXPECT_EQ(b->salaActual, game::SalaActual::Sala_1);
    EXPECT_NE(b->pos, game::EntidadEnemiga::kFueraDelTablero);
  }
}

TEST(EntidadEnemiga, SpawnsOnlyStrictlyFartherThanTwoTilesAndNeverOnAnExit) {
  // The only far tiles of these rooms: exactly 2.0 away, 2.01 away, or an exit.
  struct Caso {
    const char* fila;
    float desfasePlayer;
    bool registrada;
    const char* que;
  };
  const Caso casos[] = {
      {"#S..#", 0.0f, false, "a tile exactly 2.0 away is refused"},
      {"#S..#", -0.01f, true, "2.01 away is taken"},
      {"#S.1#", -0.5f, false, "an exit tile is a failed attempt"},
  };
  for (const Caso& c : casos) {
    const std::string salida = std::string(c.fila).find('1') != std::string::npos ? "salida 1: Sala_2" : "";
    Escena s({Sala("Sala_1", "origen: 0 2\n" + salida, {"#####", c.fila, "#####"}), Sala("Sala_2", "", {"S"}, 4)});
    // The player starts at x = 1 and the far tile is at x = 3. A shift of -0.01 makes the distance
    // 2.01. A shift of -0.5 makes it 2.5, so in the last row only the exit can be the reason for
    // refusing the tile.
    s.player->gameObject().SetPosition(s.player->gameObject().position() + Vec3(c.desfasePlayer, 0, 0));
    s.spawner->SpawnearEnemigo(TipoSonido::Fire, 0);
    EXPECT_EQ(s.tm->listaEnemigos.size(), c.registrada ? 1u : 0u) << c.que;
    if (c.registrada) {
      EXPECT_TRUE(s.tm->listaEnemigos[0]->gameObject().position().ExactlyEqual({3, 1, 0}));
    } else {
      // A refused spawn is not kept for reuse either: the pool stays empty.
      ASSERT_EQ(s.spawner->enemigosInactivos.size(), 0u);
    }
  }
}

TEST(EntidadEnemiga, ASpawnWithEveryFarTileTakenIsDroppedInsteadOfSearchingForEver) {
  Escena s({Sala("Sala_1", "origen: 0 2", {"#####", "#S..#", "#####"})});
  // From x = 0.9 the tile at x = 2 is just 1.1 away, which leaves a single tile to spawn on.
  s.player->gameObject().SetPosition({0.9f, 1, 0});  // the far tile (3, 1) is 2.1 away
  s.spawner->SpawnearEnemigo(TipoSonido::Fire, 0);
  ASSERT_EQ(s.tm->listaEnemigos.size(), 1u);
  // A second witch finds only the first one's tile: its search ends, unregistered.
  s.spawner->SpawnearEnemigo(TipoSonido::Fire, 0);
  ASSERT_EQ(s.tm->listaEnemigos.size(), 1u);
  EXPECT_EQ(s.Activas(s.tm->listaEnemigos).size(), 1u);
}

TEST(EntidadEnemiga, SwitchedOffItNeitherHurtsNorDiesAndOnThePlayersTileItIsTouchedAtOnce) {
  Escena s({Pasillo()});
  s.tm->contTempo = 2;
  s.spawner->SpawnearEnemigo(TipoSonido::Fire, 9);
  game::IABruja* b = Bruja(s);
  // The object already stands on its tile while it waits, so the player can be sent there before
  // it has appeared.
  const Vec3 casilla = b->gameObject().position();
  s.Pisar(casilla);
  EXPECT_TRUE(b->gameObject().activeSelf()) << "a waiting witch is not stepped on";
  // No kill was counted, since a kill would have started a pause.
  EXPECT_EQ(s.tm->tempoPausado, 0);
  // Still on its tile when its beat comes: it is touched as it appears, and dies.
  s.BeatHasta(8);
  // The player has not moved since. The touch must come from the enemy's entry, not from a new
  // step of his.
  s.driver.RunFrames(1);
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_FALSE(b->activada);
  EXPECT_EQ(s.tm->tempoPausado, -4) << "the kill's four-beat breather";
  // The dead witch goes back to the pool, ready to be used again.
  EXPECT_EQ(s.spawner->enemigosInactivos.size(), 1u);
}

TEST(EntidadEnemiga, OnlyEnemiesOfRoomsThatRespawnAreQueuedWhenTheyDie) {
  struct Caso {
    TipoSonido familia;
    int estrofasParaRespawn;
    bool encolada;
  };
  for (Caso c : {Caso{TipoSonido::Fire, 25, true}, Caso{TipoSonido::Fire, 0, false},
                 Caso{TipoSonido::Pinchos, 25, false}, Caso{TipoSonido::Teseo, 25, false}}) {
    Escena s({Pasillo("estrofasParaRespawn: " + std::to_string(c.estrofasParaRespawn))});
    s.spawner->contEstrofas = 3;
    // At beat 15 slot 0 is next, so the enemy is on the board at once and can die without waiting.
    s.tm->contTempo = 15;
    if (c.familia == TipoSonido::Teseo) {
      // Theseus' rule is by family, whatever enemy carries it.
      s.spawner->SpawnearEnemigo(TipoSonido::Fire, 0);
      Bruja(s)->tipoSonido = TipoSonido::Teseo;
    } else {
      s.spawner->SpawnearEnemigo(c.familia, 0);
    }
    auto activas = s.Activas(c.familia == TipoSonido::Pinchos ? s.tm->listaTrampas : s.tm->listaEnemigos);
    ASSERT_EQ(activas.size(), 1u);
    activas[0]->Morir();
    EXPECT_EQ(s.spawner->listaRespawneo.size(), c.encolada ? 1u : 0u) << game::Nombre(c.familia);
    if (c.encolada) {
      // The timer stores the stanza at which the enemy is due, not the time left: 3 counted plus
      // 25 gives 28.
      EXPECT_EQ(s.spawner->listaRespawneoTimer.front(), 3 + c.estrofasParaRespawn);
    }
  }
}

TEST(EntidadEnemiga, TheOnBeatLookSwellsAndBrightensOnlyOnAChange) {
  eng::Engine e;
  eng::GameObject* o = e.CreateObject("Bala");
  auto* ent = o->AddComponent<game::EntidadEnemiga>();
  ent->spr = o->AddComponent<eng::SpriteRenderer>();
  ent->transformSpr = o;
  ent->EscalarYColorearBeat(true);
  EXPECT_FLOAT_EQ(o->localScale().x, 1.1f);
  EXPECT_FLOAT_EQ(ent->spr->color.a, 1.0f);
  ent->EscalarYColorearBeat(false);
  EXPECT_FLOAT_EQ(o->localScale().x, 1.0f);
  // The swell and the colour share one mark for the current look. If the swell updated it before
  // the colour was judged, the fade to 0.985 would be skipped.
  EXPECT_FLOAT_EQ(ent->spr->color.r, 0.985f) << "both parts judged against the look before the call";
  ent->EscalarYColorearBeat(false);
  EXPECT_FLOAT_EQ(ent->spr->color.r, 0.985f) << "no change, no fade";
  ent->EscalarBeat(true);
  ent->ColorearBeat(true);
  EXPECT_FLOAT_EQ(ent->spr->color.r, 0.985f) << "the swell alone marked the look as on: no colouring";
}

// An operation that a concrete entity does not supply writes the object's name and a
// fixed text as an error, and does nothing else.
TEST(EntidadEnemigaBaseTest, MissingOperationsSayWhichOneAndDoNothing) {
  // The object is named IABruja but carries the base class, so the prefix in the messages must
  // come from the object's name.
  eng::Engine e;
  auto* ent = e.CreateObject("IABruja")->AddComponent<game::EntidadEnemiga>();
  const std::vector<std::pair<std::function<void()>, std::string>> casos = {
      {[&] { ent->CallUpdate(3, game::TipoSonido::Fire); }, "IABruja: CallUpdate no overrideado."},
      {[&] { ent->TocadoPorPlayer(); }, "IABruja: TocadoPorPlayer no overrideado."},
      {[&] { ent->ReiniciarVariables(); }, "IABruja: ReiniciarVariables no overrideado."},
      {[&] { ent->ReposicionarSpawnBalas(); }, "IABruja: ReposicionarSpawnBalas no overrideado."},
      {[&] { ent->SpawnBala(&ent->gameObject(), 2, "bruja"); }, "IABruja: SpawnBalas1 no overrideado."},
  };
  eng::Log::SetStderr(false);
  for (const auto& [llamada, texto] : casos) {
    // A new capture for each call, so that exactly one line can be demanded from each operation.
    eng::LogCapture log;
    llamada();
    auto lineas = log.Lines();
    ASSERT_EQ(lineas.size(), 1u) << texto;
    EXPECT_EQ(lineas[0].kind, eng::LogKind::Error);
    EXPECT_EQ(lineas[0].text, texto);
  }
  eng::Log::SetStderr(true);
  // Both values are still those the entity was created with, so none of the five calls changed
  // them.
  EXPECT_FALSE(ent->activada);
  EXPECT_EQ(ent->pos.z, -100.0f);
}

}  // namespace
