/*
 * Builds the loading scene in code: a camera, a canvas with the logo and the loading bar, five
 * hidden consent panels and the two components that run them. Register hands the engine a builder,
 * and Build does the work when the engine calls it. Build reads the language sheet once as plain
 * text and picks a column from the system language; Texto then searches that text for each label.
 * PoliticaPrivacidad and CargarJuego are given the same logo object.
 */
#include "content/services/EscenaCarga.h"

#include <algorithm>
#include <cctype>

#include "content/services/AjusteDeCanvas.h"
#include "content/services/EstiloServicios.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/services/CargarJuego.h"
#include "game/services/PoliticaPrivacidad.h"
#include "game/story/LanguageManager.h"

namespace content {

namespace {

using eng::UiBuilder;

// Applied to both sides of the key comparison, so letter case does not matter there. The unsigned
// char parameter is needed: std::tolower is undefined for the negative values a plain char can
// hold.
std::string Minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct Textos {
  std::string titulo, texto, leer, aceptar;
};

// Builds one consent panel and returns it hidden. politica must not be null and must already have
// its urlPolitica, because the read button is switched off here, once, when the address is empty.
eng::GameObject* PanelConsentimiento(eng::Engine& e, eng::GameObject* canvas, const char* sufijo, const Textos& t,
                                     game::PoliticaPrivacidad* politica) {
  eng::Assets* assets = e.services.assets;
  auto pic = [assets](const char* n) { return assets ? assets->GetSprite(n) : nullptr; };
  eng::RectTransform* fondo = UiBuilder::Stretched(e, canvas, std::string("Panel") + sufijo);
  UiBuilder::AddImage(fondo, nullptr, kVeloPanel);
  eng::GameObject* panel = &fondo->gameObject();

  eng::RectTransform* tabla = UiBuilder::Pinned(e, panel, "Tabla", {0.5f, 0.5f}, {0, 0}, {480, 640});
  eng::Image* marco = UiBuilder::AddImage(tabla, pic("panel_piedra"));
  marco->sliceScale = 4;
  eng::GameObject* t0 = &tabla->gameObject();
  UiBuilder::AddLabel(UiBuilder::Pinned(e, t0, "Titulo", {0.5f, 1}, {0, -40}, {420, 56}), t.titulo, 38, kOro,
                      eng::TextAlign::Center, true);
  eng::Label* cuerpo = UiBuilder::AddLabel(UiBuilder::Pinned(e, t0, "Texto", {0.5f, 1}, {0, -110}, {400, 300}), t.texto,
                                           25, kPergamino, eng::TextAlign::TopCenter);
  cuerpo->lineSpacing = 1.15f;

  eng::Button* leer = UiBuilder::MakeButton(e, t0, "BotonLeer", {0.5f, 0}, {0, 150}, {360, 68}, pic("boton_piedra"),
                                            t.leer, 27, kPergamino);
  eng::Button* aceptar = UiBuilder::MakeButton(e, t0, "BotonAceptar", {0.5f, 0}, {0, 64}, {360, 72}, pic("boton_oro"),
                                               t.aceptar, 29, kPiedraOscura);
  for (eng::Button* b : {leer, aceptar})
    if (auto* img = b->GetComponent<eng::Image>()) img->sliceScale = 4;
  leer->onClick.AddListener([politica] { politica->IrAPoliticaWeb(); });
  aceptar->onClick.AddListener([politica] { politica->AceptarPolitica(); });
  // Without a policy address there is no page to open.
  if (politica->urlPolitica.empty()) leer->interactable = false;
  panel->SetActive(false);
  return panel;
}

}  // namespace

// Scans the sheet from the top on each call and takes the first row whose key matches and that has
// a text cell. columna counts from 0 after the key. For a row of key, A and B, columna 1 gives B,
// and columna 4 falls back to A.
std::string EscenaCarga::Texto(const std::string& hoja, const std::string& key, int columna) {
  const std::string buscada = Minusculas(key);
  size_t pos = 0;
  while (pos < hoja.size()) {
    size_t fin = hoja.find('\n', pos);
    if (fin == std::string::npos) fin = hoja.size();
    std::string linea = hoja.substr(pos, fin - pos);
    pos = fin + 1;
    // Cuts the line at its last bar, so earlier bars stay in the text.
    if (size_t bar = linea.rfind('|'); bar != std::string::npos) linea.resize(bar);
    std::vector<std::string> celdas;
    // Splits on tabs and keeps empty cells, so a blank translation does not shift the columns
    // after it. Even an empty line gives one cell, which makes celdas[0] valid below.
    for (size_t a = 0;;) {
      size_t tab = linea.find('\t', a);
      celdas.push_back(linea.substr(a, tab == std::string::npos ? std::string::npos : tab - a));
      if (tab == std::string::npos) break;
      a = tab + 1;
    }
    std::string clave = game::LanguageManager::TextoDeCelda(celdas[0]);
    if (Minusculas(clave) != buscada) continue;
    size_t c = static_cast<size_t>(1 + columna);
    if (c < celdas.size()) return game::LanguageManager::TextoDeCelda(celdas[c]);
    // A row too short for this column yields its first text; a row with only a key is passed over
    // and the search goes on.
    if (celdas.size() > 1) return game::LanguageManager::TextoDeCelda(celdas[1]);
  }
  eng::Log::Error("The language sheet has no text for " + key);
  return {};
}

int EscenaCarga::Register(eng::Engine& engine, const EscenaCargaOptions& options) {
  // The lambda holds its own copy of options, so the scene can be built after the caller's object
  // is gone.
  return engine.scenes.Add({kName, [options](eng::Engine& e) { Build(e, options); }, {}});
}

void EscenaCarga::Build(eng::Engine& engine, const EscenaCargaOptions& options) {
  eng::Assets* assets = engine.services.assets;
  auto pic = [assets](const char* n) { return assets ? assets->GetSprite(n) : nullptr; };
  std::string hoja, err;
  // Without an asset service hoja stays empty: each Texto call then logs an error and returns an
  // empty string, and the scene is still built.
  if (assets && !assets->ReadText("lang/language_sheet.txt", &hoja, &err)) eng::Log::Error(err);
  eng::Platform* platform = engine.services.platform;
  // The language's enum value is used directly as the column, so the enum order has to follow the
  // sheet's columns.
  const int columna = static_cast<int>(
      game::LanguageManager::IdiomaSegunSistema(platform ? platform->systemLanguage() : eng::SystemLanguage::Unknown));

  eng::GameObject* camObj = engine.CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->SetLocalPosition({0, 0, -10});
  camObj->AddComponent<eng::Camera>()->backgroundColor = eng::Color::FromBytes(18, 14, 22);

  eng::Canvas* canvas = UiBuilder::MakeCanvas(engine, "CanvasCarga", {540, 960}, 0);
  // The reference shape is 540 / 960 = 0.5625. A 1920 x 1080 window (1.78) matches the height, a
  // 1080 x 2400 phone (0.45) the width.
  canvas->gameObject().AddComponent<AjusteDeCanvas>();
  eng::GameObject* raiz = &canvas->gameObject();

  eng::RectTransform* logoRt = UiBuilder::Pinned(engine, raiz, "Logo", {0.5f, 0.5f}, {0, 90}, {256, 256});
  UiBuilder::AddImage(logoRt, pic("logo_laberinto"));

  eng::RectTransform* marco = UiBuilder::Pinned(engine, raiz, "BarraDeCarga", {0.5f, 0.5f}, {0, -130}, {360, 40});
  UiBuilder::AddImage(marco, pic("barra_carga_marco"))->sliceScale = 4;
  eng::RectTransform* hilo = UiBuilder::Stretched(engine, &marco->gameObject(), "Hilo", 10, 10, 10, 10);
  eng::Image* relleno = UiBuilder::AddImage(hilo, pic("barra_carga_hilo"));
  relleno->sliceScale = 3;
  relleno->fillMethod = eng::Image::FillMethod::Horizontal;
  relleno->fillAmount = 0;
  eng::RectTransform* cargando =
      UiBuilder::Pinned(engine, &marco->gameObject(), "Texto", {0.5f, 0}, {0, -44}, {360, 36});
  UiBuilder::AddLabel(cargando, Texto(hoja, "Carga_Texto", columna), 24, kPergamino, eng::TextAlign::Center);

  // The consent first: its choice (and the logo hidden) is made before the loading
  // sequence first looks at the logo.
  auto* politica = engine.CreateObject("PoliticaPrivacidad")->AddComponent<game::PoliticaPrivacidad>();
  politica->urlPolitica = options.urlPolitica;
  politica->logo = &logoRt->gameObject();
  struct Idioma {
    const char* sufijo;
    eng::GameObject* game::PoliticaPrivacidad::*panel;
  };
  // The suffix picks the keys and the member pointer picks the field that receives the panel: ES
  // reads Privacidad_ES_Titulo and its siblings and fills panelES. The column is the device's for
  // all five.
  for (Idioma i : {Idioma{"ES", &game::PoliticaPrivacidad::panelES}, Idioma{"FR", &game::PoliticaPrivacidad::panelFR},
                   Idioma{"IT", &game::PoliticaPrivacidad::panelIT}, Idioma{"PO", &game::PoliticaPrivacidad::panelPO},
                   Idioma{"EN", &game::PoliticaPrivacidad::panelEN}}) {
    const std::string k = std::string("Privacidad_") + i.sufijo + "_";
    Textos t{Texto(hoja, k + "Titulo", columna), Texto(hoja, k + "Texto", columna), Texto(hoja, k + "Leer", columna),
             Texto(hoja, k + "Aceptar", columna)};
    politica->*i.panel = PanelConsentimiento(engine, raiz, i.sufijo, t, politica);
  }

  // The keyboard's and the gamepad's way onto the panel's buttons, its frame above them.
  politica->navegador = eng::FocusNavigator::Create(engine, nullptr, 30001);

  auto* carga = engine.CreateObject("CargarJuego")->AddComponent<game::CargarJuego>();
  carga->barraDeCarga = relleno;
  carga->logo = &logoRt->gameObject();
}

}  // namespace content
