/*
 * Carries key bindings between the key-value store and the engine's input. Loading runs from store
 * to input; each change starts from a full set and ends in Guardar, which applies it before
 * writing it. A service that is absent has its half skipped.
 */
#include "game/player/TeclasDelJugador.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

namespace game {

eng::KeyBindings TeclasDelJugador::Cargar(eng::Engine& engine) {
  eng::KeyBindings b;
  eng::KeyValueStore* store = engine.services.store;
  if (store && store->HasKey(kClave)) {
    const std::string texto = store->GetString(kClave, "");
    std::string porque;
    // Parsing fills a separate object, so a text that fails halfway cannot leave b partly changed.
    eng::KeyBindings leidas;
    if (eng::KeyBindings::Parse(texto, &leidas, &porque))
      b = leidas;
    else
      eng::Log::Warning("The saved keys \"" + texto + "\" do not read (" + porque + "); the default keys are used.");
  }
  if (engine.services.input) engine.services.input->SetBindings(b);
  return b;
}

eng::KeyBindings TeclasDelJugador::Actuales(const eng::Engine& engine) {
  return engine.services.input ? engine.services.input->bindings() : eng::KeyBindings{};
}

bool TeclasDelJugador::Asignar(eng::Engine& engine, eng::BoundAction accion, eng::Key tecla) {
  if (!eng::KeyBindings::Bindable(tecla)) return false;
  eng::KeyBindings b = Actuales(engine);
  // The old key must still stand in b[accion] here: with up on W and down on S, binding up to S
  // gives W to down, then S to up.
  for (eng::Key& k : b.keys)
    if (k == tecla) k = b[accion];
  b[accion] = tecla;
  Guardar(engine, b);
  return true;
}

void TeclasDelJugador::Restablecer(eng::Engine& engine) { Guardar(engine, eng::KeyBindings{}); }

void TeclasDelJugador::Guardar(eng::Engine& engine, const eng::KeyBindings& b) {
  if (engine.services.input) engine.services.input->SetBindings(b);
  if (eng::KeyValueStore* store = engine.services.store) {
    store->SetString(kClave, b.ToString());
    store->Save();
  }
}

}  // namespace game
