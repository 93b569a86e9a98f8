#pragma once
// The house look of the menus and pop-ups, for the builders of content/ui: panels of
// dark stone in a gold frame, stone buttons whose captions come from the language
// sheet, and text in the game's colours. Every canvas of the menus is laid out for a
// phone held upright (540 × 960 units) and keeps at least that much room on any screen
// (AjusteCanvas), so one layout fits a phone and a desktop window alike.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"

namespace eng {
class Engine;
class GameObject;
class Button;
class Canvas;
class Image;
class RectTransform;
}  // namespace eng

namespace content {

inline const eng::Color kColorTexto{0.95f, 0.92f, 0.84f, 1};
inline const eng::Color kColorTitulo{1.0f, 0.84f, 0.42f, 1};
inline const eng::Color kColorTenue{0.72f, 0.68f, 0.80f, 1};
inline const eng::Color kColorFondo{0.07f, 0.055f, 0.09f, 1};
inline constexpr float kReferenciaAncho = 540;
inline constexpr float kReferenciaAlto = 960;

// Keeps a canvas at least 540 units wide and 960 high: it matches the screen's width on
// screens taller than the reference and its height on wider ones.
class AjusteCanvas : public eng::Behaviour {
 public:
  void Awake() override { Ajustar(); }
  void LateUpdate() override { Ajustar(); }
  void Ajustar();
};

// A root canvas with AjusteCanvas, drawn at `orden`.
eng::Canvas* LienzoMenus(eng::Engine& e, const std::string& name, int orden);
// A full-screen backdrop that takes every press under it.
eng::Image* Fondo(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Color color);
// A framed box centred at `pos` (from the parent's centre).
eng::RectTransform* Caja(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Vec2 pos,
                         eng::Vec2 size);
// A label pinned at `anchor` of the parent; with a key, its text comes from the sheet.
eng::Label* Texto(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                  eng::Vec2 size, const std::string& clave, float tam, eng::Color color,
                  eng::TextAlign align = eng::TextAlign::Center, bool bold = false);
// A stone button with a caption (from the sheet when `clave` is set) that calls `accion`.
eng::Button* Boton(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos,
                   eng::Vec2 size, const std::string& clave, float tam, std::function<void()> accion);
// An image button (a picture, no frame).
eng::Button* BotonImagen(eng::Engine& e, eng::GameObject* parent, const std::string& name, eng::Vec2 anchor,
                         eng::Vec2 pos, eng::Vec2 size, const std::string& sprite, std::function<void()> accion);
// The caption label of a button made by Boton.
eng::Label* Rotulo(eng::Button* b);
const eng::Sprite* Dibujo(eng::Engine& e, const std::string& name);

}  // namespace content
