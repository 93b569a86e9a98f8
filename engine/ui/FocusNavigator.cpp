/*
 * Keeps one button of a chosen subtree focused and lets axes and keys drive it. Update turns input
 * into Move and Press, which act on the focused button; LateUpdate then fits the frame around the
 * result. The stored focus is only a candidate itself: focused() checks it against Candidates() on
 * every call, and EnsureFocus replaces it with the first candidate when it no longer qualifies.
 * Buttons can therefore be hidden or disabled without telling the navigator.
 */
#include "engine/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

constexpr float kGrosorMarco = 4;  // canvas units
// Larger than the 4 of the frame's thickness, which leaves a gap of 1 between frame and button.
constexpr float kHolgura = 5;      // the frame stands this far outside the button

// Reduces an axis to -1, 0 or 1; exactly 0.5 still counts as rest.
int Signo(float v) { return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0); }

}  // namespace

FocusNavigator* FocusNavigator::Create(Engine& engine, GameObject* parent, int sortingOrder) {
  ConstructionScope scope(engine);
  GameObject* obj = engine.CreateObject("FocusNavigator", parent);
  auto* canvas = obj->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->scaleWithScreenSize = false;  // one unit is one pixel: the frame follows screen rects
  auto* nav = obj->AddComponent<FocusNavigator>();
  GameObject* f = engine.CreateObject("Marco", obj);
  auto* rt = f->AddComponent<RectTransform>();
  // Anchors and pivot at the lower left corner let LateUpdate use a screen rect's origin directly
  // as the position.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  const Color oro(1.0f, 0.86f, 0.35f, 1);
  // Each side stretches along one axis through its anchors, where its size is 0, and has the fixed
  // thickness on the other. The pivots lie on the outer edge, so the strips grow inwards.
  const struct {
    const char* name;
    Vec2 aMin, aMax, pivot, size;
  } lados[] = {
      {"Abajo", {0, 0}, {1, 0}, {0.5f, 0}, {0, kGrosorMarco}},
      {"Arriba", {0, 1}, {1, 1}, {0.5f, 1}, {0, kGrosorMarco}},
      {"Izquierda", {0, 0}, {0, 1}, {0, 0.5f}, {kGrosorMarco, 0}},
      {"Derecha", {1, 0}, {1, 1}, {1, 0.5f}, {kGrosorMarco, 0}},
  };
  for (const auto& l : lados) {
    GameObject* g = engine.CreateObject(l.name, f);
    auto* lrt = g->AddComponent<RectTransform>();
    lrt->anchorMin = l.aMin;
    lrt->anchorMax = l.aMax;
    lrt->pivot = l.pivot;
    lrt->anchoredPosition = {0, 0};
    lrt->sizeDelta = l.size;
    auto* img = g->AddComponent<Image>();
    img->color = oro;
    // The frame must not catch the pointer meant for the button it surrounds.
    img->raycastTarget = false;
  }
  f->SetActive(false);
  nav->frame = rt;
  return nav;
}

std::vector<Button*> FocusNavigator::Candidates() const {
  std::vector<Button*> out;
  GameObject* r = root_.get();
  if (!r || !r->activeInHierarchy()) return out;
  for (Button* b : r->GetComponentsInChildren<Button>(false))
    if (b->enabled() && b->gameObject().activeInHierarchy() && b->IsInteractable()) out.push_back(b);
  return out;
}

// Gives null for a stored button that has left the candidates, even though focused_ still points
// to it.
Button* FocusNavigator::focused() const {
  Button* b = focused_.get();
  if (!b) return nullptr;
  for (Button* c : Candidates())
    if (c == b) return b;
  return nullptr;
}

// Stores without checking; a button outside the root is replaced at the next EnsureFocus.
void FocusNavigator::Focus(Button* button) { focused_ = button; }

void FocusNavigator::SetRoot(GameObject* root, Button* preferred) {
  if (root != root_.get()) {
    root_ = root;
    // A new root with no preference starts at its first candidate, since EnsureFocus then finds no
    // focus to keep.
    if (!preferred) focused_.reset();
  }
  if (preferred) {
    for (Button* c : Candidates())
      if (c == preferred) focused_ = preferred;
  }
  EnsureFocus();
}

void FocusNavigator::EnsureFocus() {
  if (focused()) return;
  auto c = Candidates();
  focused_ = c.empty() ? nullptr : c.front();
}

Rect FocusNavigator::ScreenRect(const Button& button) {
  auto* rt = button.gameObject().GetComponent<RectTransform>();
  if (!rt) return {};
  Vec2 c[4];
  rt->ScreenCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Expects a unit step along one axis. Without a valid focus it first takes one, then steps from
// there.
bool FocusNavigator::Move(int dx, int dy) {
  EnsureFocus();
  Button* from = focused();
  if (!from) return false;
  const Rect a = ScreenRect(*from);
  const Vec2 ca{a.x + a.width / 2, a.y + a.height / 2};
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : Candidates()) {
    if (b == from) continue;
    const Rect r = ScreenRect(*b);
    const Vec2 cb{r.x + r.width / 2, r.y + r.height / 2};
    // The offset between centres is split into its part along the direction and its distance from
    // that line. Going right, a button at (100, 0) scores 100 and one at (60, 30) scores 60 + 2 *
    // 30 = 120, so the first wins.
    const float along = (cb.x - ca.x) * static_cast<float>(dx) + (cb.y - ca.y) * static_cast<float>(dy);
    const float across = std::fabs((cb.x - ca.x) * static_cast<float>(dy) - (cb.y - ca.y) * static_cast<float>(dx));
    if (along <= 1) continue;  // not that way
    // Nearest along the direction, with buttons off the line costing twice their offset.
    const float score = along + 2 * across;
    // The strict comparison leaves ties to the earlier candidate.
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (!best) return false;
  focused_ = best;
  return true;
}

bool FocusNavigator::Press() {
  EnsureFocus();
  Button* b = focused();
  if (!b) return false;
  // Invokes onClick directly, without a pointer release; focused() has already ruled out a button
  // that is not interactable.
  b->onClick.Invoke();
  return true;
}

void FocusNavigator::Update() {
  if (!readsInput) return;
  const Input* in = engine().services.input;
  if (!in || Candidates().empty()) {
    // Forgetting the held direction makes one still held when buttons appear count as a new press,
    // which moves at once.
    heldDx_ = heldDy_ = 0;
    return;
  }
  int dx = Signo(in->GetAxisRaw("Horizontal"));
  int dy = Signo(in->GetAxisRaw("Vertical"));
  if (dx != 0 && dy != 0) dx = 0;  // a diagonal counts as its vertical part
  const float dt = engine().time.unscaledDeltaTime;
  if (dx != heldDx_ || dy != heldDy_) {
    heldDx_ = dx;
    heldDy_ = dy;
    heldFor_ = 0;
    nextRepeat_ = kPrimeraRepeticion;
    if (dx != 0 || dy != 0) Move(dx, dy);
  } else if (dx != 0 || dy != 0) {
    heldFor_ += dt;
    if (heldFor_ >= nextRepeat_) {
      // Advances from the planned time, not the actual one, so steps fall due at 0.4, 0.55 and 0.7
      // s without drift. A long frame still makes one step.
      nextRepeat_ += kRepeticion;
      Move(dx, dy);
    }
  }
  // Comes after the move, so a press in the same frame goes to the newly focused button.
  if (in->GetKeyDown(Key::Return) || in->GetKeyDown(Key::Space)) Press();
}

void FocusNavigator::LateUpdate() {
  if (!frame) return;
  Button* b = focused();
  if (!b) EnsureFocus(), b = focused();
  GameObject& f = frame->gameObject();
  if (!b) {
    if (f.activeSelf()) f.SetActive(false);
    return;
  }
  const Rect r = ScreenRect(*b);
  // The frame is placed on every call, so it follows a button that moves. A rect at (100, 200) of
  // 80x40 gives a frame at (95, 195) of 90x50.
  frame->anchoredPosition = {r.x - kHolgura, r.y - kHolgura};
  frame->sizeDelta = {r.width + 2 * kHolgura, r.height + 2 * kHolgura};
  if (!f.activeSelf()) f.SetActive(true);
}

}  // namespace eng
