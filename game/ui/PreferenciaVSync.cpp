/*
 * Stores an on/off choice as the text "1" or "0" and reads it back, answering on when the store,
 * the key or a readable value is absent; without a store, Guardar does nothing.
 */
#include "game/ui/PreferenciaVSync.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace game {

bool PreferenciaVSync::Leer(const eng::KeyValueStore* store) {
  if (!store || !store->HasKey(kClave)) return true;
  const std::string texto = store->GetString(kClave, "");
  if (texto == "0" || texto == "1") return texto == "1";
  eng::Log::Warning("The saved VSync choice \"" + texto + "\" does not read; VSync is on.");
  return true;
}

void PreferenciaVSync::Guardar(eng::KeyValueStore* store, bool activa) {
  if (!store) return;
  store->SetString(kClave, activa ? "1" : "0");
  store->Save();
}

}  // namespace game
