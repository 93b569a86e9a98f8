/*
 * Consent is one integer in the key-value store. Start reads it once and, unless it is set, picks
 * a panel and keeps it in mostrado_, which from then on means that an answer is awaited. Update
 * and panelMostrado work from that pointer, and AceptarPolitica clears it on the way to writing
 * the flag.
 */
#include "game/services/PoliticaPrivacidad.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"

namespace game {

eng::GameObject* PoliticaPrivacidad::PanelPara(eng::SystemLanguage idioma) const {
  switch (idioma) {
    case eng::SystemLanguage::Spanish:
      return panelES;
    case eng::SystemLanguage::French:
      return panelFR;
    case eng::SystemLanguage::Italian:
      return panelIT;
    case eng::SystemLanguage::Portuguese:
      return panelPO;
    default:
      return panelEN;
  }
}

bool PoliticaPrivacidad::aceptada() const {
  eng::KeyValueStore* store = engine().services.store;
  // Without a store the answer is no, so the panel is shown rather than skipped.
  return store && store->GetInt(kClave, 0) != 0;
}

eng::GameObject* PoliticaPrivacidad::panelMostrado() const { return mostrado_; }

void PoliticaPrivacidad::Start() {
  if (aceptada()) return;
  eng::Platform* platform = engine().services.platform;
  // With no platform service the language is Unknown, which PanelPara's default turns into the
  // English panel.
  mostrado_ = PanelPara(platform ? platform->systemLanguage() : eng::SystemLanguage::Unknown);
  if (mostrado_) mostrado_->SetActive(true);
  if (logo) logo->SetActive(false);
  if (eng::FocusNavigator* nav = navegador.get(); nav && mostrado_) {
    eng::GameObject* aceptar = mostrado_->Find("Tabla/BotonAceptar");
    nav->SetRoot(mostrado_, aceptar ? aceptar->GetComponent<eng::Button>() : nullptr);
  }
}

void PoliticaPrivacidad::Update() {
  // With a navigator the keys are left to it; reading them here too would accept the policy even
  // while the focus is on the other button.
  if (!mostrado_ || navegador.get()) return;
  eng::Input* input = engine().services.input;
  if (input && (input->GetKeyDown(eng::Key::Return) || input->GetKeyDown(eng::Key::Space))) AceptarPolitica();
}

void PoliticaPrivacidad::IrAPoliticaWeb() {
  eng::Platform* platform = engine().services.platform;
  if (urlPolitica.empty()) {
    eng::Log::Warning("No privacy policy address in the settings (privacy_policy_url).");
    return;
  }
  if (platform && !platform->OpenURL(urlPolitica)) eng::Log::Warning("The privacy policy page could not be opened.");
}

void PoliticaPrivacidad::AceptarPolitica() {
  // All five panels are hidden, not just mostrado_, so one that was already active goes as well.
  for (eng::GameObject* p : {panelES, panelFR, panelIT, panelPO, panelEN})
    if (p) p->SetActive(false);
  mostrado_ = nullptr;
  if (eng::FocusNavigator* nav = navegador.get()) nav->SetRoot(nullptr);
  if (eng::KeyValueStore* store = engine().services.store) {
    store->SetInt(kClave, 1);
    if (!store->Save()) eng::Log::Warning("The consent could not be saved; it will be asked again next time.");
  }
  if (logo) logo->SetActive(true);
}

}  // namespace game
