/*
 * Plays the demo scene headless through scripted pointer, text and key events, each tied to a
 * frame number. A click on the button must start one jump and let the animation return to rest. A
 * click on the field must then send typing there, so the greeting changes while Space leaves the
 * jump count alone. Drawing comes last, on the scene those steps leave behind.
 */
#include <gtest/gtest.h>

#include "content/demo/DemoController.h"
#include "content/demo/DemoScene.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

// Averages two opposite corners, c[0] and c[2]. The object must have a RectTransform, as the
// result is used unchecked.
Vec2 CentreOf(GameObject* g) {
  Vec2 c[4];
  g->GetComponent<RectTransform>()->ScreenCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

TEST(DemoScene, TheButtonMakesTheMinotaurJumpAndTheFieldGreets) {
  media_test::MediaWorld w;
  Assets assets(LAB_SOURCE_ASSETS);
  w.engine.services.assets = &assets;
  std::string err;
  ASSERT_TRUE(content::DemoScene::LoadAssets(w.engine, &err)) << err;
  content::DemoScene::Register(w.engine);
  // The scene loads only after its assets and registration are in place, and the lookups below
  // need its objects to exist.
  w.engine.scenes.LoadNow(0);
  ScriptedInput script(w.engine, w.input);
  auto* ctl = w.engine.FindRoot("Demo")->GetComponent<content::DemoController>();
  auto* anim = w.engine.FindRoot("Minotauro")->GetComponent<Animator>();
  GameObject* button = w.engine.FindRoot("Canvas")->Find("Mandos/BotonSaltar");
  GameObject* field = w.engine.FindRoot("Canvas")->Find("Mandos/CampoNombre");
  ASSERT_TRUE(button && field);
  // The hit test finds the button at its centre, with the label on it not in the way.
  ASSERT_FALSE(w.ui.RaycastAll(CentreOf(button)).empty());
  EXPECT_EQ(w.ui.RaycastAll(CentreOf(button)).front().gameObject, button);

  script.PointerDown(3, CentreOf(button));
  script.PointerUp(4, CentreOf(button));
  // Five frames carry the run past both the press and the release.
  for (int i = 0; i < 5; ++i) w.Frame();
  EXPECT_EQ(ctl->saltos(), 1);
  EXPECT_EQ(anim->currentStateName(), "Salto");
  GameObject* sprite = w.engine.FindRoot("Minotauro")->Find("Sprite");
  w.Frame();
  w.Frame();
  EXPECT_GT(sprite->localPosition().y, 0.2f);  // in the air
  for (int i = 0; i < 20; ++i) w.Frame();
  EXPECT_EQ(anim->currentStateName(), "Quieto");

  // The frames already played have used up the low numbers, so the second script counts from the
  // current frame. The click comes before the text because the field must have the focus to
  // receive it.
  const int64_t f = w.engine.time.frameCount;
  script.PointerDown(f + 1, CentreOf(field));
  script.PointerUp(f + 2, CentreOf(field));
  script.Text(f + 3, "Ariadna");
  script.Tap(f + 4, Key::Space);  // typing: Space does not jump
  for (int i = 0; i < 10; ++i) w.Frame();
  EXPECT_EQ(ctl->saltos(), 1);
  EXPECT_EQ(w.engine.FindRoot("Canvas")->Find("Mandos/Saludo")->GetComponent<Label>()->text,
            content::DemoController::Saludo("Ariadna"));
  w.renderer.Draw(w.engine);
  EXPECT_GT(w.renderer.lastFrame().commands.size(), 20u);
}

}  // namespace
