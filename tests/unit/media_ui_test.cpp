/*
 * Drives the widgets with scripted pointer, key and text events and checks both their state and
 * what their listeners receive. Events are queued under a frame number and happen only when the
 * frames are run, so each new batch in a test must use numbers beyond the frames already played.
 * Positions are canvas pixels with y growing upward, on a canvas of 540 by 960. Most tests share
 * one fixture with a ready canvas; the last builds its canvas inside a scene because it has to
 * reload it.
 */
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "tests/unit/MediaFixture.h"

using namespace eng;

namespace {

struct UiWorld : media_test::MediaWorld {
  GameObject* root;
  // The base class is built before this member, so engine and input already exist when the script
  // binds to them.
  ScriptedInput script{engine, input};
  UiWorld() { root = &UiBuilder::MakeCanvas(engine, "C", {540, 960}, 0)->gameObject(); }
  Button* MakeButton(const char* name, Vec2 centre, int* clicks) {
    Button* b = UiBuilder::MakeButton(engine, root, name, {0, 0}, centre, {100, 50}, nullptr, name, 20, Color::Black());
    // A centred pivot makes the given position the middle of the button: at {100, 100} with size
    // 100 by 50 it covers x 50..150 and y 75..125.
    b->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    // The listener keeps the caller's pointer, so the counter must outlive every click that can
    // still arrive.
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
};

TEST(Button, ClickIsAPressAndAReleaseOverIt) {
  UiWorld w;
  int clicks = 0;
  Button* b = w.MakeButton("Ok", {100, 100}, &clicks);
  // The run is split between press and release: the first two frames must show the button held
  // with no click yet, the next two the click.
  w.script.PointerDown(1, {100, 100});
  w.script.PointerUp(3, {110, 90});  // still over it
  w.Run(2);
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(clicks, 0);
  w.Run(2);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(clicks, 1);
  // Released elsewhere: no click.
  w.script.PointerDown(5, {100, 100});
  w.script.PointerMove(6, {300, 300});
  w.script.PointerUp(7, {300, 300});
  w.Run(4);
  EXPECT_EQ(clicks, 1);
  // A tap within one frame clicks too.
  w.script.At(9, [](Input& in) {
    in.PushMouseMove({100, 100});
    in.PushMouseButton(0, true);
    in.PushMouseButton(0, false);
  });
  w.Run(2);
  EXPECT_EQ(clicks, 2);
  // Not interactable: no clicks, and the disabled tint.
  b->interactable = false;
  w.script.PointerDown(11, {100, 100});
  w.script.PointerUp(12, {100, 100});
  w.Run(3);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(b->TintColor(), b->disabledColor);
}

TEST(Button, TheTopmostObjectTakesThePress) {
  UiWorld w;
  int under = 0, over = 0;
  w.MakeButton("Under", {100, 100}, &under);
  // A panel image over the button eats the press.
  RectTransform* panel = UiBuilder::Pinned(w.engine, w.root, "Panel", {0, 0}, {100, 100}, {60, 60});
  UiBuilder::AddImage(panel, nullptr);
  w.MakeButton("Over", {200, 100}, &over);
  w.script.PointerDown(1, {100, 100});
  w.script.PointerUp(2, {100, 100});
  w.script.PointerDown(3, {60, 100});  // the part of Under outside the panel
  w.script.PointerUp(4, {60, 100});
  w.script.PointerDown(5, {200, 100});
  w.script.PointerUp(6, {200, 100});
  w.Run(8);
  // The first press lands on the panel and counts for nobody, the second reaches Under and the
  // third Over.
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
}

TEST(Slider, PressAndDragSetTheValue) {
  UiWorld w;
  RectTransform* rt = UiBuilder::Pinned(w.engine, w.root, "Volumen", {0, 0}, {300, 100}, {200, 20});
  rt->pivot = {0.5f, 0.5f};  // spans x 200..400
  UiBuilder::AddImage(rt, nullptr);
  auto* s = rt->gameObject().AddComponent<Slider>();
  RectTransform* fill = UiBuilder::Stretched(w.engine, &rt->gameObject(), "Fill");
  s->fillRect = fill;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The value is the distance from the left edge over the width: (250 - 200) / 200 = 0.25, then
  // 150 / 200 = 0.75. At 900 the ratio would be 3.5 and is held at 1. The release in the same
  // place adds no fourth call.
  w.script.PointerDown(1, {250, 100});  // a quarter
  w.script.PointerMove(2, {350, 100});  // three quarters
  w.script.PointerMove(3, {900, 100});  // past the end
  w.script.PointerUp(4, {900, 100});
  w.Run(6);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_NEAR(fill->rect().width, 200, 1e-3);
  // Setting the value this way moves the fill, 0.5 of 200 being 100, but leaves the listener's
  // list at three entries.
  s->SetValueWithoutNotify(0.5f);
  w.Run(1);
  EXPECT_NEAR(fill->rect().width, 100, 1e-3);
  EXPECT_EQ(seen.size(), 3u);
}

TEST(ScrollView, DragWheelAndScrollToTop) {
  UiWorld w;
  RectTransform* view = UiBuilder::Pinned(w.engine, w.root, "View", {0, 0}, {200, 200}, {200, 200});
  UiBuilder::AddImage(view, nullptr);
  auto* sv = view->gameObject().AddComponent<ScrollView>();
  RectTransform* content = UiBuilder::Pinned(w.engine, &view->gameObject(), "Content", {0.5f, 1}, {0, 0}, {200, 600});
  sv->content = content;
  int clicks = 0;
  Button* b = UiBuilder::MakeButton(w.engine, &content->gameObject(), "Row", {0.5f, 1}, {0, -50}, {200, 50}, nullptr,
                                    "", 10, Color::Black());
  b->onClick.AddListener([&] { ++clicks; });
  w.Run(1);
  // The range is what doesn't fit: 600 of content minus 200 of view. A position of 1 means the top
  // and 0 the bottom.
  EXPECT_FLOAT_EQ(sv->scrollRange(), 400);
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);
  // Dragging up by 100 pixels on the row scrolls and does not click it.
  w.script.PointerDown(1, {300, 320});
  w.script.PointerMove(2, {300, 370});
  w.script.PointerMove(3, {300, 420});
  w.script.PointerUp(4, {300, 420});
  w.Run(5);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(sv->verticalNormalizedPosition(), 1 - 100.0f / 400, 1e-4);
  // The wheel scrolls back toward the top; never past it.
  w.script.At(6, [](Input& in) {
    in.PushMouseMove({300, 300});
    in.PushScroll(10);
  });
  w.Run(2);
  EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1);
  sv->SetVerticalNormalizedPosition(0);
  // At the bottom the content is pushed up by the full range of 400; at the top its offset is 0.
  EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-4);
  sv->ScrollToTop();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-4);
}

TEST(InputField, TypingBackspaceLimitAndEndOfEdit) {
  UiWorld w;
  InputField* f = UiBuilder::MakeInputField(w.engine, w.root, "Nombre", {0, 0}, {200, 200}, {300, 50}, nullptr,
                                            "Tu nombre", 20, Color::Black(), Color::Grey(0.5f));
  // The limit counts letters, not bytes: "Ñuéééé" has 6 letters but takes 11 bytes in UTF-8.
  f->characterLimit = 6;
  std::vector<std::string> changes, ends;
  f->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  f->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
  w.Run(1);
  EXPECT_TRUE(f->placeholder->gameObject().activeSelf());
  // The click gives the field focus, without which the text that follows would be ignored.
  w.script.PointerDown(1, {200, 200});
  w.script.PointerUp(2, {200, 200});
  w.script.Text(3, "Ñu");
  w.script.Text(4, "\n\tá");  // control characters never get in
  // Must remove "á" as a whole. It takes two bytes, and removing one would leave broken text.
  w.script.Key(5, Key::Backspace, true);
  w.script.Key(6, Key::Backspace, false);
  // Two letters are already in, so four of these five fit.
  w.script.Text(7, "ééééé");  // cut at the limit of 6 letters
  w.script.Key(8, Key::Return, true);
  w.Run(10);
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(f->text(), "Ñuéééé");
  // One entry for each event that altered the text, holding the full text and not just the new
  // part. Return adds none; it only ends the edit.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ñu", "Ñuá", "Ñu", "Ñuéééé"}));
  EXPECT_EQ(ends, std::vector<std::string>{"Ñuéééé"});
  EXPECT_FALSE(w.input.textInputWanted);
  EXPECT_EQ(f->textComponent->text, "Ñuéééé");
  EXPECT_FALSE(f->placeholder->gameObject().activeSelf());
  // While not focused, typing goes nowhere; a click elsewhere ends an edit.
  w.script.Text(12, "x");
  w.Run(3);
  EXPECT_EQ(f->text(), "Ñuéééé");
  // Focus given from code asks for text input at once, with no frame needed.
  f->ActivateInputField();
  EXPECT_TRUE(w.input.textInputWanted);
  w.script.PointerDown(16, {500, 900});
  w.Run(3);
  EXPECT_FALSE(f->isFocused());
  // The second end is reported although the text did not change during that edit.
  EXPECT_EQ(ends.size(), 2u);
  // Broken UTF-8 from a caller is dropped byte by byte.
  f->SetText(std::string("a\xC3") + "b\xE2\x82");
  EXPECT_EQ(f->text(), "ab");
}

}  // namespace

namespace {

TEST(InputField, SwitchedOffOrTornDownItEndsTheEditQuietly) {
  media_test::MediaWorld w;
  int ends = 0;
  InputField* field = nullptr;
  // The builder runs again on a reload and assigns field anew, so after that the variable refers
  // to the new field and not to the destroyed one.
  w.engine.scenes.Add({"Panel",
                       [&](Engine& e) {
                         GameObject* root = &UiBuilder::MakeCanvas(e, "C", {540, 960}, 0)->gameObject();
                         field = UiBuilder::MakeInputField(e, root, "Campo", {0.5f, 0.5f}, {0, 0}, {300, 50}, nullptr,
                                                           "nombre", 20, Color::Black(), Color::Grey(0.5f));
                         field->onEndEdit.AddListener([&](const std::string&) { ++ends; });
                       },
                       {}});
  w.engine.scenes.LoadNow(0);
  w.Frame();
  field->ActivateInputField();
  // Asserted first, since the checks for false below would pass trivially if the edit had never
  // begun.
  ASSERT_TRUE(w.input.textInputWanted);
  // Switching off must release focus and text input immediately, and without calling onEndEdit; no
  // frame runs before the checks.
  field->gameObject().SetActive(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(w.input.textInputWanted);
  EXPECT_EQ(w.ui.focused(), nullptr);
  EXPECT_EQ(ends, 0);
  field->gameObject().SetActive(true);
  // Starts a second edit, so that the reload meets a field that still has the focus. If the
  // interface kept its pointer to that field, it would refer to a destroyed object.
  field->ActivateInputField();
  // A reload while typing: the field and its labels go together, nothing is called.
  w.engine.scenes.ReloadActive();
  w.Frame();
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(w.input.textInputWanted);
  EXPECT_EQ(w.ui.focused(), nullptr);
}

}  // namespace
