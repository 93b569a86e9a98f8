/*
 * Builds small object trees out of two placements, Pinned and Stretched, and two graphics,
 * AddImage and AddLabel. The button and field makers combine these: a pinned root carries the
 * picture and the widget, and stretched children carry the texts. Pointers to the new components
 * are returned for the caller to adjust further.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Canvas* UiBuilder::MakeCanvas(Engine& e, const std::string& name, Vec2 reference, float match, int sortingOrder) {
  GameObject* g = e.CreateObject(name);
  g->AddComponent<RectTransform>();
  auto* c = g->AddComponent<Canvas>();
  c->referenceResolution = reference;
  c->matchWidthOrHeight = match;
  // The order is set after the component exists, which works because UiSystem compares
  // sortingOrder afresh on every sort.
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UiBuilder::Pinned(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                 Vec2 size) {
  GameObject* g = e.CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->Pin(anchor, position, size);
  return rt;
}

RectTransform* UiBuilder::Stretched(Engine& e, GameObject* parent, const std::string& name, float left, float bottom,
                                    float right, float top) {
  GameObject* g = e.CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->Stretch(left, bottom, right, top);
  return rt;
}

Image* UiBuilder::AddImage(RectTransform* rt, const Sprite* sprite, Color color) {
  auto* im = rt->gameObject().AddComponent<Image>();
  im->sprite = sprite;
  im->color = color;
  return im;
}

Label* UiBuilder::AddLabel(RectTransform* rt, const std::string& text, float size, Color color, TextAlign align,
                           bool bold) {
  auto* l = rt->gameObject().AddComponent<Label>();
  l->text = text;
  l->fontSize = size;
  l->color = color;
  l->alignment = align;
  l->bold = bold;
  return l;
}

Button* UiBuilder::MakeButton(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                              Vec2 size, const Sprite* sprite, const std::string& text, float textSize,
                              Color textColor) {
  RectTransform* rt = Pinned(e, parent, name, anchor, position, size);
  // The image serves as the button's graphic: in UiSystem a Selectable with no targetGraphic tints
  // the first graphic on its own object.
  AddImage(rt, sprite);
  auto* b = rt->gameObject().AddComponent<Button>();
  // An empty text makes no child at all, so a picture-only button has no label to look up later.
  if (!text.empty())
    AddLabel(Stretched(e, &rt->gameObject(), "Texto"), text, textSize, textColor, TextAlign::Center, true);
  return b;
}

InputField* UiBuilder::MakeInputField(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor,
                                      Vec2 position, Vec2 size, const Sprite* background,
                                      const std::string& placeholder, float textSize, Color textColor,
                                      Color placeholderColor) {
  RectTransform* rt = Pinned(e, parent, name, anchor, position, size);
  AddImage(rt, background);
  auto* f = rt->gameObject().AddComponent<InputField>();
  // Insets of 16 at the sides and 4 above and below leave a 200 by 40 field a text area of 168 by
  // 32; the placeholder repeats them so both texts line up.
  f->textComponent =
      AddLabel(Stretched(e, &rt->gameObject(), "Texto", 16, 4, 16, 4), "", textSize, textColor, TextAlign::MiddleLeft);
  f->textComponent->wordWrap = false;
  f->placeholder = AddLabel(Stretched(e, &rt->gameObject(), "Placeholder", 16, 4, 16, 4), placeholder, textSize,
                            placeholderColor, TextAlign::MiddleLeft);
  f->placeholder->wordWrap = false;
  // UiSystem multiplies a widget's tint onto its graphic's colour, so white leaves the background
  // unchanged and 0.9 grey darkens it slightly.
  f->normalColor = Color::White();
  f->pressedColor = Color::Grey(0.9f);
  return f;
}

}  // namespace eng
