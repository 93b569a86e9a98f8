/*
 * Chooses the text of the top banner and writes it to the label. Until the thread is held, the
 * text comes from the current room or from the step of the intro. ConseguirHilo sets
 * hiloConseguido, which nothing here clears, and from then on room changes and collected units
 * lead to the count. Every choice ends in Mostrar, and the texts come from the language table
 * reached through the registry.
 */
#include "game/thread/DisplayBannerSuperior.h"

#include "engine/ui/Label.h"
#include "game/core/ListaObjetosObtenibles.h"
#include "game/core/TempoManager.h"
#include "game/story/LanguageManager.h"
#include "game/thread/HiloGenerator.h"
#include "game/ui/PopUpNuevoObjeto.h"
#include "game/world/Mapa.h"

namespace game {

namespace {

std::string TextoDe(const char* clave) {
  TempoManager* tm = TempoManager::instance.get();
  LanguageManager* lang = tm ? tm->languageManager.get() : nullptr;
  if (!lang) return clave;
  // A missing manager or entry falls back to the key itself, which then appears on the banner.
  return lang->GetText(clave).value_or(clave);
}

}  // namespace

void DisplayBannerSuperior::Awake() { TempoManager::Registrar(&TempoManager::displayBannerSuperior, this); }

void DisplayBannerSuperior::Start() {
  CopiarReferencias();
  // Two texts already in the list are kept; a shorter list is replaced whole.
  if (textosDisplay.size() < 2) textosDisplay = {TextoDe("Display_HiloRecorrido"), TextoDe("Display_SigueElHilo")};
  SeleccionarTextoSegunSala();
}

void DisplayBannerSuperior::CopiarReferencias() {
  TempoManager* tm = TempoManager::instance.get();
  if (!tm) return;
  if (!mapa) mapa = tm->mapa;
  if (!hilo) hilo = tm->hiloGenerator;
}

void DisplayBannerSuperior::SeleccionarTextoSegunSala() {
  CopiarReferencias();
  if (hiloConseguido) {
    Mostrar(TextoDeCuenta(hilo ? hilo->hiloRecorrido : 0));
    return;
  }
  if (!mapa) return;
  switch (mapa->salaActual) {
    // The banner keeps its text in these two cases; in Olympus the intro sets it through
    // SeleccionarTextoEnOlimpo.
    case SalaActual::Ninguna:
    case SalaActual::Olimpo:
      return;
    case SalaActual::Sala_0:
      MostrarClave("Display_DerrotaATeseo");
      return;
    default:
      MostrarClave("Display_Sobrevive");
      return;
  }
}

void DisplayBannerSuperior::ConseguirHilo() {
  hiloConseguido = true;
  SeleccionarTextoSegunSala();
}

void DisplayBannerSuperior::ConseguirHiloConAlerta() {
  ConseguirHilo();
  TempoManager* tm = TempoManager::instance.get();
  if (tm && tm->popUpNuevoObjeto) tm->popUpNuevoObjeto->MostrarObjeto(true, ListaObjetosObtenibles::Hilo);
}

void DisplayBannerSuperior::ActualizarHiloRecorrido(int hiloRecorrido) {
  if (!hiloConseguido) {
    // Before the thread is held the number is ignored and the room's goal is shown again.
    SeleccionarTextoSegunSala();
    return;
  }
  Mostrar(TextoDeCuenta(hiloRecorrido));
}

void DisplayBannerSuperior::SeleccionarTextoEnOlimpo(IntroScene escena) {
  switch (escena) {
    case IntroScene::Puente:
      MostrarClave("Display_LiberateDeLaJaula");
      return;
    case IntroScene::Charla:
      MostrarClave("Display_NoEnfadesAHera");
      return;
    case IntroScene::ColocateDerecha:
      MostrarClave("Display_ColocateJuntoAHera");
      return;
    case IntroScene::PactoConHera:
      MostrarClave("Display_PactaConHera");
      return;
    default:
      return;
  }
}

std::string DisplayBannerSuperior::TextoDeCuenta(int hiloRecorrido) {
  // Looked up once: before the first frame, or at the first count shown before it.
  if (textosDisplay.size() < 2) textosDisplay = {TextoDe("Display_HiloRecorrido"), TextoDe("Display_SigueElHilo")};
  // The count can fall to zero or below when units are given back, and the second text then
  // replaces the number. A count of 12 gives the first text followed by ": 12m".
  if (hiloRecorrido <= 0) return textosDisplay[1];
  return textosDisplay[0] + ": " + std::to_string(hiloRecorrido) + "m";
}

void DisplayBannerSuperior::MostrarClave(const char* clave) { Mostrar(TextoDe(clave)); }

void DisplayBannerSuperior::Mostrar(const std::string& texto) {
  // Kept even without a label, so Texto still answers.
  texto_ = texto;
  if (textoBannerSuperior) textoBannerSuperior->text = texto;
}

std::string DisplayBannerSuperior::Texto() const { return texto_; }

}  // namespace game
