/*
 * Shared building blocks for menus: each helper places an object through UiBuilder, then adds the
 * house sprites, colours and behaviour. Text is bound to the language sheet by attaching an
 * IdiomaTextoFijo with the key, so an empty key leaves the label blank for the caller to fill.
 * Pictures are looked up by name through one helper that tolerates a missing asset store. Canvases
 * get a component that keeps choosing the scaling axis as the screen changes shape.
 */
#include "content/ui/EstiloUi.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/story/IdiomaTextoFijo.h"

namespace content {

// Runs on waking and again in every LateUpdate, so a resized window or turned phone is picked up
// without an event. With no canvas, renderer or positive screen size it leaves the current setting
// alone, which also avoids dividing by a zero height.
void AjusteCanvas::Ajustar() {
  auto* canvas = gameObject().GetComponent<eng::Canvas>();
  if (!canvas || !engine().services.render) return;
  const eng::Screen& s = engine().services.render->screen;
  if (s.width <= 0 || s.height <= 0) return;
  const float aspecto = static_cast<float>(s.width) / static_cast<float>(s.height);
  // The reference ratio is 540 / 960 = 0.5625. A 1280 x 720 window has 1.78, so height is matched
  // and the width grows to about 1707 units; a 1080 x 2400 phone has 0.45, so width is matched and
  // the height grows to 1200. An equal ratio takes the width, where both choices agree.
  canvas->matchWidthOrHeight = aspecto > kReferenciaAncho / kReferenciaAlto ? 1.0f : 0.0f;
}

// Gives null when there is no asset store, so the builders still create their objects.
const eng::Sprite* Dibujo(eng::Engine& e, const std::string& name) {
  return e.services.assets ? e.services.assets->GetSprite(name) : nullptr;
}

eng::Canvas* LienzoMenus(eng::Engine& e, const std::string& name, int orden) {
  eng::Canvas* c = eng::UiBuilder::MakeCanvas(e, name, {kReferenciaAncho, kReferenciaAlto}, 0, orden);
  c->gameObject().AddComponent<AjusteCanvas>();
  return c;
}

eng::Image* Fondo(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Color color) {
  eng::RectTransform* rt = eng::UiBuilder::Stretched(e, parent, name);
  return eng::UiBuilder::AddImage(rt, nullptr, color);
}

eng::RectTransform* Caja(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Vec2 pos,
                         eng::Vec2 size) {
  eng::RectTransform* rt = eng::UiBuilder::Pinned(e, parent, name, {0.5f, 0.5f}, pos, size);
  eng::Image* im = eng::UiBuilder::AddImage(rt, Dibujo(e, "ui_panel"));
  im->sliceScale = 3;
  return rt;
}

eng::Label* Texto(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                  eng::Vec2 size, const std::string& clave, float tam, eng::Color color, eng::TextAlign align,
                  bool bold) {
  eng::RectTransform* rt = eng::UiBuilder::Pinned(e, parent, name, anchor, pos, size);
  eng::Label* l = eng::UiBuilder::AddLabel(rt, "", tam, color, align, bold);
  if (!clave.empty()) rt->gameObject().AddComponent<game::IdiomaTextoFijo>()->idTexto = clave;
  return l;
}

eng::Button* Boton(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                   eng::Vec2 size, const std::string& clave, float tam, std::function<void()> accion) {
  // The caption goes in as a single space and is cleared below, so a button without a key ends up
  // with empty text.
  eng::Button* b =
      eng::UiBuilder::MakeButton(e, parent, name, anchor, pos, size, Dibujo(e, "ui_boton"), " ", tam, kColorTexto);
  if (auto* im = b->gameObject().GetComponent<eng::Image>()) im->sliceScale = 3;
  b->pressedSprite = Dibujo(e, "ui_boton_pulsado");
  eng::Label* l = Rotulo(b);
  if (l) {
    l->text.clear();
    // Insets keep the caption off the frame: a 420 x 60 button leaves it 392 x 48.
    l->gameObject().GetComponent<eng::RectTransform>()->Stretch(14, 6, 14, 6);
    if (!clave.empty()) l->gameObject().AddComponent<game::IdiomaTextoFijo>()->idTexto = clave;
  }
  // An empty std::function would throw when called, so it is never registered.
  if (accion) b->onClick.AddListener(std::move(accion));
  return b;
}

eng::Button* BotonImagen(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor,
                         eng::Vec2 pos, eng::Vec2 size, const std::string& sprite, std::function<void()> accion) {
  eng::Button* b =
      eng::UiBuilder::MakeButton(e, parent, name, anchor, pos, size, Dibujo(e, sprite), "", 1, kColorTexto);
  if (accion) b->onClick.AddListener(std::move(accion));
  return b;
}

// Finds the caption by its child name, "Texto", and gives null for a null button or one without
// that child, so callers must be ready for null.
eng::Label* Rotulo(eng::Button* b) {
  eng::GameObject* t = b ? b->gameObject().Find("Texto") : nullptr;
  return t ? t->GetComponent<eng::Label>() : nullptr;
}

}  // namespace content
