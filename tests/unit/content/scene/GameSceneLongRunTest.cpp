// A long stay in the busiest room on the assembled scene: the minotaur, shielded so
// nothing ends the run, walks the thread until the room's enemies are out and then
// holds his tile while they fire for minutes. What the scene holds (objects,
// components, each kind's entities, the scheduler's calls and sequences, the sound's
// sources) must stop growing once every shooter has fired: bullets come back from the
// pool instead of new ones being made.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/enemies/SpawnController.h"
#include "game/player/PlayerControl.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/PopUpNuevoObjeto.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

struct Cuentas {
  size_t objetos, componentes, llamadas, secuencias, fuentes, enemigos, balas, bats, trampas;
  bool operator==(const Cuentas&) const = default;
};

Cuentas Contar(GameSceneFixture& j) {
  game::TempoManager& tm = j.tm();
  return {j.engine.ObjectCount(),
          j.engine.ComponentCount(),
          j.engine.scheduler.PendingCalls(),
          j.engine.scheduler.RunningSequences(),
          j.audio->SourcesInUse(),
          tm.listaEnemigos.size(),
          tm.listaBalas.size(),
          tm.listaBats.size(),
          tm.listaTrampas.size()};
}

void Escudo(GameSceneFixture& j) {
  if (j.tm().player) j.tm().player->tiempoEscudo = 1 << 30;
}

// Steps onto the thread's next unit every few frames (on through a conversation or the
// new-item panel), for `frames` frames.
void SeguirHilo(GameSceneFixture& j, int frames) {
  const int64_t fin = j.engine.time.frameCount + frames;
  while (j.engine.time.frameCount < fin) {
    game::TempoManager& tm = j.tm();
    Escudo(j);
    eng::Key k = eng::Key::None;
    if (tm.pantallaDeJuego == game::PantallaDeJuego::Cinematica) {
      k = eng::Key::Right;
    } else if (tm.popUpNuevoObjeto && tm.popUpNuevoObjeto->panelAbierto) {
      k = eng::Key::Return;
    } else if (tm.hiloGenerator && tm.player) {
      const eng::Vec3 p = tm.player->pos;
      for (const eng::Vec3& q : tm.hiloGenerator->Linea()) {
        if (q.ExactlyEqual(p)) continue;
        k = q.x > p.x ? eng::Key::Right : q.x < p.x ? eng::Key::Left : q.y > p.y ? eng::Key::Up : eng::Key::Down;
        break;
      }
    }
    if (k != eng::Key::None) j.script->Tap(j.engine.time.frameCount, k);
    j.Frames(6);
  }
}

void Quieto(GameSceneFixture& j, double segundos) {
  for (int f = 0; f < static_cast<int>(segundos * 30); ++f) {
    Escudo(j);
    j.Frames(1);
  }
}

TEST(GameSceneLongRunTest, MinutesUnderFireInTheBusiestRoomMakeNothingNew) {
  GameSceneFixture j;
  eng::Log::SetStderr(false);
  j.Load(game::SalaActual::Sala_10);
  SeguirHilo(j, 30 * 20);
  Quieto(j, 60);
  ASSERT_EQ(j.pantalla(), game::PantallaDeJuego::Juego);
  ASSERT_EQ(j.mapa().salaActual, game::SalaActual::Sala_10);
  const Cuentas antes = Contar(j);
  EXPECT_GT(antes.balas, 50u) << "the room's shooters are out and firing";
  Quieto(j, 150);
  const Cuentas despues = Contar(j);
  eng::Log::SetStderr(true);
  EXPECT_EQ(j.pantalla(), game::PantallaDeJuego::Juego) << "the shield held";
  EXPECT_EQ(despues.objetos, antes.objetos);
  EXPECT_EQ(despues.componentes, antes.componentes);
  EXPECT_EQ(despues.balas, antes.balas) << "every shot after the first minute is a bullet from the pool";
  EXPECT_EQ(despues.enemigos, antes.enemigos);
  EXPECT_EQ(despues.bats, antes.bats);
  EXPECT_EQ(despues.trampas, antes.trampas);
  EXPECT_LE(despues.llamadas, antes.llamadas + 2);
  EXPECT_LE(despues.secuencias, antes.secuencias + 2);
  EXPECT_EQ(despues.fuentes, antes.fuentes);
}

}  // namespace
