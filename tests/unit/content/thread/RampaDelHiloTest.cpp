// The labyrinth's rooms ramp in difficulty along the run: each room asks for more
// thread than the one before, and the thread brings at least as many runes and enemies
// into it before its way out shows (docs/thread.md has the table).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/world/RoomFile.h"
#include "content/world/RoomFolder.h"

namespace {

// How many counts 1..quota fire an event of this threshold pair.
int EventosHastaLaCuota(int cuota, int minimo, int entre) {
  int n = 0;
  for (int s = 1; s <= cuota; ++s) n += entre >= 1 && s >= minimo && s % entre == 0;
  return n;
}

TEST(RampaDelHilo, EveryRoomOfTheRunAsksForMoreThreadAndBringsNoFewerRunesOrEnemies) {
  std::vector<content::RoomError> errores;
  std::vector<content::RoomFile> salas = content::RoomFolder::ReadAll(content::RoomFolder::DefaultFolder(), &errores);
  ASSERT_TRUE(errores.empty());
  // The run's rooms in order: Sala_1 (2) .. Sala_10 (20). Theseus' arena never completes
  // by quota and the side den is off the main way.
  std::vector<const content::RoomFile*> run;
  for (const auto& r : salas)
    if (r.tipoSala == 0 && r.numHabitacion >= 2 && r.numHabitacion <= 20) run.push_back(&r);
  std::sort(run.begin(), run.end(), [](auto* a, auto* b) { return a->numHabitacion < b->numHabitacion; });
  ASSERT_EQ(run.size(), 10u);
  const content::RoomFile* antes = nullptr;
  for (const content::RoomFile* r : run) {
    SCOPED_TRACE(r->idSalaNombre);
    const int q = r->hiloNecesarioParaCompletarse;
    EXPECT_GT(q, 0);
    EXPECT_FALSE(r->enemigosSpawneables.empty());
    if (antes) {
      const int qa = antes->hiloNecesarioParaCompletarse;
      EXPECT_GT(q, qa) << "after " << antes->idSalaNombre;
      EXPECT_GE(EventosHastaLaCuota(q, r->hiloMinimoParaNuevoSonido, r->hiloEntreNuevosSonidos),
                EventosHastaLaCuota(qa, antes->hiloMinimoParaNuevoSonido, antes->hiloEntreNuevosSonidos))
          << "runes, after " << antes->idSalaNombre;
      EXPECT_GE(EventosHastaLaCuota(q, r->hiloMinimoParaSpawneo, r->hiloEntreSpawneos),
                EventosHastaLaCuota(qa, antes->hiloMinimoParaSpawneo, antes->hiloEntreSpawneos))
          << "enemies, after " << antes->idSalaNombre;
    }
    antes = r;
  }
}

}  // namespace
