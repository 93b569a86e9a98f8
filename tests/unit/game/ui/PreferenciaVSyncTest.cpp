// The VSync choice read back from the saved settings: nothing saved or a value that
// does not read gives VSync on (the latter with one log line, the value left alone).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "game/ui/PreferenciaVSync.h"

namespace {

TEST(PreferenciaVSync, ASavedChoiceThatDoesNotReadGivesVSyncOnAndOneLine) {
  const struct {
    const char* guardado;  // nullptr: nothing saved
    bool activa;
    size_t lineas;
  } casos[] = {{nullptr, true, 0}, {"1", true, 0}, {"0", false, 0}, {"off", true, 1}, {"", true, 1}};
  for (const auto& c : casos) {
    eng::MemoryKeyValueStore store;
    if (c.guardado) store.SetString(game::PreferenciaVSync::kClave, c.guardado);
    eng::LogCapture log;
    EXPECT_EQ(game::PreferenciaVSync::Leer(&store), c.activa) << (c.guardado ? c.guardado : "(none)");
    EXPECT_EQ(log.Lines().size(), c.lineas) << (c.guardado ? c.guardado : "(none)");
    if (c.guardado) {
      EXPECT_EQ(store.GetString(game::PreferenciaVSync::kClave), c.guardado);  // left as it was
    }
  }
  EXPECT_TRUE(game::PreferenciaVSync::Leer(nullptr));
}

}  // namespace
