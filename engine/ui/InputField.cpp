/*
 * Edits one line of UTF-8 text while focused. Typed input and SetText both pass through Sanitize,
 * and Refresh copies the result to the label. Focus changes go through the UI system when there is
 * one, which calls back into SetFocused, the place where the state flips and onEndEdit fires.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"

namespace eng {

std::string InputField::Sanitize(const std::string& t) const {
  std::string out;
  int points = 0;
  for (size_t i = 0; i < t.size();) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    // The lead byte tells the sequence length: 0xC3 starts two bytes. A stray continuation byte
    // gives 0 and is dropped.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > t.size()) {
      ++i;
      continue;
    }  // a broken byte: drop it
    bool ok = true;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) ok = false;
    if (!ok) {
      // Skips only the lead byte, so a valid character right after it is still found.
      ++i;
      continue;
    }
    if (n == 1 && (c < 0x20 || c == 0x7F)) {
      ++i;
      continue;
    }  // line breaks, tabs, control characters
    // Counts code points, not bytes, so "ñ" uses one place; a limit of 0 or less means none.
    if (characterLimit > 0 && points >= characterLimit) break;
    out.append(t, i, n);
    ++points;
    i += n;
  }
  return out;
}

void InputField::SetTextWithoutNotify(const std::string& t) {
  text_ = Sanitize(t);
  Refresh();
}

void InputField::SetText(const std::string& t) {
  std::string before = text_;
  SetTextWithoutNotify(t);
  // Compares the cleaned text, so typing into a full field raises no event.
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_) return;
  if (auto* ui = engine().services.ui) {
    ui->Focus(this);
    return;  // Focus calls back into SetFocused
  }
  SetFocused(true);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  if (auto* ui = engine().services.ui; ui && ui->focused() == this) {
    ui->Focus(nullptr);
    return;
  }
  SetFocused(false);
}

void InputField::SetFocused(bool on) {
  // Stops a repeated call from firing onEndEdit twice.
  if (focused_ == on) return;
  focused_ = on;
  if (auto* in = engine().services.input) in->textInputWanted = on;
  Refresh();
  if (!on) onEndEdit.Invoke(text_);
}

void InputField::OnPointerUp(Vec2 /*screen*/, bool stillOver) {
  if (stillOver && IsInteractable()) ActivateInputField();
}

void InputField::Update() {
  if (!focused_) {
    return;
  }
  Input* in = engine().services.input;
  if (!in) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  std::string next = text_;
  if (!in->inputString().empty()) next += in->inputString();
  if (in->GetKeyDown(Key::Backspace) && !next.empty()) {
    // Steps back over continuation bytes, so one Backspace removes a whole code point. Text typed
    // in the same frame is already appended and goes first.
    size_t i = next.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(next[i]) & 0xC0) == 0x80) --i;
    next.erase(i);
  }
  if (next != text_) SetText(next);
  // Runs after SetText, so onEndEdit receives this frame's typing. Escape keeps the text as well.
  if (in->GetKeyDown(Key::Return) || in->GetKeyDown(Key::Escape)) DeactivateInputField();
  Refresh();
}

void InputField::OnDisable() {
  // Quietly: a field switched off (or torn down with its scene) calls no listener and
  // touches no other object, since those may be going too.
  if (!focused_) return;
  // Cleared before Focus(nullptr), so a callback into SetFocused returns early and onEndEdit stays
  // silent.
  focused_ = false;
  if (auto* in = engine().services.input) in->textInputWanted = false;
  if (auto* ui = engine().services.ui; ui && ui->focused() == this) ui->Focus(nullptr);
}

void InputField::Refresh() {
  if (textComponent) {
    textComponent->richText = false;
    // The caret shows in every other half second: 1.2 s gives 2, even, so on; 1.6 s gives 3, so
    // off. It goes to the label only, never into text_.
    bool caret = focused_ && static_cast<long long>(engine().time.unscaledTime * 2) % 2 == 0;
    textComponent->text = text_ + (caret ? "|" : "");
  }
  if (placeholder && placeholder->gameObject().activeSelf() != (text_.empty() && !focused_))
    placeholder->gameObject().SetActive(text_.empty() && !focused_);
}

}  // namespace eng
