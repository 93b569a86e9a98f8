// The thread in the assembled game scene, played with the keys as a player would: the
// first room is followed along its thread until its quota shows the way out, the exit
// door opens near the route's end, and the run goes on through the corridor into the
// next room with every metre kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "game/story/DialogController.h"
#include "game/thread/DisplayBannerSuperior.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/SaveManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

using game::SalaActual;
using game::TempoManager;

struct Partida : GameSceneFixture {
  explicit Partida(SalaActual sala) {
    conAnuncios = false;
    Load(sala, 0);
  }
  game::HiloGenerator& hilo() { return *tm().hiloGenerator.get(); }
  // These runs are about the way through, not about dodging: he touches no one and a
  // standing shield takes every hit.
  void Invulnerable() {
    player().intocable = true;
    player().tiempoEscudo = 1 << 20;
  }

  // A dialogue on the way (a grimoire's, a room's warning) is read to its end as a player
  // does on a keyboard: Right, whenever the panel's arrow shows.
  void LeerDialogos() {
    for (int i = 0; i < 600 && tm().pantallaDeJuego == game::PantallaDeJuego::Cinematica; ++i) {
      Frames(1);
      game::DialogController* dc = tm().dialogController.get();
      if (!dc || !dc->botonSiguiente || !dc->botonSiguiente->interactable || dc->tipoDial != game::TipoDialogo::Chat)
        continue;
      script->Key(engine.time.frameCount, eng::Key::Right, true);
      Frames(2);
      script->Key(engine.time.frameCount, eng::Key::Right, false);
      Frames(2);
    }
  }
  // Presses the key that steps onto the thread's next unit and holds it until he has
  // moved; false when he does not.
  bool SeguirHilo() {
    const std::vector<eng::Vec3> l = hilo().Linea();
    if (l.size() < 2) return false;
    const eng::Vec3 d = l[1] - player().pos;
    static const eng::Key keys[] = {eng::Key::Up, eng::Key::Right, eng::Key::Down, eng::Key::Left};
    int dir = -1;
    for (int k = 0; k < 4; ++k)
      if (game::PlayerControl::Direccion(k) == d) dir = k;
    if (dir < 0) return false;
    const eng::Vec3 desde = player().pos;
    script->Key(engine.time.frameCount, keys[dir], true);
    // A conversation opening meanwhile takes the keys: let go at once.
    for (int i = 0; i < 90 && player().pos == desde && tm().pantallaDeJuego != game::PantallaDeJuego::Cinematica; ++i)
      Frames(1);
    script->Key(engine.time.frameCount, keys[dir], false);
    Frames(1);
    return !(player().pos == desde);
  }
};

TEST(HiloEnLaEscena, FollowingTheThreadThroughTheFirstRoomLeadsIntoTheNextWithTheScoreKept) {
  Partida p(SalaActual::Sala_1);
  p.Frames(5);
  p.Invulnerable();
  game::HiloGenerator& hilo = p.hilo();
  ASSERT_TRUE(hilo.hiloActivado);
  ASSERT_EQ(hilo.Linea().size(), 50u);
  const int cuota = p.mapa().infoSalaActual->hiloNecesarioParaCompletarse;
  ASSERT_GT(cuota, 0);
  const std::string banner0 = p.tm().displayBannerSuperior->Texto();
  EXPECT_EQ(banner0, "Follow the thread");

  // Along the wander walk up to the quota: the route to the exit appears.
  for (int i = 0; i < cuota; ++i) ASSERT_TRUE(p.SeguirHilo()) << "step " << i;
  EXPECT_EQ(hilo.hiloRecorrido, cuota);
  ASSERT_TRUE(hilo.salaYaCompleta);
  EXPECT_TRUE(hilo.modoPathFinding);
  EXPECT_TRUE(p.mapa().EsSalidaDeSala(hilo.Linea().back()));
  EXPECT_GT(hilo.LineaHilo()->color.a, 0.0f) << "the route to the exit shows";
  EXPECT_EQ(p.tm().displayBannerSuperior->Texto(), "Thread: " + std::to_string(cuota) + "m");
  const int fin = hilo.distanciaFinalPathFinding;

  // Along the route: the door is shut until three metres before the end.
  const eng::Vec3 puerta = p.mapa().infoSalaActual->todasLasVallas.at(0);
  while (hilo.hiloRecorrido < fin - 3) {
    EXPECT_FALSE(p.mapa().EsPisable(puerta)) << "at " << hilo.hiloRecorrido;
    ASSERT_TRUE(p.SeguirHilo()) << "at " << hilo.hiloRecorrido;
  }
  p.Frames(2);
  EXPECT_TRUE(p.mapa().EsPisable(puerta)) << "the door opened";

  // Through the door onto the exit: the corridor.
  const int completadas = p.mapa().salasCompletadas;
  while (p.mapa().salaActual == SalaActual::Sala_1) ASSERT_TRUE(p.SeguirHilo()) << "at " << hilo.hiloRecorrido;
  EXPECT_EQ(p.mapa().salaActual, SalaActual::Pasillo_1_2);
  EXPECT_EQ(p.mapa().salasCompletadas, completadas + 1);
  EXPECT_EQ(hilo.hiloRecorrido, fin);
  EXPECT_EQ(hilo.ultZonaSeguraHiloRecorrido, fin);
  EXPECT_EQ(p.store.GetInt(game::SaveManager::kHiloUltimoPasilloUsado, -1), fin);
  EXPECT_TRUE(hilo.modoPathFinding) << "a corridor's thread is a route";

  // Along the corridor's thread into the next room.
  int pasos = 0;
  while (p.mapa().salaActual == SalaActual::Pasillo_1_2 && pasos < 60) {
    ASSERT_TRUE(p.SeguirHilo()) << "corridor step " << pasos;
    ++pasos;
  }
  EXPECT_EQ(p.mapa().salaActual, SalaActual::Sala_2);
  EXPECT_EQ(hilo.hiloRecorrido, fin + pasos);
  EXPECT_EQ(hilo.hiloRecorridoEnEstaSala, 0);
  EXPECT_FALSE(hilo.salaYaCompleta);
  EXPECT_FALSE(hilo.modoPathFinding);
  EXPECT_EQ(hilo.Linea().size(), 50u) << "a fresh wander walk in the new room";
  EXPECT_TRUE(hilo.Linea()[0].ExactlyEqual(p.player().pos));
  EXPECT_EQ(p.tm().displayBannerSuperior->Texto(), "Thread: " + std::to_string(fin + pasos) + "m");
  EXPECT_FALSE(hilo.haHackeado);
}

}  // namespace

namespace {

// The whole run from the first room to the way out, following nothing but the thread
// and reading the conversations on the way with the keyboard: every room's quota shows
// its route, every exit door opens on it, the grimoires keep the thread held, and the
// record kept at the end is every metre walked.
TEST(HiloEnLaEscena, TheThreadLeadsRoomByRoomFromTheFirstRoomToTheWayOut) {
  Partida p(SalaActual::Sala_1);
  p.Frames(5);
  std::vector<SalaActual> visitadas{p.mapa().salaActual};
  int pasos = 0, alFinal = -1, enElUltimoGrimorio = -1;
  while (pasos < 3000) {
    p.Invulnerable();
    const int antes = p.hilo().hiloRecorrido;
    const bool enFin = p.mapa().salaActual == SalaActual::Pasillo_10_11 && p.hilo().Linea().size() == 2 &&
                       p.mapa().EsSalidaDeSala(p.hilo().Linea()[1]);
    // A dialogue may open as he steps (a grimoire's): read it, then step again.
    bool movido = p.SeguirHilo();
    if (!movido) {
      p.LeerDialogos();
      movido = p.SeguirHilo();
    }
    ASSERT_TRUE(movido) << game::Nombre(p.mapa().salaActual) << " at " << p.hilo().hiloRecorrido << ", screen "
                        << game::Nombre(p.tm().pantallaDeJuego);
    ++pasos;
    if (enFin) {
      alFinal = antes + 1;
      break;
    }
    ASSERT_EQ(p.hilo().hiloRecorrido, antes + 1) << game::Nombre(p.mapa().salaActual);
    if (p.mapa().salaActual != visitadas.back()) {
      visitadas.push_back(p.mapa().salaActual);
      if (p.mapa().salaActual == SalaActual::Pasillo_10_11) enElUltimoGrimorio = p.hilo().hiloRecorrido;
    }
  }
  const std::vector<SalaActual> camino = {
      SalaActual::Sala_1, SalaActual::Pasillo_1_2,  SalaActual::Sala_2,  SalaActual::Pasillo_2_3,
      SalaActual::Sala_3, SalaActual::Pasillo_3_4,  SalaActual::Sala_4,  SalaActual::Pasillo_4_5,
      SalaActual::Sala_5, SalaActual::Pasillo_5_6,  SalaActual::Sala_6,  SalaActual::Pasillo_6_7,
      SalaActual::Sala_7, SalaActual::Pasillo_7_8,  SalaActual::Sala_8,  SalaActual::Pasillo_8_9,
      SalaActual::Sala_9, SalaActual::Pasillo_9_10, SalaActual::Sala_10, SalaActual::Pasillo_10_11};
  EXPECT_EQ(visitadas, camino);
  EXPECT_EQ(alFinal, pasos);
  EXPECT_EQ(p.store.GetInt(game::SaveManager::kRecord, -1), alFinal) << "the record is every metre of the run";
  EXPECT_EQ(p.store.GetInt(game::SaveManager::kHiloUltimoGrimorioUsado, -1), enElUltimoGrimorio)
      << "the last grimoire keeps the thread held when its corridor was entered";
}

}  // namespace
