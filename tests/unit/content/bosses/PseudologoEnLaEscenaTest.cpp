// Pseudologos in the assembled game scene: a run flagged in a corridor brings him in only
// once the minotaur is in a room, with his warning, and there he plans his walk to the
// minotaur and comes at him on the beats that carry runes.
#include <gtest/gtest.h>

#include "game/bosses/IAPseudologo.h"
#include "game/player/PlayerControl.h"
#include "game/story/DialogController.h"
#include "game/thread/HiloGenerator.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

game::IAPseudologo* ElPseudologo(game::TempoManager& tm) {
  for (auto& r : tm.listaEnemigos)
    if (auto* p = dynamic_cast<game::IAPseudologo*>(r.get()); p && p->gameObject().activeInHierarchy()) return p;
  return nullptr;
}

TEST(PseudologoEnLaEscena, AFlaggedRunIsHuntedInTheNextRoomNotInTheCorridor) {
  GameSceneFixture j;
  j.Load(game::SalaActual::Pasillo_0_1);
  j.tm().hiloGenerator->ActivarModoHackeo();
  j.Seconds(6);
  EXPECT_EQ(ElPseudologo(j.tm()), nullptr) << "corridors are safe, even for a cheat";
  j.mapa().CambiarSalaActual(game::SalaActual::Sala_1);
  j.Seconds(6);  // the next look, five seconds on
  game::IAPseudologo* p = ElPseudologo(j.tm());
  ASSERT_NE(p, nullptr) << "summoned in the room";
  EXPECT_EQ(j.tm().dialogController->dialogoActual, game::IDDialogo::Pseudologo) << "with his warning";
  EXPECT_EQ(p->salaActual, game::SalaActual::Sala_1);
  // His warning read, the world runs again and he comes at the minotaur.
  for (int i = 0; i < 30 * 20 && j.pantalla() != game::PantallaDeJuego::Juego; ++i) j.Tap(eng::Key::Right);
  ASSERT_EQ(j.pantalla(), game::PantallaDeJuego::Juego);
  j.tm().player->tiempoEscudo = 100000;  // the minotaur waits shielded: only the chase is watched
  const eng::Vec3 desde = p->pos;
  const float antes = std::abs(desde.x - j.tm().player->pos.x) + std::abs(desde.y - j.tm().player->pos.y);
  j.Seconds(16 * 0.15 * 3);
  const eng::Vec3 ahora = p->pos;
  const float despues = std::abs(ahora.x - j.tm().player->pos.x) + std::abs(ahora.y - j.tm().player->pos.y);
  EXPECT_LT(despues, antes) << "he closed in on the minotaur";
}

}  // namespace
