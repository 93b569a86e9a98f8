// The rune track's beat sounds, judged where they really start in the headless mix:
// one grid whatever the frame timing, the resume and quarter paths, single slots that
// change, and a change of sound pack that does not cost a beat.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/helpers/PistaDePrueba.h"

namespace {

using game::PantallaDeJuego;
using game::TipoSonido;
using rhythmtest::Pista;

const double T = static_cast<double>(0.15f);

std::vector<TipoSonido> PatronCompleto() {
  std::vector<TipoSonido> p;
  for (int i = 0; i < 16; ++i) p.push_back(static_cast<TipoSonido>(1 + i % 8));
  return p;
}

// Onsets from frame `desde` on.
std::vector<rhythmtest::Inicio> Desde(const std::vector<rhythmtest::Inicio>& v, int64_t desde) {
  std::vector<rhythmtest::Inicio> out;
  for (const auto& i : v)
    if (i.frame >= desde) out.push_back(i);
  return out;
}

TEST(AudioControlBeat, EveryOnsetLiesOnOneGridWhateverTheFrameTiming) {
  Pista p(PatronCompleto());
  p.Empezar();
  // Uneven frames, so every tick runs a different time after it fell due.
  const double dts[] = {1.0 / 30, 1.0 / 24, 1.0 / 41, 1.0 / 33, 1.0 / 19};
  double maxRetraso = 0, origen = 0;
  int64_t tickOrigen = -1;
  for (int i = 0; i < 900; ++i) {
    if (!p.Frame(dts[i % 5])) continue;
    maxRetraso = std::max(maxRetraso, p.e.time.time - p.tm->momentoBeat);
    if (tickOrigen < 0) {
      origen = p.ac->rejilla().origen();
      tickOrigen = p.ac->rejilla().tickOrigen();
    }
  }
  EXPECT_GT(maxRetraso, 0.03);                          // ticks really ran late, by varying amounts
  EXPECT_EQ(p.ac->rejilla().tickOrigen(), tickOrigen);  // one grid all along
  EXPECT_EQ(p.ac->rejilla().reanclajes(), 0);

  // The resume starts the current and the next slot at once; from the slot after
  // those, the k-th onset is k beats after the grid's first onset, to the frame.
  auto inicios = Desde(p.Mezcla(), Pista::FrameDe(origen + T) - 2);
  ASSERT_GT(inicios.size(), 150u);
  for (size_t k = 0; k < inicios.size(); ++k) {
    int64_t esperado = Pista::FrameDe(origen + static_cast<double>(k + 1) * T);
    ASSERT_LE(std::llabs(inicios[k].frame - esperado), 1) << "onset " << k;
    // ...and it is the rune of the slot that comes next: the track began on beat 1.
    EXPECT_EQ(inicios[k].runa(), 1 + static_cast<int>((k + 3) % 16) % 8) << "onset " << k;
  }
}

TEST(AudioControlBeat, ARunStartedOnTheFirstFrameSoundsItsFirstStanzaOnTheGrid) {
  // The beat timer starts on the very first frame, before the audio clock link has
  // seen any frame: the first beats must still lie where the clocks put them later.
  Pista p(PatronCompleto());
  p.tm->pantallaDeJuego = PantallaDeJuego::Juego;
  p.tm->contTempo = 15;
  for (int i = 0; i < 150; ++i) p.Frame();
  EXPECT_EQ(p.ac->rejilla().reanclajes(), 0);  // one grid from the first beat on
  // Where the clocks put the current beat now, and so every beat before it.
  double ahora = p.audio->AudioTimeOf(p.tm->momentoBeat);
  int64_t ticks = p.tm->beatsEjecutados - 1;
  auto inicios = p.Mezcla();
  ASSERT_GT(inicios.size(), 20u);
  for (size_t k = 0; k < 6; ++k) {
    // Onset k is slot k+1 of the first stanza, heard one beat before its tick.
    int64_t esperado = Pista::FrameDe(ahora - static_cast<double>(ticks - static_cast<int64_t>(k)) * T);
    EXPECT_LE(std::llabs(inicios[k].frame - esperado), 1) << "onset " << k << " at " << inicios[k].frame;
  }
}

TEST(AudioControlBeat, ResumeAtBeatFiveSchedulesEachSlotFromTheCurrentBeat) {
  // One rune at a time, so each onset is that slot's. "Now" is the audio time at which
  // beat 5 fell due. A slot whose start the mix has already passed (the one a beat
  // behind, and usually the one due at the late tick) is not played late: it is first
  // heard a stanza on, on the grid.
  struct Caso {
    int slot;
    int beatsDesdeAhora;
  };
  for (Caso c : {Caso{5, -1}, Caso{6, 0}, Caso{7, 1}, Caso{12, 6}, Caso{4, 14}}) {
    std::vector<TipoSonido> patron(16, TipoSonido::Empty);
    patron[static_cast<size_t>(c.slot)] = TipoSonido::Laser;
    Pista p(patron);
    p.Empezar(4);
    int64_t mezclado = -1;
    while (!p.ac->rondaPreparada) {
      mezclado = p.audio->LiveFrames();
      p.Frame();
    }
    ASSERT_EQ(p.ac->contTempo, 5);
    const double ahora = p.AhoraEnRejilla();
    const double inicio = ahora + c.beatsDesdeAhora * T;
    const bool pasado = inicio * rhythmtest::kRate < static_cast<double>(mezclado);
    if (!pasado) {
      EXPECT_DOUBLE_EQ(p.ac->audioRitmo[static_cast<size_t>(c.slot)]->scheduledTime(), inicio);
    }
    EXPECT_TRUE(c.beatsDesdeAhora >= 0 || pasado);
    for (int i = 0; i < 100; ++i) p.Frame();
    auto inicios = p.Mezcla();
    ASSERT_FALSE(inicios.empty()) << "slot " << c.slot;
    EXPECT_EQ(inicios[0].runa(), 3);
    EXPECT_EQ(inicios[0].frame, Pista::FrameDe(pasado ? inicio + 16 * T : inicio)) << "slot " << c.slot;
  }
}

TEST(AudioControlBeat, TheQuarterOfBeatFifteenSoundsSlotsThreeToSixOfTheNextStanza) {
  std::vector<TipoSonido> patron(16, TipoSonido::Empty);
  for (int s = 3; s <= 6; ++s) patron[static_cast<size_t>(s)] = static_cast<TipoSonido>(s - 2);
  Pista p(patron);
  p.Empezar();
  ASSERT_TRUE(p.HastaElBeat(14));  // the resume on beat 1 covered this stanza's slots 3..6
  ASSERT_TRUE(p.HastaElBeat(15));
  const double ahora = p.AhoraEnRejilla();
  size_t antes = p.Mezcla().size();
  for (int s = 3; s <= 6; ++s)
    EXPECT_DOUBLE_EQ(p.ac->audioRitmo[static_cast<size_t>(s)]->scheduledTime(), ahora + s * T) << "slot " << s;
  for (int i = 0; i < 40; ++i) p.Frame();
  auto inicios = p.Mezcla();
  ASSERT_GE(inicios.size(), antes + 4);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(inicios[antes + static_cast<size_t>(k)].runa(), k + 1);
    EXPECT_EQ(inicios[antes + static_cast<size_t>(k)].frame, Pista::FrameDe(ahora + (3 + k) * T)) << "slot " << 3 + k;
  }
}

TEST(AudioControlBeat, AChangedSlotSoundsOnTheGridNeverLate) {
  struct Caso {
    int desdeActual;
    TipoSonido nueva;
  };
  for (Caso c : {Caso{0, TipoSonido::Slime}, Caso{1, TipoSonido::Vampiro}, Caso{2, TipoSonido::Arana}}) {
    Pista p;
    p.Empezar();
    ASSERT_TRUE(p.HastaElBeat(9));
    const double ahora = p.AhoraEnRejilla();
    p.Frame();  // a frame after the tick
    int slot = 9 + c.desdeActual;
    int64_t mezclado = p.audio->LiveFrames();
    p.ac->CambiarRuna(slot, c.nueva);
    const double programado = ahora - T + c.desdeActual * T;
    const bool pasado = programado * rhythmtest::kRate < static_cast<double>(mezclado);
    if (!pasado) {
      EXPECT_DOUBLE_EQ(p.ac->audioRitmo[static_cast<size_t>(slot)]->scheduledTime(), programado);
    }
    for (int i = 0; i < 90; ++i) p.Frame();  // past the same slot of the next stanza
    auto inicios = p.Mezcla();
    ASSERT_EQ(inicios.size(), pasado ? 1u : 2u) << "slot " << slot;
    EXPECT_EQ(inicios[0].runa(), static_cast<int>(c.nueva));
    // The current slot's start lies a beat back and the next slot's at the current
    // beat's due time, which the mix has passed: neither is played late. A slot further
    // on waits for its grid time. Every onset is on the grid.
    for (const auto& i : inicios) {
      int64_t desde = i.frame - Pista::FrameDe(programado);
      EXPECT_EQ(desde % Pista::FrameDe(16 * T), 0) << "slot " << slot;
    }
    EXPECT_EQ(inicios.back().frame, Pista::FrameDe(programado + 16 * T)) << "slot " << slot;
  }
}

TEST(AudioControlBeat, ANewSoundPackSoundsOnTheVeryNextBeatOnTime) {
  Pista p(PatronCompleto());
  p.Empezar();
  ASSERT_TRUE(p.HastaElBeat(6));
  const double ahora = p.AhoraEnRejilla();
  p.Frame();
  // Slot 7 already started at beat 6's due time; the next to start is slot 8.
  auto previos = p.Mezcla();
  ASSERT_FALSE(previos.empty());
  ASSERT_EQ(previos.back().frame, Pista::FrameDe(ahora));
  p.ac->CambiarPackDeSonidos(1);
  EXPECT_EQ(p.ac->sonidos.packSonidoActual->tipoPackSonidos, game::PackSonidos::PackBongo);
  EXPECT_EQ(p.saveManager->GetPackSonidosEnString(), "PackBongo");
  for (int i = 0; i < 30; ++i) p.Frame();
  auto inicios = p.Mezcla();
  ASSERT_GT(inicios.size(), previos.size() + 3);
  for (size_t k = 0; k < previos.size(); ++k) EXPECT_TRUE(inicios[k].primerPack());
  for (size_t k = previos.size(); k < inicios.size(); ++k) {
    EXPECT_FALSE(inicios[k].primerPack()) << "onset " << k;
    EXPECT_EQ(inicios[k].frame, Pista::FrameDe(ahora + static_cast<double>(k - previos.size() + 1) * T))
        << "onset " << k;
  }
}

TEST(AudioControlBeat, AWorldPauseSilencesTheTrackAndTheNextCountedBeatLaysANewGrid) {
  Pista p(PatronCompleto());
  p.Empezar();
  ASSERT_TRUE(p.HastaElBeat(4));
  p.tm->PausarTempo(4);
  int64_t pausa = -1;
  while (p.ac->rondaPreparada) {
    pausa = p.audio->LiveFrames();
    p.Frame();
  }
  ASSERT_TRUE(p.HastaElBeat(5));  // three ticks held, then the beat moves on
  const double ahora = p.AhoraEnRejilla();
  for (int i = 0; i < 20; ++i) p.Frame();
  auto inicios = Desde(p.Mezcla(), pausa + 1);
  // Nothing while held; then the new grid, whose first onset is the first slot whose
  // start the mix had not yet passed: nothing at once, nothing off the grid.
  ASSERT_GT(inicios.size(), 3u);
  EXPECT_GT(inicios[0].frame, pausa + Pista::FrameDe(2 * T));
  const int64_t primero = inicios[0].frame - Pista::FrameDe(ahora);
  EXPECT_TRUE(primero == 0 || primero == Pista::FrameDe(T)) << primero;
  for (size_t k = 1; k < 4; ++k) EXPECT_EQ(inicios[k].frame - inicios[k - 1].frame, Pista::FrameDe(T)) << k;
}

}  // namespace
