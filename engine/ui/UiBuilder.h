#pragma once
// Short-hands for content builders that lay out user-interface trees: each makes an
// object under `parent` with a RectTransform pinned or stretched as asked, and the
// widget on it. Nothing here is needed to use the widgets; it only keeps builders short.
#include <string>

#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"

namespace eng {

class Engine;
class GameObject;
class Canvas;
class Image;
class Button;
class InputField;
class RectTransform;

class UiBuilder {
 public:
  // A root object with a Canvas (reference resolution, match factor) and a RectTransform.
  static Canvas* MakeCanvas(Engine& e, const std::string& name, Vec2 reference, float match, int sortingOrder = 0);
  // An object pinned at `anchor` of its parent (pivot there too) at `position`, `size`.
  static RectTransform* Pinned(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                               Vec2 size);
  // An object stretched over its parent with insets.
  static RectTransform* Stretched(Engine& e, GameObject* parent, const std::string& name, float left = 0,
                                  float bottom = 0, float right = 0, float top = 0);
  static Image* AddImage(RectTransform* rt, const Sprite* sprite, Color color = Color::White());
  static Label* AddLabel(RectTransform* rt, const std::string& text, float size, Color color,
                         TextAlign align = TextAlign::TopLeft, bool bold = false);
  // A button: an image (the picture, nine-sliced if it has borders) with a centred label child "Texto".
  static Button* MakeButton(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size, const Sprite* sprite, const std::string& text, float textSize, Color textColor);
  // A text field: a background image, a child "Texto" label and a child "Placeholder" label.
  static InputField* MakeInputField(Engine& e, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                                    Vec2 size, const Sprite* background, const std::string& placeholder, float textSize,
                                    Color textColor, Color placeholderColor);
};

}  // namespace eng
