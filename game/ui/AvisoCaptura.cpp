/*
 * Builds the notice on the first call as a root object with its own canvas, and on later calls
 * finds that object again by name and rewrites its text. Each call refills the countdown, so a
 * second screenshot taken while the notice is up prolongs it instead of stacking another one.
 * Update drains the countdown in unscaled time and then hides only the panel; the root stays
 * active, ready for the next call.
 */
#include "game/ui/AvisoCaptura.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"

namespace game {

std::string AvisoCaptura::Texto(const std::string& ruta, bool guardada) {
  TempoManager* tm = TempoManager::instance.get();
  LanguageManager* lang = tm ? tm->languageManager.get() : nullptr;
  std::optional<std::string> linea;
  if (lang) linea = lang->GetText(guardada ? "Aviso_Captura" : "Aviso_CapturaFallida");
  if (!linea) return ruta;
  std::string t = *linea;
  // Only the first marker is filled, and 3 is its length. A line without the marker is shown as it
  // stands, so the path does not appear then.
  size_t at = t.find("[x]");
  if (at != std::string::npos) t.replace(at, 3, ruta);
  return t;
}

AvisoCaptura* AvisoCaptura::Mostrar(eng::Engine& engine, const std::string& ruta, bool guardada) {
  AvisoCaptura* aviso = nullptr;
  // A root that has the name but not the component is passed over, and the search goes on.
  for (eng::GameObject* r : engine.roots())
    if (r->name == kNombre)
      if ((aviso = r->GetComponent<AvisoCaptura>())) break;
  if (!aviso) {
    eng::ConstructionScope obra(engine);
    eng::GameObject* raiz = engine.CreateObject(kNombre);
    raiz->DontDestroyOnLoad();
    auto* canvas = raiz->AddComponent<eng::Canvas>();
    canvas->sortingOrder = 1000;     // above every panel and fade
    canvas->matchWidthOrHeight = 1;  // as tall on a wide window as on a phone
    aviso = raiz->AddComponent<AvisoCaptura>();
    eng::GameObject* panel = engine.CreateObject("Panel", raiz);
    auto* rt = panel->AddComponent<eng::RectTransform>();
    // With a size delta of zero the panel fills its anchors exactly: from 3% to 97% of the
    // canvas's width and from 1.5% to 11% of its height.
    rt->anchorMin = {0.03f, 0.015f};
    rt->anchorMax = {0.97f, 0.11f};
    rt->sizeDelta = {0, 0};
    auto* fondo = panel->AddComponent<eng::Image>();
    fondo->color = eng::Color::FromBytes(11, 8, 20, 215);
    fondo->raycastTarget = false;
    eng::GameObject* linea = engine.CreateObject("Texto", panel);
    auto* lrt = linea->AddComponent<eng::RectTransform>();
    lrt->anchorMin = {0.02f, 0};
    lrt->anchorMax = {0.98f, 1};
    lrt->sizeDelta = {0, 0};
    auto* label = linea->AddComponent<eng::Label>();
    label->alignment = eng::TextAlign::Center;
    label->fontSize = 20;
    label->wordWrap = true;
    label->color = eng::Color::FromBytes(255, 236, 170);
    aviso->texto = label;
    aviso->panel = panel;
  }
  if (aviso->texto) aviso->texto->text = Texto(ruta, guardada);
  if (aviso->panel) aviso->panel->SetActive(true);
  aviso->restante = kSegundos;
  return aviso;
}

void AvisoCaptura::Update() {
  // Zero or less means idle, so the panel is switched off once, in the frame where the count runs
  // out.
  if (restante <= 0) return;
  restante -= engine().time.unscaledDeltaTime;
  if (restante <= 0 && panel) panel->SetActive(false);
}

}  // namespace game
