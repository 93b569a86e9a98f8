// A whole death on the real game scene, played with keys: into Sala_2 from its corridor,
// along the thread until the room's shooters come, then into a bullet. The game-over
// panel names the killer, the revive button waits for the stand-in advertisement, and
// watching it to the end brings the minotaur back in the corridor with Hades' line; a
// replay starts at the corridor's grimoire instead.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>

#include "engine/ui/Label.h"
#include "game/enemies/EntidadEnemiga.h"
#include "game/player/PlayerControl.h"
#include "game/story/DialogController.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/PopUpGameOver.h"
#include "tests/helpers/GameSceneFixture.h"

namespace {

using game::PantallaDeJuego;
using game::SalaActual;

const eng::Key kTeclas[] = {eng::Key::Up, eng::Key::Right, eng::Key::Down, eng::Key::Left};
const eng::Vec3 kDirs[] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}};

struct Partida : GameSceneFixture {
  game::PopUpGameOver& pop() { return *tm().popUpGameOver.get(); }

  // Holds a direction until the minotaur has stepped (or a death stops him).
  void Paso(int dir) {
    const eng::Vec3 desde = player().pos;
    script->Key(engine.time.frameCount, kTeclas[dir], true);
    for (int i = 0; i < 30 && player().pos == desde && pantalla() != PantallaDeJuego::GameOver; ++i) Frames(1);
    script->Key(engine.time.frameCount, kTeclas[dir], false);
    Frames(1);
  }
  // The first step of a shortest walk over floor to `meta`, or -1.
  int PrimerPaso(eng::Vec3 meta) {
    auto clave = [](eng::Vec3 v) { return std::make_pair(std::lround(v.x), std::lround(v.y)); };
    std::map<std::pair<long, long>, int> primero;
    std::deque<eng::Vec3> cola{player().pos};
    primero[clave(player().pos)] = -1;
    while (!cola.empty()) {
      const eng::Vec3 c = cola.front();
      cola.pop_front();
      if (clave(c) == clave(meta)) return primero[clave(c)];
      for (int d = 0; d < 4; ++d) {
        const eng::Vec3 n = c + kDirs[d];
        if (primero.count(clave(n)) || (!mapa().EsPisable(n) && clave(n) != clave(meta))) continue;
        primero[clave(n)] = primero[clave(c)] < 0 ? d : primero[clave(c)];
        cola.push_back(n);
      }
    }
    return -1;
  }
  std::optional<eng::Vec3> BalaMasCercana() {
    std::optional<eng::Vec3> mejor;
    float dist = 1e9f;
    for (auto& r : tm().listaBalas) {
      game::EntidadEnemiga* b = r.get();
      if (!b || !b->gameObject().activeInHierarchy() || !b->activada) continue;
      const float d = std::fabs(b->pos.x - player().pos.x) + std::fabs(b->pos.y - player().pos.y);
      if (d < dist) dist = d, mejor = b->pos;
    }
    return mejor;
  }
  // Into Sala_2, along the thread until its shooters fire, then into a bullet.
  bool MorirDeUnBalazo() {
    for (int i = 0; i < 4; ++i) Paso(0);
    for (int i = 0; i < 7 && mapa().salaActual != SalaActual::Sala_2; ++i) Paso(1);
    if (mapa().salaActual != SalaActual::Sala_2) return false;
    Seconds(1.5);  // the room's opening pause
    for (int i = 0; i < 400 && pantalla() != PantallaDeJuego::GameOver; ++i) {
      game::HiloGenerator& hilo = *tm().hiloGenerator.get();
      if (hilo.hiloRecorrido < 12 || !BalaMasCercana()) {
        const std::vector<eng::Vec3> linea = hilo.Linea();
        if (linea.size() < 2) return false;
        const eng::Vec3 d = linea[1] - linea[0];
        for (int k = 0; k < 4; ++k)
          if (std::lround(d.x) == std::lround(kDirs[k].x) && std::lround(d.y) == std::lround(kDirs[k].y)) Paso(k);
        continue;
      }
      const int d = PrimerPaso(*BalaMasCercana());
      if (d < 0) {
        Frames(3);
        continue;
      }
      Paso(d);
    }
    return pantalla() == PantallaDeJuego::GameOver;
  }
};

TEST(MuerteYRevive, ABulletKillsTheAdvertisementRevivesInTheCorridorWithHadesLine) {
  Partida w;
  w.ads.loadSeconds = 1;
  w.ads.durationSeconds = 2;
  w.Load(SalaActual::Pasillo_1_2);
  w.store.SetInt("HiloUltimoPasilloUsado", 0);
  ASSERT_TRUE(w.MorirDeUnBalazo());
  const int metros = w.tm().hiloGenerator->hiloRecorrido;
  w.Seconds(2.7);  // the death sequence, then the panel
  ASSERT_TRUE(w.pop().panelAbierto);
  const std::string asesino = w.pop().idAsesinoActual;
  EXPECT_FALSE(asesino.empty());
  EXPECT_EQ(w.pop().mensajeActual, w.Texto(game::PopUpGameOver::ClaveMuerte(asesino)));
  EXPECT_GT(w.pop().indexRetratoActual, 0) << asesino;
  w.Seconds(5.5);
  EXPECT_EQ(w.pop().metrosRecorridos->text, std::to_string(metros) + "m");
  ASSERT_TRUE(w.pop().BotonRevivirVisible());
  // The keyboard: the focus is on the revive button, Enter asks for the advertisement.
  EXPECT_EQ(w.menu().PanelAbierto(), "");
  w.Tap(eng::Key::Return);
  ASSERT_TRUE(w.ads.rewardedShowing());
  w.Seconds(2.5);
  w.Frames(3);
  EXPECT_EQ(w.tm().vecesSeguidasRevividoPorAnuncio, 1);
  EXPECT_EQ(w.mapa().salaActual, SalaActual::Pasillo_1_2);
  EXPECT_EQ(w.tm().dialogController->dialogoActual, game::IDDialogo::Revivir);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Cinematica);
}

TEST(MuerteYRevive, AReplayAfterTheDeathStartsAtTheCorridorsGrimoire) {
  Partida w;
  w.conAnuncios = false;
  // An earlier session used the corridor's grimoire, holding 9 metres there.
  w.store.SetString("GrimoriosDesbloqueados", "-1_3_");
  w.store.SetInt("UltimoGrimorioUsado", 3);
  w.store.SetInt("HiloUltimoGrimorioUsado", 9);
  w.Load(SalaActual::Pasillo_1_2);
  ASSERT_TRUE(w.MorirDeUnBalazo());
  w.Seconds(3.8);
  ASSERT_TRUE(w.pop().panelAbierto);
  EXPECT_FALSE(w.pop().BotonRevivirVisible());  // no advertising: no revive
  w.menu().BotonReplay();
  w.Frames(3);
  EXPECT_EQ(w.tm().vecesReiniciadaLaApp, 1);
  EXPECT_EQ(w.mapa().salaActual, SalaActual::Pasillo_1_2);
  EXPECT_EQ(w.pantalla(), PantallaDeJuego::Juego);
  EXPECT_EQ(w.tm().hiloGenerator->hiloRecorrido, 9);
}

}  // namespace
