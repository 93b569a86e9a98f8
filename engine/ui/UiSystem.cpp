/*
 * Walks the object trees of the enabled canvases, both to list what is drawn and to find what lies
 * under a point. One recursive function, Visit, serves both uses, so drawing order and hit order
 * agree; RaycastAll only reverses the result. Route runs once a frame from the hook set by Attach
 * and turns hits into presses, drags, releases and scrolling. Between frames it keeps the pressed
 * widget, the scroll view that may take over the drag, and the last pointer position.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {
constexpr float kDragThreshold = 8;  // pixels a press moves before it scrolls

Rect Bounds(const Vec2 c[4]) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that do not overlap give a zero size, not a negative one: spans 0..10 and 20..30 meet at
  // x0 = 20, x1 = 10, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

// The hook captures this, so it must be gone before the object is.
UiSystem::~UiSystem() { Detach(); }

void UiSystem::Attach(Engine& engine) {
  // Attaching twice would otherwise leave the earlier hook installed and route each frame twice.
  Detach();
  engine_ = &engine;
  engine.services.ui = this;
  hook_ = engine.AddBeginFrameHook([this](Engine&) { Route(); });
  // Canvases enabled before the system was attached register now.
  for (GameObject* root : engine.roots())
    for (Canvas* c : root->GetComponentsInChildren<Canvas>())
      if (c->isActiveAndEnabled()) {
        c->SetEnableOrder(NextEnableOrder());
        Register(c);
      }
}

void UiSystem::Detach() {
  if (!engine_) return;
  engine_->RemoveHook(hook_);
  // Another UiSystem may have taken the slot since; only our own entry is cleared.
  if (engine_->services.ui == this) engine_->services.ui = nullptr;
  engine_ = nullptr;
}

void UiSystem::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiSystem::Unregister(Canvas* c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (auto* c : canvases_)
    if (c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // At equal sortingOrder the canvas enabled later is drawn later, so it ends up on top.
    return a->enableOrder() < b->enableOrder();
  });
  return out;
}

const UiSystem::Parts& UiSystem::PartsOf(GameObject* g) const {
  // The cached component pointers are good only for one structure version, so a change drops the
  // whole table. Without an engine there is no version to compare, and the table is rebuilt on
  // each call.
  if (!engine_ || partsVersion_ != engine_->structureVersion()) {
    parts_.clear();
    partsVersion_ = engine_ ? engine_->structureVersion() : 0;
  }
  auto [it, fresh] = parts_.try_emplace(g);
  Parts& p = it->second;
  if (!fresh) return p;
  p.group = g->GetComponent<CanvasGroup>();
  p.rect = g->GetComponent<RectTransform>();
  for (auto* gr : g->GetComponents<Graphic>())
    p.graphics.push_back({gr, dynamic_cast<Label*>(gr) != nullptr, dynamic_cast<Image*>(gr)});
  p.selectables = g->GetComponents<Selectable>();
  p.mask = g->GetComponent<RectMask>();
  return p;
}

void UiSystem::Visit(GameObject* g, Canvas* canvas, float alpha, bool blocks, const Rect* clip,
                     std::vector<UiDrawItem>* draws, std::vector<UiHit>* hits, Vec2 point) const {
  if (!g->activeInHierarchy() || g->pendingDestroy()) return;
  const Parts& parts = PartsOf(g);
  // Only pointers are cached; enabled flags, alpha and colours are read on each visit. Alpha
  // multiplies down the tree (0.5 inside 0.5 gives 0.25), and once a group stops blocking raycasts
  // no group below can turn that back on.
  if (auto* cg = parts.group; cg && cg->enabled()) {
    alpha *= cg->alpha;
    blocks = blocks && cg->blocksRaycasts;
  }
  auto* rt = parts.rect;
  Rect myClip;
  bool clipped = false;
  if (rt) {
    for (const Parts::Drawn& d : parts.graphics) {
      Graphic* gr = d.graphic;
      if (!gr->enabled()) continue;
      UiDrawItem item;
      item.kind = d.label ? UiDrawItem::Kind::Label : UiDrawItem::Kind::Quad;
      rt->ScreenCorners(item.corners);
      item.graphic = gr;
      Color c = gr->color;
      c.a *= alpha;
      const Sprite* sprite = nullptr;
      if (auto* im = d.image) sprite = im->sprite;
      for (auto* sel : parts.selectables) {
        // A widget without a targetGraphic tints the first graphic on its object.
        Graphic* target = sel->targetGraphic ? sel->targetGraphic : parts.graphics.front().graphic;
        if (target != gr || !sel->enabled()) continue;
        c = c * sel->TintColor();
        if (sel->pressed() && sel->pressedSprite) sprite = sel->pressedSprite;
      }
      item.sprite = sprite;
      item.color = c;
      if (draws) draws->push_back(item);
      // The clip tested here comes from the masks above; this object's own mask does not limit its
      // own graphics.
      if (hits && gr->raycastTarget && blocks && rt->ContainsScreenPoint(point) && (!clip || clip->Contains(point)))
        hits->push_back({g, gr, canvas});
    }
    if (auto* mask = parts.mask; mask && mask->enabled()) {
      Vec2 corners[4];
      rt->ScreenCorners(corners);
      myClip = Bounds(corners);
      // A nested mask can only narrow the area, never widen it past the outer one.
      if (clip) myClip = Intersect(myClip, *clip);
      clipped = true;
    }
  }
  // The push follows the object's own items and the pop follows its children, so the clip covers
  // just the children and the pairs nest correctly.
  if (clipped && draws) {
    UiDrawItem push;
    push.kind = UiDrawItem::Kind::PushClip;
    push.clip = myClip;
    draws->push_back(push);
  }
  for (auto* ch : g->children()) Visit(ch, canvas, alpha, blocks, clipped ? &myClip : clip, draws, hits, point);
  if (clipped && draws) {
    UiDrawItem pop;
    pop.kind = UiDrawItem::Kind::PopClip;
    // The pop carries the outer clip to go back to, or an empty rect when there was none.
    pop.clip = clip ? *clip : Rect{};
    draws->push_back(pop);
  }
}

std::vector<UiDrawItem> UiSystem::CollectDraws() const {
  std::vector<UiDrawItem> out;
  for (auto* c : SortedCanvases()) Visit(&c->gameObject(), c, 1, true, nullptr, &out, nullptr, {});
  return out;
}

std::vector<UiHit> UiSystem::RaycastAll(Vec2 screen) const {
  std::vector<UiHit> hits;
  for (auto* c : SortedCanvases()) Visit(&c->gameObject(), c, 1, true, nullptr, nullptr, &hits, screen);
  std::reverse(hits.begin(), hits.end());  // last drawn is on top
  return hits;
}

InputField* UiSystem::focused() const { return focused_.get(); }
Selectable* UiSystem::pressed() const { return pressed_.get(); }

void UiSystem::Focus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  // The new field is stored before either callback runs, so focused() already answers with it
  // inside SetFocused.
  focused_ = field;
  if (old) old->SetFocused(false);
  if (field) field->SetFocused(true);
}

namespace {
// Finds the nearest active T at or above g. The search stops after the first object holding a
// Canvas, so a hit never reaches widgets outside its own canvas.
template <class T>
T* FindUp(GameObject* g) {
  for (; g; g = g->parent()) {
    for (auto* c : g->GetComponents<T>())
      if (c->isActiveAndEnabled()) return c;
    if (g->GetComponent<Canvas>()) break;
  }
  return nullptr;
}
bool IsUnder(GameObject* g, GameObject* ancestor) {
  for (; g; g = g->parent())
    if (g == ancestor) return true;
  return false;
}
}  // namespace

void UiSystem::Route() {
  overlay_.clear();
  if (!engine_) return;
  Input* in = engine_->services.input;
  if (!in) return;
  Vec2 p = in->pointer();

  if (in->GetMouseButtonDown(0)) {
    auto hits = RaycastAll(p);
    Selectable* target = nullptr;
    ScrollView* sv = nullptr;
    if (!hits.empty()) {
      target = FindUp<Selectable>(hits.front().gameObject);
      sv = FindUp<ScrollView>(hits.front().gameObject);
    }
    // Done before the IsInteractable test, so pressing a disabled widget also ends the edit.
    if (focused_ && target != focused_.get()) Focus(nullptr);
    if (target && !target->IsInteractable()) target = nullptr;  // the press is eaten
    // Lets go of a widget still marked from an earlier press.
    if (pressed_) pressed_->pressed_ = false;
    pressed_ = target;
    if (target) {
      target->pressed_ = true;
      target->OnPointerDown(p);
    }
    // A widget that handles drags itself, such as a slider in a list, keeps the scroll view out. A
    // press on a disabled button can still scroll, because sv was found independently of target.
    dragScroll_ = (target && target->dragsItself()) ? nullptr : sv;
    scrolling_ = false;
    pressPos_ = lastPos_ = p;
  } else if (in->GetMouseButton(0)) {
    // Distance is measured from the press point: 7 pixels away is still a press, 9 starts a
    // scroll. The widget is then released without OnPointerUp, so a scroll does not end as a
    // click.
    if (dragScroll_ && !scrolling_ && (p - pressPos_).Magnitude() > kDragThreshold) {
      scrolling_ = true;
      if (pressed_) {
        pressed_->pressed_ = false;
        pressed_ = nullptr;
      }
    }
    if (scrolling_ && dragScroll_) {
      float sf = 1;
      if (auto* c = dragScroll_->gameObject().GetComponent<RectTransform>()
                        ? dragScroll_->GetComponent<RectTransform>()->canvas()
                        : nullptr)
        sf = c->scaleFactor();
      // Screen pixels become canvas units: 30 pixels at a scale factor of 1.5 scroll by 20.
      dragScroll_->ScrollBy((p.y - lastPos_.y) / sf);
    } else if (pressed_ && p != lastPos_) {
      pressed_->OnDrag(p);
    }
    lastPos_ = p;
  }
  // Not an else branch, so a press and release within one frame are both handled.
  if (in->GetMouseButtonUp(0)) {
    if (Selectable* s = pressed_.get()) {
      bool over = false;
      auto hits = RaycastAll(p);
      // The topmost hit may be a child, such as the button's label, hence the walk up to the
      // pressed object.
      if (!hits.empty()) over = IsUnder(hits.front().gameObject, &s->gameObject());
      // State is cleared first, so nothing here touches the widget after its handler has run.
      s->pressed_ = false;
      pressed_ = nullptr;
      s->OnPointerUp(p, over);
    }
    dragScroll_ = nullptr;
    scrolling_ = false;
  }
  if (in->scrollDelta() != 0) {
    auto hits = RaycastAll(p);
    if (!hits.empty())
      if (auto* sv = FindUp<ScrollView>(hits.front().gameObject))
        sv->ScrollBy(-in->scrollDelta() * sv->scrollSensitivity);
  }
  // A widget disabled or hidden while held is dropped without an OnPointerUp.
  if (pressed_ && !pressed_->isActiveAndEnabled()) {
    pressed_->pressed_ = false;
    pressed_ = nullptr;
  }
}

}  // namespace eng
