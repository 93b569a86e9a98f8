/*
 * Plays the spawner on real rooms, beat by beat, and checks where enemies come from and where they
 * go when they leave the board. A killed enemy goes into its pool and its family into a queue with
 * a due stanza; when the stanza count gets there, the family returns on its first slot and the
 * pooled object is used again. Changing area empties that queue and pools the enemies and bullets,
 * but not the bats. The tests set the beat count to 15 before they spawn or play, so that the next
 * beat opens a new stanza.
 */
#include <gtest/gtest.h>

#include "game/enemies/IABala.h"
#include "game/enemies/IADisparador.h"
#include "game/enemies/IAPinchos.h"
#include "game/enemies/SpawnController.h"
#include "game/story/DialogController.h"
#include "tests/helpers/EnemyTestScene.h"
#include "tests/helpers/ManagerDoubles.h"

namespace {

using enemytest::Escena;
using enemytest::Sala;
using eng::Vec3;
using game::SalaActual;
using game::TipoEntidadEnemiga;
using game::TipoSonido;

// A roomy hall: far tiles for several enemies.
std::string Salon(const std::string& sala = "Sala_1", int num = 2, const std::string& cabecera = "") {
  // A killed enemy waits the two stanzas named in the header, which the respawn test counts on.
  // Further header lines can follow it through `cabecera`.
  return Sala(sala, "origen: 0 6\nestrofasParaRespawn: 2\n" + cabecera,
              {"########", "#......#", "#......#", "#......#", "#S.....#", "########"}, num);
}

TEST(SpawnController, TemplatesSitAtTheirFamiliesIndices) {
  const std::pair<TipoSonido, int> tabla[] = {
      {TipoSonido::Fire, 0},    {TipoSonido::Fatuo, 1},   {TipoSonido::Slime, 2},
      {TipoSonido::Vampiro, 3}, {TipoSonido::Arana, 4},   {TipoSonido::Teseo, 5},
      {TipoSonido::Laser, 6},   {TipoSonido::Pinchos, 7}, {TipoSonido::Pseudologo, 8},
      {TipoSonido::Empty, -1},  {TipoSonido::Random, -1}, {static_cast<TipoSonido>(42), -1}};
  // -1 means that there is no template, and a value outside the enum must give it too.
  for (auto [familia, i] : tabla) EXPECT_EQ(game::SpawnController::IndicePlantilla(familia), i);
}

TEST(SpawnController, AKilledEnemyComesBackOnItsFamilysFirstSlotOneFamilyPerStanza) {
  Escena s({Salon()});
  s.Pista({{5, TipoSonido::Fire}, {11, TipoSonido::Fire}});
  // With the count at 10 and a wait of two, both kills fall due at stanza 12.
  s.spawner->contEstrofas = 10;
  s.tm->contTempo = 15;
  s.spawner->SpawnearEnemigo(TipoSonido::Fire, 0);
  s.spawner->SpawnearEnemigo(TipoSonido::Fire, 0);
  auto brujas = s.Activas<game::IABruja>(s.tm->listaEnemigos);
  ASSERT_EQ(brujas.size(), 2u);
  // Both killed in stanza 10, with the room's two stanzas.
  brujas[0]->Morir();
  brujas[1]->Morir();
  // Clears any pause the kills left, so that each beat below moves the count on.
  s.tm->tempoPausado = 0;
  EXPECT_EQ(s.spawner->listaRespawneoTimer, (std::vector<int>{12, 12}));

  std::vector<std::pair<int, game::EntidadEnemiga*>> vueltas;
  // The first beat makes the count 11, so these four stanzas are 11 to 14: one before the witches
  // are due, one for each return and one to spare.
  for (int beat = 0; beat < 16 * 4; ++beat) {
    s.Beat();
    // The witches were first spawned for slot 0, so slot 5, the earlier of the two fire runes,
    // marks one that has returned. Each is noted once, with the stanza in which it was first seen.
    for (auto* b : s.Activas(s.tm->listaEnemigos))
      if (b->indexSpawneo == 5 && std::none_of(vueltas.begin(), vueltas.end(), [&](auto& v) { return v.second == b; }))
        vueltas.push_back({s.spawner->contEstrofas, b});
  }
  ASSERT_EQ(vueltas.size(), 2u);
  EXPECT_EQ(vueltas[0].first, 12) << "due at the beat 0 that makes the count 12";
  EXPECT_EQ(vueltas[1].first, 13) << "the second one a stanza later";
  EXPECT_TRUE(vueltas[0].second == brujas[0] || vueltas[0].second == brujas[1]) << "the pooled witch is reused";
  EXPECT_EQ(s.tm->listaEnemigos.size(), 2u) << "no new witch was made";
}

TEST(SpawnController, ARoomChangeForgetsTheQueueAndPoolsEveryOtherAreaButItsBats) {
  Escena s({Salon("Sala_5", 10), Sala("Pasillo_5_100", "", {"S.."}, 199, "Pasillo"), Salon("Sala_100", 200),
            Sala("Pasillo_5_6", "", {"S.."}, 11, "Pasillo")});
  s.tm->contTempo = 15;
  s.spawner->SpawnearEnemigo(TipoSonido::Vampiro, 0);
  auto* vampiro = s.Primera<game::EntidadEnemiga>(s.tm->listaEnemigos);
  // Puts an entry in the queue, due at stanza 30, so that the area change has something to forget.
  s.spawner->PrepararParaRespawneo(TipoSonido::Fire, 30);
  s.Entrar(SalaActual::Pasillo_5_100);
  EXPECT_TRUE(s.spawner->listaRespawneo.empty());
  EXPECT_FALSE(vampiro->gameObject().activeSelf());

  s.Entrar(SalaActual::Sala_100);
  s.Pista({{3, TipoSonido::Vampiro}, {7, TipoSonido::Fire}});
  s.tm->contTempo = 15;
  s.spawner->SpawnearEnemigo(TipoSonido::Fire, 0);
  s.spawner->SpawnearEnemigo(TipoSonido::Vampiro, 0);
  ASSERT_EQ(s.Activas(s.tm->listaEnemigos).size(), 2u);
  // Stanza 1 begins; the vampire lets a bat go and the witch fires.
  s.BeatHasta(8);
  ASSERT_EQ(s.Activas(s.tm->listaBats).size(), 1u);
  ASSERT_FALSE(s.Activas(s.tm->listaBalas).empty());

  // From the side room to Pasillo_5_6: a lower area number, yet everything goes.
  s.Entrar(SalaActual::Pasillo_5_6);
  EXPECT_TRUE(s.Activas(s.tm->listaEnemigos).empty());
  EXPECT_TRUE(s.Activas(s.tm->listaBalas).empty());
  EXPECT_EQ(s.Activas(s.tm->listaBats).size(), 1u) << "bats stay";
}

TEST(SpawnController, ATrapThroughTheSpawnerIsAlwaysMadeNewAndPoolLookUpsGoByKindAndFamily) {
  Escena s({Salon()});
  s.tm->contTempo = 15;
  s.spawner->SpawnearEnemigo(TipoSonido::Pinchos, 0);
  auto* trampa = s.Primera<game::IAPinchos>(s.tm->listaTrampas);
  ASSERT_NE(trampa, nullptr);
  // The trap goes to the pool of its own kind, so it is there for the taking when the next one is
  // asked for.
  trampa->DestruirBala();
  ASSERT_EQ(s.spawner->trampasInactivas.size(), 1u);
  s.spawner->SpawnearEnemigo(TipoSonido::Pinchos, 0);
  EXPECT_EQ(s.tm->listaTrampas.size(), 2u) << "looked for in the enemy pool: a new trap";

  EXPECT_EQ(s.spawner->BuscarEnPooling(TipoEntidadEnemiga::Enemigo, TipoSonido::Fire), nullptr);
  // The kind picks the pool and the family is matched inside it: asked for as an enemy, the
  // waiting trap is not found, while asked for as a trap it is.
  EXPECT_EQ(s.spawner->BuscarEnPooling(TipoEntidadEnemiga::Enemigo, TipoSonido::Pinchos), nullptr);
  EXPECT_EQ(s.spawner->BuscarEnPooling(TipoEntidadEnemiga::Trampa, TipoSonido::Pinchos), trampa);
  EXPECT_EQ(s.spawner->trampasInactivas.size(), 1u) << "a look-up leaves it in its pool";
}

TEST(SpawnController, RandomTakesTheRoomsFamiliesAndIdsStayWithTheirObjects) {
  {
    Escena sinFamilias({Salon()});
    // The room lists no families to draw from, so the request ends without an enemy.
    sinFamilias.spawner->SpawnearEnemigo(TipoSonido::Random, 0);
    EXPECT_TRUE(sinFamilias.tm->listaEnemigos.empty());
  }

  // With one family in the list the draw can give nothing but a spider, which keeps the test
  // repeatable.
  Escena s({Salon("Sala_1", 2, "enemigosSpawneables: Arana")});
  s.tm->contTempo = 15;
  s.spawner->SpawnearEnemigo(TipoSonido::Random, 0);
  s.spawner->SpawnearEnemigo(TipoSonido::Random, 0);
  auto aranas = s.Activas(s.tm->listaEnemigos);
  ASSERT_EQ(aranas.size(), 2u);
  EXPECT_EQ(aranas[0]->tipoSonido, TipoSonido::Arana);
  EXPECT_NE(aranas[0]->idEntidad, aranas[1]->idEntidad);
  const int id = aranas[0]->idEntidad;
  aranas[0]->Morir();
  // The dead spider is taken from the pool for this request, so the pointer from before still
  // names it and its number can be compared.
  s.spawner->SpawnearEnemigo(TipoSonido::Arana, 0);
  EXPECT_EQ(aranas[0]->idEntidad, id) << "a pooled entity keeps its number";
  EXPECT_TRUE(aranas[0]->gameObject().activeSelf());
}

TEST(SpawnController, PseudologosWaitsForTheRoomAfterTheCorridorAndComesOnTheNextBeat) {
  Escena s({Sala("Pasillo_0_1", "", {"S......"}, 3, "Pasillo"), Salon("Sala_1", 4)});
  dobles::Diario dialogos;
  s.e.CreateObject("Dialogos")->AddComponent<dobles::DialogoDoble>()->diario = &dialogos;
  s.driver.RunFrames(1);
  // Slot 8 holds a stand-in for the spirit: a spike trap of the spirit's family.
  s.spawner->plantillasEnemigos[8] = [&](eng::Engine& e, eng::GameObject* parent) {
    eng::GameObject* o = s.catalogo.Plantilla(TipoSonido::Pinchos)->operator()(e, parent);
    o->GetComponent<game::EntidadEnemiga>()->tipoSonido = TipoSonido::Pseudologo;
    // The kind decides the list an entity joins. Left as a trap, it would not turn up in the enemy
    // list checked at the end.
    o->GetComponent<game::EntidadEnemiga>()->tipoEntidadEnemiga = TipoEntidadEnemiga::Enemigo;
    return o;
  };
  s.spawner->SpawnearPseudologo();
  // The wait is tried from both sides of five seconds: after 4.9 there is neither dialogue nor
  // enemy, and 0.2 more brings both. The wait starts in the corridor and carries on across the
  // change of area.
  s.driver.RunSeconds(4.9);
  s.Entrar(SalaActual::Sala_1);
  EXPECT_TRUE(dialogos.empty());
  EXPECT_TRUE(s.tm->listaEnemigos.empty());
  s.driver.RunSeconds(0.2);
  EXPECT_EQ(dialogos, dobles::Diario{"dialogo Pseudologo"});
  ASSERT_EQ(s.tm->listaEnemigos.size(), 1u);
  // The slot is the beat after the present one, wrapped at 16: on beat 15 it would be 0.
  EXPECT_EQ(s.tm->listaEnemigos[0]->indexSpawneo, (s.tm->contTempo + 1) % 16);
}

}  // namespace
