#include "game/enemies/EntidadEnemiga.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void EntidadEnemiga::CallUpdate(int /*tempo*/, TipoSonido /*turnoActual*/) {
  eng::Log::Error(gameObject().name + ": CallUpdate no overrideado.");
}

void EntidadEnemiga::TocadoPorPlayer() { eng::Log::Error(gameObject().name + ": TocadoPorPlayer no overrideado."); }

void EntidadEnemiga::ReiniciarVariables() {
  eng::Log::Error(gameObject().name + ": ReiniciarVariables no overrideado.");
}

void EntidadEnemiga::ReposicionarSpawnBalas() {
  eng::Log::Error(gameObject().name + ": ReposicionarSpawnBalas no overrideado.");
}

void EntidadEnemiga::SpawnBala(eng::GameObject* /*spawnpoint*/, int /*tempoDeSpawn*/,
                               const std::string& /*idInvocador*/) {
  // The text names the first firing routine of the game, not this operation.
  eng::Log::Error(gameObject().name + ": SpawnBalas1 no overrideado.");
}

}  // namespace game
