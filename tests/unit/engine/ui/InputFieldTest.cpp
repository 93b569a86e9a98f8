// The text field: typing, backspace, the length limit and the end of an edit, also when
// it is switched off or torn down mid-edit.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/helpers/MediaFixture.h"

using namespace eng;

namespace {

using media_test::UiWorld;

TEST(InputField, TypingBackspaceLimitAndEndOfEdit) {
  UiWorld w;
  InputField* f = UiBuilder::MakeInputField(w.engine, w.root, "Nombre", {0, 0}, {200, 200}, {300, 50}, nullptr,
                                            "Tu nombre", 20, Color::Black(), Color::Grey(0.5f));
  f->characterLimit = 6;
  std::vector<std::string> changes, ends;
  f->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  f->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
  w.Run(1);
  EXPECT_TRUE(f->placeholder->gameObject().activeSelf());
  w.script.PointerDown(1, {200, 200});
  w.script.PointerUp(2, {200, 200});
  w.script.Text(3, "Ñu");
  w.script.Text(4, "\n\tá");  // control characters never get in
  w.script.Key(5, Key::Backspace, true);
  w.script.Key(6, Key::Backspace, false);
  w.script.Text(7, "ééééé");  // cut at the limit of 6 letters
  w.script.Key(8, Key::Return, true);
  w.Run(10);
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(f->text(), "Ñuéééé");
  EXPECT_EQ(changes, (std::vector<std::string>{"Ñu", "Ñuá", "Ñu", "Ñuéééé"}));
  EXPECT_EQ(ends, std::vector<std::string>{"Ñuéééé"});
  EXPECT_FALSE(w.input.textInputWanted);
  EXPECT_EQ(f->textComponent->text, "Ñuéééé");
  EXPECT_FALSE(f->placeholder->gameObject().activeSelf());
  // While not focused, typing goes nowhere; a click elsewhere ends an edit.
  w.script.Text(12, "x");
  w.Run(3);
  EXPECT_EQ(f->text(), "Ñuéééé");
  f->ActivateInputField();
  EXPECT_TRUE(w.input.textInputWanted);
  w.script.PointerDown(16, {500, 900});
  w.Run(3);
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends.size(), 2u);
  // Broken UTF-8 from a caller is dropped byte by byte.
  f->SetText(std::string("a\xC3") + "b\xE2\x82");
  EXPECT_EQ(f->text(), "ab");
}

TEST(InputField, SwitchedOffOrTornDownItEndsTheEditQuietly) {
  media_test::MediaWorld w;
  int ends = 0;
  InputField* field = nullptr;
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
  ASSERT_TRUE(w.input.textInputWanted);
  field->gameObject().SetActive(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(w.input.textInputWanted);
  EXPECT_EQ(w.ui.focused(), nullptr);
  EXPECT_EQ(ends, 0);
  field->gameObject().SetActive(true);
  field->ActivateInputField();
  // A reload while typing: the field and its labels go together, nothing is called.
  w.engine.scenes.ReloadActive();
  w.Frame();
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(w.input.textInputWanted);
  EXPECT_EQ(w.ui.focused(), nullptr);
}

}  // namespace
