/*
 * Keeps a single piece of state, the number of the row that waits for a key, and writes all its
 * texts afresh from the bindings and the renderer. Choosing a row sets that number; Update then
 * looks at the keys pressed until one cancels the wait or is bound, and goes back to idle. While
 * idle it rewrites the texts each frame, which picks up changes made outside the panel.
 */
#include "game/ui/ControlesPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "game/core/TempoManager.h"
#include "game/player/TeclasDelJugador.h"
#include "game/story/LanguageManager.h"
#include "game/ui/PreferenciaVSync.h"

namespace game {

const char* ControlesPanel::ClaveAccion(eng::BoundAction a) {
  // Indexed by the action's number, so the order here has to be that of BoundAction.
  static const char* claves[eng::KeyBindings::kCount] = {"Controles_Arriba",    "Controles_Derecha", "Controles_Abajo",
                                                         "Controles_Izquierda", "Controles_Accion",  "Controles_Atras"};
  return claves[static_cast<int>(a)];
}

std::string ControlesPanel::Texto(const char* clave) const {
  TempoManager* tm = TempoManager::instance.get();
  LanguageManager* lang = tm ? tm->languageManager.get() : nullptr;
  // A missing table or key shows the key itself, so a row is never blank for want of a
  // translation.
  std::optional<std::string> t = lang ? lang->GetText(clave) : std::nullopt;
  return t ? *t : std::string(clave);
}

void ControlesPanel::Abrir() {
  esperando = -1;
  gameObject().SetActive(true);
  // OnEnable redraws too, but it does not run when the panel was already active; this call covers
  // that case.
  Refrescar();
}

void ControlesPanel::Cerrar() {
  esperando = -1;
  gameObject().SetActive(false);
}

void ControlesPanel::OnEnable() { Refrescar(); }

void ControlesPanel::ElegirAccion(int accion) {
  // Numbers outside the table are dropped here, because Update later casts the waiting number to
  // an action without a test.
  if (accion < 0 || accion >= eng::KeyBindings::kCount) return;
  esperando = accion;
  Refrescar();
}

void ControlesPanel::BotonRestablecer() {
  esperando = -1;
  TeclasDelJugador::Restablecer(engine());
  Refrescar();
}

void ControlesPanel::BotonPantallaCompleta() {
  if (eng::Renderer* r = engine().services.render) r->SetFullscreen(!r->screen.fullScreen);
  Refrescar();
}

void ControlesPanel::BotonVSync() {
  eng::Renderer* r = engine().services.render;
  if (!r) return;
  r->SetVSync(!r->vsync);
  // What gets saved is the state read back from the renderer after the change, not the value asked
  // for.
  PreferenciaVSync::Guardar(engine().services.store, r->vsync);
  Refrescar();
}

void ControlesPanel::Refrescar() {
  const eng::KeyBindings b = TeclasDelJugador::Actuales(engine());
  const eng::Input* in = engine().services.input;
  for (int i = 0; i < eng::KeyBindings::kCount; ++i) {
    eng::Label* l = rotulos[static_cast<size_t>(i)].get();
    if (!l) continue;
    const auto a = static_cast<eng::BoundAction>(i);
    const std::string tecla = i == esperando ? Texto("Controles_PulsaTecla") : (in ? in->KeyLabel(b[a]) : "");
    l->text = Texto(ClaveAccion(a)) + ":  " + tecla;
  }
  if (eng::Label* l = rotuloPantallaCompleta.get()) {
    const eng::Renderer* r = engine().services.render;
    const bool completa = r && r->screen.fullScreen;
    l->text = Texto("Controles_PantallaCompleta") + ":  " + Texto(completa ? "Controles_Si" : "Controles_No");
  }
  if (eng::Label* l = rotuloVSync.get()) {
    const eng::Renderer* r = engine().services.render;
    l->text = Texto("Controles_VSync") + ":  " + Texto(r && r->vsync ? "Controles_Si" : "Controles_No");
  }
}

void ControlesPanel::Update() {
  const eng::Input* in = engine().services.input;
  if (!in) return;
  if (esperando < 0) {
    Refrescar();  // the window may have gone fullscreen with F11 meanwhile
    return;
  }
  const eng::Key k = in->lastPhysicalKeyDown();
  if (k == eng::Key::None) return;
  // Escape is tested before Bindable, so it cannot be bound from this panel. A key that is not
  // bindable changes nothing, and the row goes on waiting.
  if (k == eng::Key::Escape) {
    esperando = -1;  // gives up the wait
  } else if (eng::KeyBindings::Bindable(k)) {
    TeclasDelJugador::Asignar(engine(), static_cast<eng::BoundAction>(esperando), k);
    esperando = -1;
  }
  Refrescar();
}

}  // namespace game
