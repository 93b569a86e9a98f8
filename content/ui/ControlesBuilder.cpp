/*
 * Lays out a controls menu as one column of buttons inside a framed box and hands back the panel
 * that receives their presses. The builder creates the layer and its panel component first, then
 * gives each button a callback into that panel. The captions that vary are left blank here and
 * their labels stored in the panel, while the title, reset and back texts are bound to language
 * keys.
 */
#include "content/ui/ControlesBuilder.h"

#include "content/ui/EstiloUi.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/ControlesPanel.h"

namespace content {

game::ControlesPanel* BuildControlesPanel(eng::Engine& e, eng::GameObject* lienzo) {
  eng::RectTransform* capa = eng::UiBuilder::Stretched(e, lienzo, "PanelControles");
  eng::Color fondo = kColorFondo;
  fondo.a = 0.9f;
  eng::UiBuilder::AddImage(capa, nullptr, fondo);
  // Added before the buttons because their callbacks capture this pointer.
  auto* panel = capa->gameObject().AddComponent<game::ControlesPanel>();
  eng::GameObject* caja = &Caja(e, &capa->gameObject(), "Caja", {0, 0}, {500, 890})->gameObject();
  Texto(e, caja, "Titulo", {0.5f, 1}, {0, -50}, {440, 60}, "Controles_Titulo", 40, kColorTitulo, eng::TextAlign::Center,
        true);
  // Rows are placed by their offset from the box's centre, going down: 285, 215, 145 and so on. At
  // 60 units high and 70 apart, they leave gaps of 10.
  float y = 285;
  const float paso = 70;
  for (int i = 0; i < eng::KeyBindings::kCount; ++i, y -= paso) {
    eng::Button* fila = Boton(e, caja, "BotonTecla_" + std::to_string(i), {0.5f, 0.5f}, {0, y}, {420, 60}, "", 24,
                              [panel, i] { panel->ElegirAccion(i); });
    panel->rotulos[static_cast<size_t>(i)] = Rotulo(fila);
  }
  // The loop has already moved y one step past the last action, so this widens the gap before the
  // switches from 10 to 20.
  y -= 10;
  eng::Button* completa = Boton(e, caja, "BotonPantallaCompleta", {0.5f, 0.5f}, {0, y}, {420, 60}, "", 22,
                                [panel] { panel->BotonPantallaCompleta(); });
  panel->rotuloPantallaCompleta = Rotulo(completa);
  y -= paso;
  eng::Button* vsync =
      Boton(e, caja, "BotonVSync", {0.5f, 0.5f}, {0, y}, {420, 60}, "", 22, [panel] { panel->BotonVSync(); });
  panel->rotuloVSync = Rotulo(vsync);
  y -= paso;
  Boton(e, caja, "BotonRestablecer", {0.5f, 0.5f}, {0, y}, {420, 60}, "Controles_Restablecer", 22,
        [panel] { panel->BotonRestablecer(); });
  Boton(e, caja, "BotonVolver", {0.5f, 0}, {0, 60}, {260, 64}, "Menu_Volver", 24, [panel] { panel->Cerrar(); });
  capa->gameObject().SetActive(false);
  return panel;
}

}  // namespace content
