// The enemy base: an operation that a concrete entity does not supply writes the
// object's name and a fixed text as an error, and does nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/enemies/EntidadEnemiga.h"

namespace {

TEST(EntidadEnemigaBaseTest, MissingOperationsSayWhichOneAndDoNothing) {
  eng::Engine e;
  auto* ent = e.CreateObject("IABruja")->AddComponent<game::EntidadEnemiga>();
  const std::vector<std::pair<std::function<void()>, std::string>> casos = {
      {[&] { ent->CallUpdate(3, game::TipoSonido::Fire); }, "IABruja: CallUpdate no overrideado."},
      {[&] { ent->TocadoPorPlayer(); }, "IABruja: TocadoPorPlayer no overrideado."},
      {[&] { ent->ReiniciarVariables(); }, "IABruja: ReiniciarVariables no overrideado."},
      {[&] { ent->ReposicionarSpawnBalas(); }, "IABruja: ReposicionarSpawnBalas no overrideado."},
      {[&] { ent->SpawnBala(&ent->gameObject(), 2, "bruja"); }, "IABruja: SpawnBalas1 no overrideado."},
  };
  eng::Log::SetStderr(false);
  for (const auto& [llamada, texto] : casos) {
    eng::LogCapture log;
    llamada();
    auto lineas = log.Lines();
    ASSERT_EQ(lineas.size(), 1u) << texto;
    EXPECT_EQ(lineas[0].kind, eng::LogKind::Error);
    EXPECT_EQ(lineas[0].text, texto);
  }
  eng::Log::SetStderr(true);
  EXPECT_FALSE(ent->activada);
  EXPECT_EQ(ent->pos.z, -100.0f);
}

}  // namespace
