/*
 * Checks where canvas objects end up on the screen and which of them a screen point hits. The
 * first tests compare scale factors and corners with numbers worked out by hand; the later ones
 * place named boxes and compare the names a raycast returns, topmost first. Layout is in canvas
 * units with y upwards, while corners and hit points are in screen pixels, so the canvas scale
 * factor stands between the two. Most checks run without a frame in between, but after an object
 * or component is destroyed a frame is run first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

// Each case sets the screen size before the canvas is made and reads the factor without running a
// frame.
TEST(Canvas, ScaleFactorMatchesWidthHeightOrBetween) {
  struct Case {
    int w, h;
    // 0 follows the width and 1 the height. Between them the two ratios are blended by powers:
    // 1080 × 960 has ratios 2 and 1, and a match of 0.5 gives the square root of 2, about 1.414,
    // not the average 1.5.
    float match;
    float expected;
  };
  const Case cases[] = {
      {540, 960, 0, 1},           {1080, 1920, 0, 2},         {1080, 1920, 1, 2},
      {1080, 960, 0, 2},          {1080, 960, 1, 1},          {1080, 960, 0.5f, std::sqrt(2.0f)},
      {800, 600, 0, 800 / 540.f}, {800, 600, 1, 600 / 960.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    media_test::MediaWorld w;
    w.renderer.screen.width = c.w;
    w.renderer.screen.height = c.h;
    Canvas* canvas = UiBuilder::MakeCanvas(w.engine, "C", {540, 960}, c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5);
    Vec2 size = canvas->size();
    // Whatever the match, the canvas width in units times the factor must fill the screen width.
    EXPECT_NEAR(size.x * canvas->scaleFactor(), c.w, 1e-2);
    // Match 0 keeps the reference width; match 1 the reference height.
    if (c.match == 0) {
      EXPECT_NEAR(size.x, 540, 1e-2);
    }
    if (c.match == 1) {
      EXPECT_NEAR(size.y, 960, 1e-2);
    }
  }
}

// The factors of 2 below turn canvas units into pixels. Corner 0 is the lower left of an unturned
// rect; corners 1 and 2 lie on its right side.
TEST(RectTransform, AnchorsPivotSizeScaleAndTurnPlaceTheRect) {
  media_test::MediaWorld w;
  w.renderer.screen = {1080, 1920, 160};
  Canvas* canvas = UiBuilder::MakeCanvas(w.engine, "C", {540, 960}, 0);  // scale 2
  GameObject* root = &canvas->gameObject();
  Vec2 c[4];

  // Pinned to the top-right corner, pivot there: 100 × 50 units inset by (-10, -20).
  RectTransform* pin = UiBuilder::Pinned(w.engine, root, "Pin", {1, 1}, {-10, -20}, {100, 50});
  // The right edge is at 540 - 10 = 530 units and the left at 430, so corner 0 is at x 860; the
  // bottom is at 960 - 20 - 50 = 890 units, y 1780.
  pin->ScreenCorners(c);
  EXPECT_NEAR(c[0].x, (540 - 10 - 100) * 2, 1e-3);
  EXPECT_NEAR(c[0].y, (960 - 20 - 50) * 2, 1e-3);
  EXPECT_NEAR(c[2].x, (540 - 10) * 2, 1e-3);

  // Stretched with insets follows the parent.
  RectTransform* s = UiBuilder::Stretched(w.engine, root, "S", 10, 20, 30, 40);
  // The insets are left, bottom, right and top: the width loses 10 + 30 and the height 20 + 40.
  // This rect is in canvas units, unlike the corners.
  Rect r = s->rect();
  EXPECT_NEAR(r.width, 540 - 40, 1e-3);
  EXPECT_NEAR(r.height, 960 - 60, 1e-3);
  s->ScreenCorners(c);
  EXPECT_NEAR(c[0].x, 20, 1e-3);
  EXPECT_NEAR(c[0].y, 40, 1e-3);

  // A scale of -1 mirrors about the pivot: the corners swap sides, the box stays.
  RectTransform* m = UiBuilder::Pinned(w.engine, root, "M", {0.5f, 0.5f}, {0, 0}, {100, 40});
  m->gameObject().SetLocalScale({-1, 1, 1});
  m->ScreenCorners(c);
  EXPECT_NEAR(c[0].x, (270 + 50) * 2, 1e-3);
  EXPECT_NEAR(c[1].x, (270 - 50) * 2, 1e-3);
  // The box covers x 440 to 640 and y 920 to 1000, so (630, 960) is inside. Mirroring reverses the
  // order of the corners, and the test for a point must cope with that.
  EXPECT_TRUE(m->ContainsScreenPoint({540 + 90, 960}));

  // A half turn about the pivot: the lower-left corner goes to the upper right.
  m->gameObject().SetLocalScale({1, 1, 1});
  m->gameObject().SetLocalRotation(180);
  m->ScreenCorners(c);
  // Both coordinates change sides: corner 0 goes from (220, 460) to (320, 500) in units, which is
  // (640, 1000) on the screen.
  EXPECT_NEAR(c[0].x, (270 + 50) * 2, 1e-3);
  EXPECT_NEAR(c[0].y, (480 + 20) * 2, 1e-3);

  // A child of a moved parent moves with it; localPosition adds an offset.
  RectTransform* child = UiBuilder::Pinned(w.engine, &pin->gameObject(), "Child", {0, 0}, {0, 0}, {10, 10});
  // The offset is in canvas units too: the left edge moves from 430 to 435, so from 860 to 870
  // pixels.
  child->gameObject().SetLocalPosition({5, 0, 0});
  child->ScreenCorners(c);
  EXPECT_NEAR(c[0].x, (540 - 110 + 5) * 2, 1e-3);
}

// A world with one canvas for the hit tests. They use the same numbers for box positions and
// screen points, so they rely on the screen giving a scale factor of 1.
struct HitWorld : media_test::MediaWorld {
  Canvas* canvas;
  GameObject* root;
  HitWorld() {
    canvas = UiBuilder::MakeCanvas(engine, "C", {540, 960}, 0);
    root = &canvas->gameObject();
  }
  // Anchor and pivot are both at the lower left, so pos is the box's lower-left corner measured
  // from that of its parent. The image has no picture and still counts as a target.
  Image* Box(GameObject* parent, const char* name, Vec2 pos, Vec2 size, const char* tag = "Untagged") {
    RectTransform* rt = UiBuilder::Pinned(engine, parent, name, {0, 0}, pos, size);
    rt->pivot = {0, 0};
    rt->gameObject().tag = tag;
    return UiBuilder::AddImage(rt, nullptr);
  }
  // Keeps the order of the raycast, so a comparison checks the stacking as well as the set of
  // objects hit.
  std::vector<std::string> Names(Vec2 p) {
    std::vector<std::string> out;
    for (auto& h : ui.RaycastAll(p)) out.push_back(h.gameObject->name);
    return out;
  }
};

TEST(UiHitTest, TopmostFirstAcrossSiblingsChildrenAndCanvases) {
  HitWorld w;
  Image* back = w.Box(w.root, "Back", {0, 0}, {300, 300});
  w.Box(&back->gameObject(), "Child", {0, 0}, {100, 100});  // relative to Back
  w.Box(w.root, "Front", {50, 50}, {100, 100}, "Cruceta");
  Canvas* over = UiBuilder::MakeCanvas(w.engine, "Over", {540, 960}, 0, 5);
  w.Box(&over->gameObject(), "Popup", {80, 80}, {20, 20});
  using V = std::vector<std::string>;
  // The point lies in all four boxes: Popup covers 80 to 100, Front 50 to 150, Child 0 to 100 and
  // Back 0 to 300. A child lies over its parent, and a later sibling over the earlier one with all
  // its children.
  EXPECT_EQ(w.Names({90, 90}), (V{"Popup", "Front", "Child", "Back"}));
  EXPECT_EQ(w.Names({10, 10}), (V{"Child", "Back"}));
  EXPECT_EQ(w.Names({250, 250}), (V{"Back"}));
  EXPECT_EQ(w.Names({400, 400}), V{});
  // At 120 both Popup and Child have ended, so Front is the topmost.
  auto hits = w.ui.RaycastAll({120, 120});
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits.front().gameObject->CompareTag("Cruceta"));
  // Edges count as inside.
  EXPECT_EQ(w.Names({150, 150}).front(), "Front");
}

// Everything added after Back covers (20, 20) and would come before it if it were hit, so a result
// of Back alone proves that each of them was passed over.
TEST(UiHitTest, InvisibleToTheHitTest) {
  HitWorld w;
  w.Box(w.root, "Back", {0, 0}, {300, 300});
  Image* noRay = w.Box(w.root, "NoRaycast", {0, 0}, {100, 100});
  noRay->raycastTarget = false;
  Image* hidden = w.Box(w.root, "Hidden", {0, 0}, {100, 100});
  hidden->gameObject().SetActive(false);
  Image* off = w.Box(w.root, "Disabled", {0, 0}, {100, 100});
  off->SetEnabled(false);
  GameObject* group = &UiBuilder::Stretched(w.engine, w.root, "Group")->gameObject();
  // Set on the parent, it must take effect on the image below it. The group object has no image
  // and is no target itself.
  group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  w.Box(group, "PassThrough", {0, 0}, {100, 100});
  // A label is not a hit target by default.
  UiBuilder::AddLabel(UiBuilder::Pinned(w.engine, w.root, "Text", {0, 0}, {50, 50}, {100, 100}), "hola", 20,
                      Color::White());
  EXPECT_EQ(w.Names({20, 20}), std::vector<std::string>{"Back"});
  // Switching the canvas off hides everything on it.
  w.canvas->gameObject().SetActive(false);
  EXPECT_TRUE(w.Names({20, 20}).empty());
}

// The walk over the canvases keeps each object's components between frames: one added
// or removed afterwards counts at once.
TEST(UiHitTest, ComponentsAddedOrRemovedAfterTheFirstWalkCount) {
  HitWorld w;
  using V = std::vector<std::string>;
  w.Box(w.root, "Back", {0, 0}, {300, 300});
  GameObject* panel = &UiBuilder::Stretched(w.engine, w.root, "Panel")->gameObject();
  Image* front = w.Box(panel, "Front", {0, 0}, {100, 100});
  EXPECT_EQ(w.Names({20, 20}), (V{"Front", "Back"}));
  panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(w.Names({20, 20}), V{"Back"});
  w.engine.Destroy(panel->GetComponent<CanvasGroup>());
  // The destroyed component is gone once a frame has run; additions are checked without one.
  w.Frame();
  EXPECT_EQ(w.Names({20, 20}), (V{"Front", "Back"}));
  front->gameObject().AddComponent<RectMask>();
  // Reaches to 200 in both directions, while the mask on its parent ends at 100, so (150, 150) is
  // in this box but cut off.
  w.Box(&front->gameObject(), "Inside", {0, 0}, {200, 200});
  EXPECT_EQ(w.Names({150, 150}), V{"Back"});  // clipped to Front
  w.engine.Destroy(front);                    // the picture goes, its mask stays
  w.Frame();
  // Front can no longer be hit, yet its child still can, and the next check shows the mask still
  // clipping at 100.
  EXPECT_EQ(w.Names({20, 20}), (V{"Inside", "Back"}));
  EXPECT_EQ(w.Names({150, 150}), V{"Back"});
}

TEST(UiHitTest, AMaskClipsWhatIsUnderIt) {
  HitWorld w;
  Image* view = w.Box(w.root, "View", {0, 0}, {100, 100});
  view->gameObject().AddComponent<RectMask>();
  // Spans y -200 to 200, but the mask lets through 0 to 100: (50, 50) hits it, (50, 150) does not.
  // The masked object itself stays a target.
  w.Box(&view->gameObject(), "Long", {0, -200}, {100, 400});
  EXPECT_EQ(w.Names({50, 50}), (std::vector<std::string>{"Long", "View"}));
  EXPECT_TRUE(w.Names({50, 150}).empty());  // part of Long outside the mask
}

// Both changes turn about the pivot at (100, 100). The point (150, 120) lies in the box as first
// placed, so missing it afterwards shows that the hit test follows the scale and the rotation.
TEST(UiHitTest, MirroredAndTurnedObjectsAreHitWhereTheyAreDrawn) {
  HitWorld w;
  Image* pad = w.Box(w.root, "Pad", {100, 100}, {100, 50}, "Cruceta");
  pad->rectTransform()->pivot = {0, 0};
  pad->gameObject().SetLocalScale({-1, 1, 1});  // now spans x 0..100
  EXPECT_EQ(w.Names({50, 120}), std::vector<std::string>{"Pad"});
  EXPECT_TRUE(w.Names({150, 120}).empty());
  pad->gameObject().SetLocalScale({1, 1, 1});
  pad->gameObject().SetLocalRotation(90);  // now spans x 50..100, y 100..200
  // Before the turn the box ended at y 150, so this point is reached only because the turn is
  // counterclockwise and makes it 100 high.
  EXPECT_EQ(w.Names({75, 180}), std::vector<std::string>{"Pad"});
  EXPECT_TRUE(w.Names({150, 120}).empty());
}

}  // namespace

namespace {

// Builds its own engine to control the order: the canvas exists first, and attaching the system
// must find it without being told.
TEST(UiHitTest, CanvasesMadeBeforeTheSystemIsAttachedAreSeen) {
  Engine engine;
  Canvas* canvas = UiBuilder::MakeCanvas(engine, "Early", {540, 960}, 0);
  UiBuilder::AddImage(UiBuilder::Stretched(engine, &canvas->gameObject(), "Panel"), nullptr);
  UiSystem ui;
  ui.Attach(engine);
  auto hits = ui.RaycastAll({10, 10});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->name, "Panel");
  // Destroying the canvas takes it out of the system.
  engine.Destroy(&canvas->gameObject());
  // The frame carries out the destruction. After it the system must have dropped the canvas from
  // its list too, or the next raycast would walk a destroyed object.
  engine.Frame(1.0 / 30);
  EXPECT_TRUE(ui.RaycastAll({10, 10}).empty());
  EXPECT_TRUE(ui.SortedCanvases().empty());
}

}  // namespace
