#pragma once
// The user-interface service (engine.services.ui): it knows the enabled canvases, answers
// the hit test, routes the primary pointer to widgets and lists what the renderer draws.
//
// Hit test (RaycastAll): every graphic with raycastTarget, enabled and active, whose
// rect contains the screen point (edges included), inside the clip of every scroll view
// above it and not under a CanvasGroup that blocks no raycasts; topmost first: canvases
// of higher sortingOrder first, within a canvas later in draw order (depth-first, later
// siblings) first. Each hit names its object, so callers test tags ("Cruceta", "Runa").
//
// Pointer routing, every frame in a begin-frame hook after Input's (attach Input first):
// a primary-button press goes to the nearest Selectable at or above the topmost hit (a
// hit with no such widget eats the press, so a panel blocks what is under it); moves
// while held are drags; the release calls OnPointerUp with whether the pointer is still
// over the pressed widget. A press on nothing, or on something that is not a text field,
// ends the focused text field's edit. The wheel scrolls the scroll view under the pointer.
// In phone mode the mouse is both the pointer and touch 0, so routing by pointer covers
// both. The hook also clears the immediate-mode overlay of the previous frame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Geometry.h"
#include "engine/render/Sprite.h"

namespace eng {

class Engine;
class GameObject;
class Graphic;
class Canvas;
class Selectable;
class InputField;
class ScrollView;
class Label;
class CanvasGroup;
class RectTransform;
class Image;
class RectMask;

// A text of the immediate-mode overlay: drawn over everything in the frame it was given.
struct OverlayText {
  Rect rect;         // screen pixels
  std::string text;  // rich text
  float pixelSize = 15;
  Color color = Color(1, 0, 0);
  bool bold = false;
};

struct UiHit {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

// One thing to draw, in screen pixels, back to front.
struct UiDrawItem {
  enum class Kind { Quad, Label, PushClip, PopClip } kind = Kind::Quad;
  Vec2 corners[4];  // Quad/Label: the rect's corners (lower-left first, ccw)
  Rect clip;        // PushClip: axis-aligned screen rect
  const Sprite* sprite = nullptr;
  Color color;
  const Graphic* graphic = nullptr;  // the Image or Label
};

class UiSystem {
 public:
  // Sets engine.services.ui, installs the routing hook and takes in the canvases that
  // are already enabled.
  void Attach(Engine& engine);
  void Detach();
  ~UiSystem();

  std::vector<UiHit> RaycastAll(Vec2 screen) const;
  bool IsPointerOverUi(Vec2 screen) const { return !RaycastAll(screen).empty(); }

  // Canvases by draw order (back to front).
  std::vector<Canvas*> SortedCanvases() const;
  // Draw items of every canvas, back to front.
  std::vector<UiDrawItem> CollectDraws() const;

  InputField* focused() const;
  void Focus(InputField* field);  // nullptr ends the edit
  Selectable* pressed() const;

  // Immediate-mode overlay (the on-screen log): texts given during a frame are drawn
  // after every canvas, top-left aligned and wrapped in their rect, and forgotten when
  // the next frame begins.
  void OverlayLabel(const OverlayText& text) { overlay_.push_back(text); }
  const std::vector<OverlayText>& overlay() const { return overlay_; }

  // One routing step (the hook calls it; tests with an Input may call it directly).
  void Route();

  // Used by Canvas.
  void Register(Canvas* c);
  void Unregister(Canvas* c);
  uint64_t NextEnableOrder() { return ++enableCounter_; }

 private:
  void Visit(GameObject* g, Canvas* canvas, float alpha, bool blocks, const Rect* clip, std::vector<UiDrawItem>* draws,
             std::vector<UiHit>* hits, Vec2 point) const;
  // The components of an object that the walk over a canvas asks for, found once and kept
  // until the scene's shape changes (Engine::structureVersion): a frame's drawing looks
  // each of them up again otherwise.
  struct Parts {
    CanvasGroup* group = nullptr;
    RectTransform* rect = nullptr;
    struct Drawn {
      Graphic* graphic;
      bool label;
      Image* image;
    };
    std::vector<Drawn> graphics;
    std::vector<Selectable*> selectables;
    RectMask* mask = nullptr;
  };
  const Parts& PartsOf(GameObject* g) const;
  mutable std::unordered_map<const GameObject*, Parts> parts_;
  mutable uint64_t partsVersion_ = 0;
  Engine* engine_ = nullptr;
  int hook_ = 0;
  std::vector<Canvas*> canvases_;
  uint64_t enableCounter_ = 0;
  Ref<Selectable> pressed_;
  Ref<InputField> focused_;
  Ref<ScrollView> dragScroll_;
  bool scrolling_ = false;
  Vec2 pressPos_, lastPos_;
  std::vector<OverlayText> overlay_;
};

}  // namespace eng
