// Spike traps on a real room: the phase they start in, their flips on the spike rune,
// the player they catch, and what they never do.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/IAPinchos.h"
#include "tests/helpers/EnemyTestScene.h"

namespace {

using enemytest::Escena;
using enemytest::Sala;
using eng::Vec3;
using game::TipoSonido;

// A trap at (3, 1), spikes in ('^') or out ('*') at a stanza's start.
std::string Sala1(char trampa) {
  // The origin gives the top-left tile, so the three rows are y = 2, 1 and 0 and the mark is
  // character 3 of the middle one. The player starts two tiles to its left, at (1, 1).
  return Sala("Sala_1", "origen: 0 2", {"#######", std::string("#S.") + trampa + "..#", "#######"});
}

game::IAPinchos* Trampa(Escena& s) { return s.Primera<game::IAPinchos>(s.tm->listaTrampas); }

// Sets the trap up for beat `beat`, as coming into its area on that beat does.
void InicializarEn(Escena& s, game::IAPinchos* t, int beat) {
  s.tm->contTempo = beat;
  // -1 is no beat of a stanza, so the trap's own count cannot already equal the beat it is being
  // set up for.
  t->contTempo = -1;
  t->InicializarPinchos();
}

TEST(IAPinchos, StartsInThePhaseTheTrackImpliesAndFlipsOnEachSpikeRune) {
  struct Caso {
    char marca;
    int inicio;
    bool fueraAlEmpezar;
  };
  // The phase is the authored start flipped once for each spike rune already passed. With runes on
  // 2 and 10, beat 0 has passed none, beat 5 one and beat 11 both: '^' on 5 is out, '^' on 11 is
  // in again, '*' on 5 is in.
  for (Caso c :
       {Caso{'^', 0, false}, Caso{'^', 5, true}, Caso{'^', 11, false}, Caso{'*', 5, false}, Caso{'*', 0, true}}) {
    Escena s({Sala1(c.marca)});
    s.Pista({{2, TipoSonido::Pinchos}, {10, TipoSonido::Pinchos}});
    auto* t = Trampa(s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pinchosEmpiezanFuera, c.marca == '*');
    InicializarEn(s, t, c.inicio);
    EXPECT_EQ(t->pinchosFuera, c.fueraAlEmpezar) << c.marca << " set up on beat " << c.inicio;
    // Then a full stanza and a bit: flips on 2 and 10 only.
    bool fuera = c.fueraAlEmpezar;
    // Twenty beats are more than the sixteen of a stanza, so each start wraps past beat 0 and
    // meets both runes at least once. From 5, for instance, the trap flips on 10 and then on 2.
    for (int k = 0; k < 20; ++k) {
      s.Beat();
      if (s.tm->contTempo == 2 || s.tm->contTempo == 10) fuera = !fuera;
      EXPECT_EQ(t->pinchosFuera, fuera) << c.marca << " from " << c.inicio << ", beat " << s.tm->contTempo;
      EXPECT_EQ(t->spr->sprite, t->sprites[fuera ? 1 : 0]);
    }
  }
}

TEST(IAPinchos, ComingBackToItsAreaFindsTheSamePhaseEveryTime) {
  Escena s({Sala1('^')});
  s.Pista({{2, TipoSonido::Pinchos}, {10, TipoSonido::Pinchos}});
  auto* t = Trampa(s);
  // One rune lies before beat 5, so each set-up must flip once from the authored start. Flipping
  // from the phase the last round left would give out, in, out.
  for (int vez = 0; vez < 3; ++vez) {
    InicializarEn(s, t, 5);
    EXPECT_TRUE(t->pinchosFuera) << "set up again on beat 5, time " << vez;
  }
  EXPECT_FALSE(t->pinchosEmpiezanFuera) << "the authored start stays as authored";
}

TEST(IAPinchos, CatchesThePlayerWhenTheyComeOutButNeverDiesNorMovesWithoutItsRune) {
  {
    Escena s({Sala1('^')});
    s.Pista({{2, TipoSonido::Pinchos}});
    auto* t = Trampa(s);
    InicializarEn(s, t, 0);
    s.Pisar({3, 1, 0});
    EXPECT_FALSE(s.Muerto()) << "stepping on while they are in is safe";
    EXPECT_TRUE(t->gameObject().activeSelf()) << "a trap is never stepped to death";
    EXPECT_EQ(s.tm->tempoPausado, 0);
    // He does not move here: the hit has to come from the trap's own flip on beat 2.
    s.BeatHasta(2);
    EXPECT_EQ(s.player->idAsesino, "Pinchos") << "they come out under him";
  }
  {
    Escena s({Sala1('*')});
    s.Pista({{4, TipoSonido::Fire}});
    auto* t = Trampa(s);
    InicializarEn(s, t, 0);
    // Two whole stanzas pass over a rune of another family on beat 4, so a trap that answered to
    // any rune would be caught moving.
    for (int k = 0; k < 32; ++k) {
      s.Beat();
      EXPECT_TRUE(t->pinchosFuera) << "no spike rune, no move";
    }
    s.Pisar({3, 1, 0});
    EXPECT_EQ(s.player->idAsesino, "Pinchos") << "stepping onto spikes that are out";
  }
}

TEST(IAPinchos, StopsWhenItsRuneLeavesTheTrackAndStartsAgainWhenItComesBack) {
  Escena s({Sala1('^')});
  s.Pista({{2, TipoSonido::Pinchos}});
  auto* t = Trampa(s);
  InicializarEn(s, t, 5);
  ASSERT_TRUE(t->pinchosFuera);
  s.Pista({});
  // The check is called by hand after each change of the track. It has to pull in spikes that were
  // out, since the rune on 2 was passed before the set-up on 5.
  t->ComprobarSiHayAlgunSonidoDePinchos();
  EXPECT_FALSE(t->pinchosEnFuncionamiento);
  EXPECT_FALSE(t->pinchosFuera) << "spikes in, trap stopped";
  s.Pista({{2, TipoSonido::Pinchos}});
  t->ComprobarSiHayAlgunSonidoDePinchos();
  EXPECT_TRUE(t->pinchosEnFuncionamiento);
}

}  // namespace
