#pragma once
// A one-line text field. A click on it gives it the keyboard focus (and starts the
// system's text input); while focused, typed text (Input::inputString) is added at the
// end, Backspace removes the last letter (a whole UTF-8 code point), Return or Escape or a
// click elsewhere ends the edit. characterLimit counts code points (0: no limit); text
// past the limit is dropped. Line breaks and control characters are never taken in.
// onValueChanged is called after every change (typing, SetText), onEndEdit once when an
// edit ends; switching the field off ends its edit quietly (no onEndEdit). The field's
// text shows in textComponent, the placeholder while it is empty and not being edited.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Label;

class InputField : public Selectable {
 public:
  Label* textComponent = nullptr;
  Label* placeholder = nullptr;
  int characterLimit = 0;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  void SetTextWithoutNotify(const std::string& t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerUp(Vec2 screen, bool stillOver) override;
  void Update() override;  // takes the frame's typed text and keys
  void OnDisable() override;

 private:
  friend class UiSystem;
  void SetFocused(bool on);
  std::string Sanitize(const std::string& t) const;
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace eng
