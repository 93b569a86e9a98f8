#pragma once
// Asks once per installation for consent to the privacy policy, before the game opens:
// on a first launch the consent panel in the device's language (Spanish, French,
// Italian, Portuguese, else English; chosen by the language's exact name, so a Catalan
// or Basque device gets the English panel here) is shown and the logo hidden; the
// policy button opens the policy page in the browser, the accept button stores
// "PrivacyPolicy" = 1 (flushed at once), hides the panels and shows the logo, which
// lets the loading screen go on. Later launches show no panel.
//
// The keyboard and the gamepad reach the panel's buttons through `navegador`: the focus
// starts on the accept button (the arrows move it to the policy button), Enter, Space or
// the pad's A press the focused one. Without a navigator Enter or Space accepts.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/platform/Platform.h"

namespace eng {
class GameObject;
class Button;
class FocusNavigator;
}  // namespace eng

namespace game {

class PoliticaPrivacidad : public eng::Behaviour {
 public:
  static constexpr const char* kClave = "PrivacyPolicy";

  std::string urlPolitica;  // the policy page (a setting; https only)
  eng::GameObject* panelES = nullptr;
  eng::GameObject* panelFR = nullptr;
  eng::GameObject* panelIT = nullptr;
  eng::GameObject* panelPO = nullptr;
  eng::GameObject* panelEN = nullptr;
  eng::GameObject* logo = nullptr;
  eng::Ref<eng::FocusNavigator> navegador;

  // Before the first frame: the panel of the device's language on a first launch.
  void Start() override;
  void Update() override;

  // The panels' buttons.
  void IrAPoliticaWeb();
  void AceptarPolitica();

  // The panel shown for a device language.
  eng::GameObject* PanelPara(eng::SystemLanguage idioma) const;
  bool aceptada() const;
  // The panel now shown, or nullptr.
  eng::GameObject* panelMostrado() const;

 private:
  eng::GameObject* mostrado_ = nullptr;
};

}  // namespace game
