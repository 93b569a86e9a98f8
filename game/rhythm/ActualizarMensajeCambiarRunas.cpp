/*
 * Fills two hint labels from the language texts and the current key bindings. Start settles the
 * kind of device once and writes both; on a computer Update then compares the bindings' text form
 * with the one last written and writes again only when they differ.
 */
#include "game/rhythm/ActualizarMensajeCambiarRunas.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Label.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"

namespace game {

void ActualizarMensajeCambiarRunas::Start() {
  eng::Platform* plataforma = engine().services.platform;
  plataformaPC = !(plataforma && plataforma->isMobile());
  Escribir();
}

void ActualizarMensajeCambiarRunas::Update() {
  const eng::Input* in = engine().services.input;
  if (plataformaPC && in && in->bindings().ToString() != teclasEscritas_) Escribir();
}

void ActualizarMensajeCambiarRunas::Escribir() {
  TempoManager* tm = TempoManager::instance.get();
  LanguageManager* lang = tm ? tm->languageManager.get() : nullptr;
  // A missing language manager or an absent text gives an empty string, so the label goes blank.
  auto texto = [&](const char* clave) { return lang ? lang->GetText(clave).value_or(std::string()) : std::string(); };
  const eng::Input* in = engine().services.input;
  const eng::KeyBindings teclas = in ? in->bindings() : eng::KeyBindings{};
  // Recorded even when neither label is set; otherwise Update would see a difference on every
  // frame.
  teclasEscritas_ = teclas.ToString();
  if (textoCambioRunas) {
    std::string t = texto(plataformaPC ? "Runas_PC" : "Runas_Movil");
    // "[k]" is the back key: "Esc" while it is Escape, else its name on the keyboard.
    const eng::Key atras = teclas[eng::BoundAction::Back];
    const std::string nombre = atras == eng::Key::Escape || !in ? std::string("Esc") : in->KeyLabel(atras);
    // The brackets are part of the three characters replaced, and only the first "[k]" is; a text
    // without one stays whole.
    if (size_t at = t.find("[k]"); at != std::string::npos) t.replace(at, 3, nombre);
    textoCambioRunas->text = t;
  }
  if (textoSpace) {
    const eng::Key accion = teclas[eng::BoundAction::Action];
    if (!plataformaPC)
      textoSpace->text = "[\u00b7]";
    else if (accion == eng::Key::Space || !in)
      textoSpace->text = texto("Runas_Espacio");
    else
      textoSpace->text = "[" + in->KeyLabel(accion) + "]";
  }
}

}  // namespace game
