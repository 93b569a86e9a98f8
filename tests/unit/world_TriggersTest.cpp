// The three objects that turn the player's movement into progress: the room-change
// trigger, the exit door and the grimoire; and the way out of the labyrinth.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Grimorio.h"
#include "game/world/TriggerCambioDeSala.h"
#include "game/world/TriggerSalidaDeSala.h"
#include "tests/helpers/WorldTestScene.h"

using game::SalaActual;
using worldtest::Contiene;
using worldtest::Escena;
using worldtest::Veces;

namespace {

// Enters an area the way a run does and lets its objects start.
void Entrar(Escena& s, SalaActual sala) {
  s.mapa->CambiarSalaActual(sala);
  s.driver.RunFrames(2);
  // Cleared last, so the Veces counts in the tests leave out whatever entering the area recorded.
  s.d.clear();
}

// Searches below the current room, so call it after Entrar has chosen the area.
template <class T>
T* En(Escena& s) {
  return s.Sala()->GetComponentInChildren<T>(true);
}

}  // namespace

TEST(TriggerCambioDeSala, LeavingARoomCountsItAndMovesOn) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  // A start value other than zero shows that leaving adds one, 2 to 3, and does not set a fixed
  // number.
  s.mapa->salasCompletadas = 2;
  // The fence at {3, 5, 0} is shut when the room starts, and the exit tile lies just beyond it.
  s.mapa->AbrirValla({3, 5, 0}, true);
  s.Pisar({3, 6, 0});  // the exit tile with its trigger
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Pasillo_1_2);
  EXPECT_EQ(s.mapa->salasCompletadas, 3);
  EXPECT_EQ(s.tm->tempoPausado, -8);  // the room-change hold
  EXPECT_EQ(s.tm->tempoPlayerPausado, -8);
  EXPECT_FALSE(s.player->controlActivo);
  EXPECT_EQ(Veces(s.d, "audio.Puerta"), 1);
  EXPECT_EQ(Veces(s.d, "cam.Shake"), 1);
}

TEST(TriggerCambioDeSala, LeavingACorridorCountsNothing) {
  Escena s;
  Entrar(s, SalaActual::Pasillo_1_2);
  s.mapa->salasCompletadas = 2;
  s.Pisar({25, 0, 0});
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Sala_2);
  // Still 2: the same kind of move out of a room would have made it 3.
  EXPECT_EQ(s.mapa->salasCompletadas, 2);
}

TEST(TriggerCambioDeSala, FiresOnceWhenEnteredTwice) {
  Escena s;
  Entrar(s, SalaActual::Pasillo_1_2);
  auto* t = En<game::TriggerCambioDeSala>(s);
  auto* volumenJugador = s.player->GetComponent<eng::Collider>();
  // Called directly, twice with no frame between, so the trigger itself must ignore the second
  // entry; it cannot rely on being switched off in time by a later frame.
  t->OnTriggerEnter(*volumenJugador);
  t->OnTriggerEnter(*volumenJugador);
  EXPECT_EQ(Veces(s.d, "spawn.Desactivar"), 1);
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Sala_2);
  EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST(TriggerCambioDeSala, OnlyThePlayerTriggersIt) {
  Escena s;
  Entrar(s, SalaActual::Pasillo_1_2);
  eng::GameObject* otro = s.e.CreateObject("Murcielago");
  otro->AddComponent<eng::Collider>();
  // The tile that moves the player on to Sala_2 in the corridor test above, so the only difference
  // here is who stands on it.
  otro->SetPosition({25, 0, 0});
  s.driver.RunFrames(2);
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Pasillo_1_2);
}

TEST(TriggerSalidaDeSala, StartsShutAsAFenceOfTheRoom) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  eng::Vec3 door{3, 5, 0};
  // The door has to be in both lists: one holds the fences that are shut now, the other all the
  // fences of the room.
  EXPECT_TRUE(Contiene(s.mapa->infoSalaActual->vallasCerradas, door));
  EXPECT_TRUE(Contiene(s.mapa->infoSalaActual->todasLasVallas, door));
  EXPECT_FALSE(Contiene(s.mapa->infoSalaActual->todasLasVallas, {3, 0, 0}));  // the gate is no exit door
  EXPECT_FALSE(s.mapa->EsPisable(door));
  auto* t = En<game::TriggerSalidaDeSala>(s);
  EXPECT_TRUE(t->puertaAAbrir->activeSelf());
}

TEST(TriggerSalidaDeSala, OpensWithEnoughThreadAndShutsWhenThePlayerTurnsBack) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  // Rebuilt with the door shut when it was set up.
  auto* t = En<game::TriggerSalidaDeSala>(s);
  eng::Vec3 door{3, 5, 0};
  // The thread is active but junto is still false, so the first step inside checks that one
  // condition alone is not enough.
  s.hilo->hiloActivado = true;

  s.Pisar({3, 3, 0});  // inside the door's volume, too little thread
  EXPECT_FALSE(t->puertaAbierta);
  EXPECT_FALSE(s.mapa->EsPisable(door));

  s.hilo->junto = true;  // the remaining thread collected while still inside
  // The player does not move here, so the door must look at the thread on each frame spent inside
  // and not just on entry.
  s.driver.RunFrames(1);
  EXPECT_TRUE(t->puertaAbierta);
  EXPECT_FALSE(t->puertaAAbrir->activeSelf());
  EXPECT_TRUE(s.mapa->EsPisable(door));
  EXPECT_EQ(Veces(s.d, "audio.Puerta"), 1);

  s.Pisar({3, 1, 0});  // steps back out without crossing
  EXPECT_FALSE(t->puertaAbierta);
  EXPECT_TRUE(t->puertaAAbrir->activeSelf());
  EXPECT_FALSE(s.mapa->EsPisable(door));
  // The sound plays for opening and again for shutting, which makes two in all.
  EXPECT_EQ(Veces(s.d, "audio.Puerta"), 2);
}

TEST(TriggerSalidaDeSala, AThreadThatDoesNotExistOpensNothing) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  // The reverse of the case above: junto is true but the thread is not active, and the door needs
  // both.
  s.hilo->junto = true;
  s.hilo->hiloActivado = false;
  s.Pisar({3, 3, 0});
  EXPECT_FALSE(En<game::TriggerSalidaDeSala>(s)->puertaAbierta);
}

TEST(TriggerSalidaDeSala, StaysOpenOnceCrossed) {
  Escena s;
  Entrar(s, SalaActual::Sala_1);
  auto* t = En<game::TriggerSalidaDeSala>(s);
  s.hilo->hiloActivado = true;
  s.hilo->junto = true;
  s.Pisar({3, 4, 0});
  ASSERT_TRUE(t->puertaAbierta);
  // Set before the player leaves the volume. Without it, stepping out would shut the door again,
  // as the turning-back test shows.
  s.hilo->cruzado = true;
  s.Pisar({1, 1, 0});
  // The trigger switches itself off while its tile stays walkable, so nothing is left to shut the
  // door later.
  EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_TRUE(s.mapa->EsPisable({3, 5, 0}));
  s.Pisar({3, 3, 0});  // back in: the switched-off door does nothing more
  EXPECT_TRUE(s.mapa->EsPisable({3, 5, 0}));
}

TEST(Grimorio, EnteringTheCorridorReachesTheCheckpoint) {
  Escena s;
  // Set before Entrar, because the checkpoint is written while the area starts and stores this
  // value.
  s.hilo->hiloRecorrido = 12;
  Entrar(s, SalaActual::Pasillo_1_2);
  auto* g = En<game::Grimorio>(s);
  EXPECT_EQ(g->indexGrimorio, 3);
  EXPECT_FALSE(g->grimorioYaDesbloqueado);
  // The list is text with an underscore after each number, here -1 and then 3.
  EXPECT_EQ(s.store.GetString("GrimoriosDesbloqueados"), "-1_3_");
  EXPECT_EQ(s.store.GetInt("UltimoGrimorioUsado"), 3);
  EXPECT_EQ(s.store.GetInt("HiloUltimoGrimorioUsado"), 12);
  // Enabled on a first visit so that the book can still be touched; opening it turns the collider
  // off.
  EXPECT_TRUE(g->GetComponent<eng::Collider>()->enabled());

  auto* libro = g->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(libro->sprite, s.assets.GetSprite("grimorio_cerrado"));
  s.Pisar({22, 0, 0});  // touching the book plays its dialogue once and opens it
  EXPECT_EQ(Veces(s.d, "dialogo Grimorio"), 1);
  EXPECT_EQ(libro->sprite, s.assets.GetSprite("grimorio_abierto"));
  // Without this, the comparison above would also pass if both sprites were null.
  EXPECT_NE(libro->sprite, nullptr);
  EXPECT_FALSE(g->GetComponent<eng::Collider>()->enabled());
  // Steps off the book and back on, which must not play the dialogue again.
  s.Pisar({23, 0, 0});
  s.Pisar({22, 0, 0});
  EXPECT_EQ(Veces(s.d, "dialogo Grimorio"), 1);
}

TEST(Grimorio, AnUnlockedGrimoireStillRewritesTheLastOneUsed) {
  Escena s;
  // Grimoire 3 is already in the list, while 9 is the last one used, with 40 of thread.
  s.store.SetString("GrimoriosDesbloqueados", "-1_3_9_");
  s.store.SetInt("UltimoGrimorioUsado", 9);
  s.store.SetInt("HiloUltimoGrimorioUsado", 40);
  s.hilo->hiloRecorrido = 25;
  Entrar(s, SalaActual::Pasillo_1_2);
  auto* g = En<game::Grimorio>(s);
  EXPECT_TRUE(g->grimorioYaDesbloqueado);
  EXPECT_FALSE(g->GetComponent<eng::Collider>()->enabled());  // open from the start
  EXPECT_EQ(g->GetComponent<eng::SpriteRenderer>()->sprite, s.assets.GetSprite("grimorio_abierto"));
  // The latest visit wins, not the highest value: 9 becomes 3 and 40 becomes 25.
  EXPECT_EQ(s.store.GetInt("UltimoGrimorioUsado"), 3);
  EXPECT_EQ(s.store.GetInt("HiloUltimoGrimorioUsado"), 25);
  // Unchanged, so 3 is not added a second time.
  EXPECT_EQ(s.store.GetString("GrimoriosDesbloqueados"), "-1_3_9_");
  s.Pisar({22, 0, 0});
  EXPECT_EQ(Veces(s.d, "dialogo Grimorio"), 0);
}

TEST(TriggerFinDelLaberinto, TheWayOutKeepsTheRecordAndReturnsToTheMenu) {
  Escena s;
  s.hilo->hiloRecorrido = 321;
  Entrar(s, SalaActual::Pasillo_10_11);
  s.tm->pantallaDeJuego = game::PantallaDeJuego::Juego;
  // The record is stored as soon as the exit is touched, but the screen changes only after the
  // hold.
  s.Pisar({63, 0, 0});
  EXPECT_EQ(s.store.GetInt("record"), 321);
  EXPECT_EQ(s.tm->tempoPausado, -8);
  EXPECT_EQ(s.tm->pantallaDeJuego, game::PantallaDeJuego::Juego);  // the hold before the menu
  // Leaves and re-enters during the hold, which must not disturb the pending return to the menu.
  s.Pisar({62, 0, 0});
  s.Pisar({63, 0, 0});  // once only
  // Long enough for the hold to run out.
  s.driver.RunSeconds(2.1);
  EXPECT_EQ(s.tm->pantallaDeJuego, game::PantallaDeJuego::MenuInicial);
}
