/*
 * Builds the menu object tree and hands its changing parts to a MenuController. BuildMenus creates
 * the canvas and the controller first; each panel function then adds a full-screen layer, stores
 * in the controller the objects and labels it must reach later, and gives its buttons lambdas that
 * call the controller or, for two of them, the controls panel. While building, data flows from
 * here into the controller's fields; afterwards control comes back through button presses. The
 * lambdas hold raw pointers, so the controller and the controls panel must live as long as the
 * buttons do.
 */
#include "content/ui/MenuBuilder.h"

#include "content/services/LineasHighscores.h"
#include "content/ui/ControlesBuilder.h"
#include "content/ui/EstiloUi.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GameInfo.h"
#include "game/story/IdiomaTextoFijo.h"
#include "game/ui/ControlesPanel.h"
#include "game/ui/MenuController.h"

namespace content {

namespace {

using eng::Vec2;
// Anchors are fractions of the parent with y growing upwards: offsets from kArriba are negative to
// go down, and offsets from a {0.5, 0} anchor are positive to go up.
constexpr Vec2 kCentro{0.5f, 0.5f};
constexpr Vec2 kArriba{0.5f, 1};
constexpr float kAnchoBoton = 380;
// Shared by the buttons of the other panels as well, while each panel sets its own row step. A
// taller button therefore needs larger steps too: in the main menu 64 high with a step of 76
// leaves 12 units between entries.
constexpr float kAltoBoton = 64;
constexpr float kTamBoton = 26;

eng::GameObject* Capa(eng::Engine& e, eng::GameObject* parent, const std::string& name, float alfaFondo) {
  eng::RectTransform* rt = eng::UiBuilder::Stretched(e, parent, name);
  eng::Color c = kColorFondo;
  c.a = alfaFondo;
  eng::UiBuilder::AddImage(rt, nullptr, c);
  return &rt->gameObject();
}

// Fills the controller's panelMenuPrincipal, botonPlay, textoPlay, the two arrow objects and
// botonSalirDelJuego. BuildMenus leaves this panel active after building, unlike the other panels
// it builds through this file's Panel functions.
void PanelPrincipal(eng::Engine& e, eng::GameObject* lienzo, game::MenuController* m) {
  eng::GameObject* p = Capa(e, lienzo, "PanelMenuPrincipal", 1);
  m->panelMenuPrincipal = p;
  eng::Label* titulo =
      Texto(e, p, "Titulo", kArriba, {0, -70}, {500, 90}, "", 64, kColorTitulo, eng::TextAlign::Center, true);
  // The title is the game's name from GameTitle(), set on the label directly once it exists.
  titulo->text = game::GameTitle();
  eng::RectTransform* mino = eng::UiBuilder::Pinned(e, p, "Minotauro", kArriba, {0, -200}, {112, 126});
  eng::Image* im = eng::UiBuilder::AddImage(mino, Dibujo(e, "minotauro_idle0"));
  im->preserveAspect = true;
  // The picture is decoration, so it is taken out of hit testing and does not intercept presses.
  im->raycastTarget = false;

  // The level selector: the arrows either side of the play button.
  eng::Button* play = Boton(e, p, "BotonPlay", kCentro, {0, 100}, {360, 120}, "", 24, [m] { m->BotonPlay(); });
  m->botonPlay = play;
  // The controller keeps the label as well as the button, so that it can rewrite the text without
  // searching the tree.
  m->textoPlay = Rotulo(play);
  Rotulo(play)->lineSpacing = 1.05f;
  // The play button reaches 180 units either side of the centre. An 80-wide arrow centred at 226
  // covers 186 to 266, which leaves a gap of 6 and keeps the row at 532 units, inside the 540 of
  // the reference width.
  m->botonPreviousLevel = &BotonImagen(e, p, "BotonNivelPrevio", kCentro, {-226, 100}, {80, 80}, "ui_flecha_izq", [m] {
                             m->CambiarANivelPrevio();
                           })->gameObject();
  m->botonNextLevel = &BotonImagen(e, p, "BotonNivelSiguiente", kCentro, {226, 100}, {80, 80}, "ui_flecha_der", [m] {
                         m->CambiarANivelSiguiente();
                       })->gameObject();

  // Rows go down from here by subtracting paso after each button: -20, -96, -172, -248 and -324
  // for the last. A new entry needs its own subtraction, or it lands on top of its neighbour.
  float y = -20;
  const float paso = 76;
  Boton(e, p, "BotonOpciones", kCentro, {0, y}, {kAnchoBoton, kAltoBoton}, "Menu_Opciones", kTamBoton,
        [m] { m->BotonOpciones(); });
  y -= paso;
  Boton(e, p, "BotonHechizos", kCentro, {0, y}, {kAnchoBoton, kAltoBoton}, "Menu_Hechizos", kTamBoton,
        [m] { m->BotonHechizos(); });
  y -= paso;
  Boton(e, p, "BotonHighscores", kCentro, {0, y}, {kAnchoBoton, kAltoBoton}, "Menu_Highscores", kTamBoton,
        [m] { m->BotonHighscores(); });
  y -= paso;
  Boton(e, p, "BotonIntro", kCentro, {0, y}, {kAnchoBoton, kAltoBoton}, "Menu_Intro", kTamBoton,
        [m] { m->BotonIntro(); });
  y -= paso;
  // Stored as an object and not as a Button, like the arrows, because GameObject is what SetActive
  // works on.
  m->botonSalirDelJuego =
      &Boton(e, p, "BotonSalir", kCentro, {0, y}, {kAnchoBoton, kAltoBoton}, "Menu_Salir", kTamBoton, [m] {
         m->BotonExit();
       })->gameObject();
  eng::Label* version = Texto(e, p, "Version", {0.5f, 0}, {0, 30}, {400, 30}, "", 18, kColorTenue);
  // The version label gets its text id and the version string through a component added here,
  // since the string has to travel along with the id.
  auto* fijo = version->gameObject().AddComponent<game::IdiomaTextoFijo>();
  fijo->idTexto = "Menu_Version";
  fijo->palabraX = game::GameVersion();
}

// Needs the controls panel already built: the desktop buttons capture the pointer by value here,
// so one assigned later would not reach them.
void PanelOpciones(eng::Engine& e, eng::GameObject* lienzo, game::MenuController* m, game::ControlesPanel* controles) {
  eng::GameObject* p = Capa(e, lienzo, "PanelOpciones", 0.86f);
  m->panelOpciones = p;
  eng::GameObject* caja = &Caja(e, p, "Caja", {0, 0}, {500, 760})->gameObject();
  Texto(e, caja, "Titulo", kArriba, {0, -50}, {440, 60}, "Opciones_Titulo", 40, kColorTitulo, eng::TextAlign::Center,
        true);
  // Running height of the rows. Volume sits at 230, the sound caption at 160, the sound pack at
  // 116, the banner at 38 and the pad or its desktop replacements at -40. The pause group has a
  // fixed position below, so an extra row here would run into it.
  float y = 230;
  const float paso = 78;
  eng::Button* vol =
      Boton(e, caja, "BotonVolumen", kCentro, {0, y}, {420, kAltoBoton}, "", 24, [m] { m->BotonVolumen(); });
  m->textoVolumen = Rotulo(vol);
  y -= paso;
  Texto(e, caja, "RotuloSonido", kCentro, {0, y + 8}, {420, 30}, "Opciones_Sonido", 20, kColorTenue);
  // A shorter step than paso, because only a caption of 30 units lies between the two buttons: y
  // goes from 152 to 116.
  y -= 36;
  // Each press moves the sound pack on by one; the label is handed over because its text depends
  // on the pack chosen.
  eng::Button* pack = Boton(e, caja, "BotonPackSonidos", kCentro, {0, y}, {420, kAltoBoton}, "", 24,
                            [m] { m->BotonIncrementarPackSonidos(1); });
  m->textoPackSonido = Rotulo(pack);
  y -= paso;
  eng::Button* banner = Boton(e, caja, "BotonBanner", kCentro, {0, y}, {420, kAltoBoton}, "Opciones_Banner", 24,
                              [m] { m->BotonActivarBanner(); });
  // The label is shrunk inside its button, with the large inset of 70 making room for the mark
  // pinned at the right end.
  Rotulo(banner)->gameObject().GetComponent<eng::RectTransform>()->Stretch(14, 6, 70, 6);
  eng::RectTransform* marca =
      eng::UiBuilder::Pinned(e, &banner->gameObject(), "TapaBotonBanner", {1, 0.5f}, {-40, 0}, {40, 40});
  // With hit testing off, a press on the mark still reaches the banner button beneath it.
  eng::UiBuilder::AddImage(marca, Dibujo(e, "ui_marca"))->raycastTarget = false;
  // The controller holds only the mark's object, separate from the button, so the mark can be
  // switched without touching the button.
  m->tapaBotonBanner = &marca->gameObject();
  y -= paso;
  // Built on desktop too and only hidden there, so textoCambiarCruceta points to a real label on
  // each platform. A missing platform service counts as desktop.
  eng::Button* pad = Boton(e, caja, "BotonCruceta", kCentro, {0, y}, {420, kAltoBoton}, "", 22,
                           [m] { m->PulsarBotonCambiarCruceta(); });
  m->textoCambiarCruceta = Rotulo(pad);
  // The on-screen pad is a phone's: a desktop has no use for its place.
  if (!e.services.platform || !e.services.platform->isMobile()) pad->gameObject().SetActive(false);
  // On a desktop, in the pad's place: the keys (the controls panel) and fullscreen.
  if (!e.services.platform || !e.services.platform->isMobile()) {
    // The two buttons share the pad's row and its width: 208 + 4 + 208 = 420, with centres 212
    // units apart.
    Boton(e, caja, "BotonControles", kCentro, {-106, y}, {208, kAltoBoton}, "Opciones_Controles", 22,
          [controles] { controles->Abrir(); });
    Boton(e, caja, "BotonPantallaCompleta", kCentro, {106, y}, {208, kAltoBoton}, "Opciones_PantallaCompleta", 22,
          [controles] { controles->BotonPantallaCompleta(); });
  }

  // Only in a pause: back to the run, or leave it.
  eng::RectTransform* grupo = eng::UiBuilder::Pinned(e, caja, "GrupoPausa", kCentro, {0, -150}, {420, 150});
  // One parent for both pause buttons lets the controller show or hide them with a single
  // SetActive.
  m->grupoPausa = &grupo->gameObject();
  // Calls the same handler as the BotonVolver button below, so that one handler has to serve both
  // resuming a run and returning to the menu.
  Boton(e, &grupo->gameObject(), "BotonReanudar", kArriba, {0, 0}, {420, kAltoBoton}, "Pausa_Reanudar", 24,
        [m] { m->BotonBackEnOpciones(); });
  Boton(e, &grupo->gameObject(), "BotonAbandonar", {0.5f, 0}, {0, 0}, {420, kAltoBoton}, "Pausa_Salir", 24,
        [m] { m->AbrirPanelSalirDePartida(); });

  Boton(e, caja, "BotonVolver", {0.5f, 0}, {0, 60}, {260, kAltoBoton}, "Menu_Volver", 24,
        [m] { m->BotonBackEnOpciones(); });
}

// Static help panel: the controller receives the panel itself but none of its labels, as the texts
// come from fixed ids.
void PanelHechizos(eng::Engine& e, eng::GameObject* lienzo, game::MenuController* m) {
  eng::GameObject* p = Capa(e, lienzo, "PanelHechizos", 0.86f);
  m->panelHechizos = p;
  eng::GameObject* caja = &Caja(e, p, "Caja", {0, 0}, {510, 900})->gameObject();
  Texto(e, caja, "Titulo", kArriba, {0, -46}, {440, 56}, "Hechizos_Titulo", 38, kColorTitulo, eng::TextAlign::Center,
        true);
  Texto(e, caja, "Intro", kArriba, {0, -112}, {440, 76}, "Hechizos_Intro", 19, kColorTexto);
  // Each row pairs a sprite name with a text id. The two strings also serve as the object names of
  // the icon and the label, so they should stay distinct within the box.
  const struct {
    const char* runa;
    const char* clave;
  } runas[] = {{"runa_fuego", "Hechizo_Fire"},  {"runa_fatuo", "Hechizo_Fatuo"},     {"runa_laser", "Hechizo_Laser"},
               {"runa_slime", "Hechizo_Slime"}, {"runa_vampiro", "Hechizo_Vampiro"}, {"runa_arana", "Hechizo_Arana"},
               {"runa_teseo", "Hechizo_Teseo"}, {"runa_pinchos", "Hechizo_Pinchos"}};
  // Eight rows 61 units apart run from -186 to -613, measured from the top of the box. The advice
  // and the back button are anchored to the bottom and do not move when a row is added, so there
  // is little space for more.
  float y = -186;
  for (const auto& r : runas) {
    eng::RectTransform* icono = eng::UiBuilder::Pinned(e, caja, r.runa, kArriba, {-200, y}, {40, 50});
    eng::UiBuilder::AddImage(icono, Dibujo(e, r.runa))->raycastTarget = false;
    Texto(e, caja, r.clave, kArriba, {30, y}, {390, 58}, r.clave, 18, kColorTexto, eng::TextAlign::MiddleLeft);
    y -= 61;
  }
  Texto(e, caja, "Consejo", {0.5f, 0}, {0, 140}, {440, 64}, "Hechizos_Consejo", 18, kColorTitulo);
  Boton(e, caja, "BotonVolver", {0.5f, 0}, {0, 60}, {260, kAltoBoton}, "Menu_Volver", 24,
        [m] { m->BotonBackSubmenusIniciales(); });
}

// The personal record is a single label the controller fills in; the leaderboard is a scroll view
// whose rows come from BuildLineasHighscores.
void PanelHighscores(eng::Engine& e, eng::GameObject* lienzo, game::MenuController* m) {
  eng::GameObject* p = Capa(e, lienzo, "PanelHighscores", 0.86f);
  m->panelHighscores = p;
  eng::GameObject* caja = &Caja(e, p, "Caja", {0, 0}, {500, 820})->gameObject();
  Texto(e, caja, "Titulo", kArriba, {0, -50}, {440, 60}, "Highscore_Titulo", 40, kColorTitulo, eng::TextAlign::Center,
        true);
  Texto(e, caja, "RotuloTuRecord", kArriba, {0, -104}, {440, 30}, "Highscore_TuRecord", 20, kColorTenue);
  m->tuHighscore =
      Texto(e, caja, "TuHighscore", kArriba, {0, -140}, {440, 40}, "", 26, kColorTexto, eng::TextAlign::Center, true);
  eng::RectTransform* vista = eng::UiBuilder::Pinned(e, caja, "ScrollHighscores", kCentro, {0, -30}, {440, 520});
  eng::UiBuilder::AddImage(vista, nullptr, eng::Color(0, 0, 0, 0.25f));
  auto* scroll = vista->gameObject().AddComponent<eng::ScrollView>();
  // The content starts with the view's own size of 440 by 520 and hangs from its top edge. It must
  // be a child of the view and be assigned to scroll->content, since that is the part the
  // ScrollView moves.
  eng::RectTransform* contenido =
      eng::UiBuilder::Pinned(e, &vista->gameObject(), "Contenido", kArriba, {0, 0}, {440, 520});
  scroll->content = contenido;
  m->scrollHighscores = scroll;
  // Runs once the content exists, because it is the parent passed for the rows; the panel is
  // passed along with it.
  BuildLineasHighscores(e, &contenido->gameObject(), p);
  Boton(e, caja, "BotonVolver", {0.5f, 0}, {0, 60}, {260, kAltoBoton}, "Menu_Volver", 24,
        [m] { m->BotonBackSubmenusIniciales(); });
}

// The description and the label of the leaving button are handed to the controller, so the wording
// can depend on the run; the title and the staying button have fixed texts.
void PanelConfirmarSalir(eng::Engine& e, eng::GameObject* lienzo, game::MenuController* m) {
  eng::GameObject* p = Capa(e, lienzo, "PanelConfirmarSalir", 0.8f);
  m->panelConfirmarSalir = p;
  eng::GameObject* caja = &Caja(e, p, "Caja", {0, 0}, {480, 480})->gameObject();
  Texto(e, caja, "Titulo", kArriba, {0, -52}, {420, 72}, "Salir_Titulo", 30, kColorTitulo, eng::TextAlign::Center,
        true);
  m->textoDescripcionSalir = Texto(e, caja, "Descripcion", kArriba, {0, -130}, {410, 150}, "", 21, kColorTexto);
  eng::Button* salir = Boton(e, caja, "BotonSalir", {0.5f, 0}, {0, 118}, {400, kAltoBoton}, "", 24,
                             [m] { m->ConfirmarSalirDePartida(); });
  m->textoSalirSinGuardar = Rotulo(salir);
  Boton(e, caja, "BotonQuedarse", {0.5f, 0}, {0, 40}, {400, kAltoBoton}, "Salir_BotonQuedarse", 24,
        [m] { m->RechazarSalirDePartida(); });
}

// Both answers go to one handler, which tells them apart by the flag: true for overwriting, false
// for keeping.
void PanelConfirmarSobreescribir(eng::Engine& e, eng::GameObject* lienzo, game::MenuController* m) {
  eng::GameObject* p = Capa(e, lienzo, "PanelConfirmarSobreescribir", 0.8f);
  m->panelConfirmarSobreescribir = p;
  eng::GameObject* caja = &Caja(e, p, "Caja", {0, 0}, {480, 460})->gameObject();
  m->textoDescripcionSobreescribir = Texto(e, caja, "Descripcion", kArriba, {0, -40}, {410, 210}, "", 22, kColorTexto);
  Boton(e, caja, "BotonSi", {0.5f, 0}, {0, 118}, {360, kAltoBoton}, "Sobreescribir_Si", 24,
        [m] { m->PulsarConfirmarSobreescribir(true); });
  Boton(e, caja, "BotonNo", {0.5f, 0}, {0, 40}, {360, kAltoBoton}, "Sobreescribir_No", 24,
        [m] { m->PulsarConfirmarSobreescribir(false); });
}

// Lives on a canvas of its own with order 400 against the menus' 100, so it covers them whichever
// panel is open. The controller keeps the canvas object, and accepting calls it with false to
// dismiss the notice.
void AvisoAuriculares(eng::Engine& e, game::MenuController* m) {
  eng::Canvas* lienzo = LienzoMenus(e, "AvisoAuriculares", 400);
  eng::GameObject* p = Capa(e, &lienzo->gameObject(), "Aviso", 0.9f);
  eng::GameObject* caja = &Caja(e, p, "Caja", {0, 0}, {460, 470})->gameObject();
  eng::RectTransform* icono = eng::UiBuilder::Pinned(e, caja, "Auriculares", kArriba, {0, -110}, {128, 128});
  eng::UiBuilder::AddImage(icono, Dibujo(e, "ui_auriculares"))->raycastTarget = false;
  Texto(e, caja, "Texto", kCentro, {0, -30}, {400, 120}, "Aviso_Auriculares", 24, kColorTexto);
  Boton(e, caja, "BotonAceptar", {0.5f, 0}, {0, 62}, {300, kAltoBoton}, "Aviso_Aceptar", 24,
        [m] { m->ActivarAvisoAuriculares(false); });
  m->canvasAvisoAuriculares = &lienzo->gameObject();
}

}  // namespace

// Order matters here. The controller comes first because the panels write into it, the controls
// panel comes before the options that open it, and the panels are switched off only after they
// have been created and stored.
game::MenuController* BuildMenus(eng::Engine& e, eng::RectTransform* crucetaPanel) {
  eng::Canvas* lienzo = LienzoMenus(e, "Menus", 100);
  eng::GameObject* raiz = &lienzo->gameObject();
  auto* m = raiz->AddComponent<game::MenuController>();
  m->crucetaPanel = crucetaPanel;

  // This button and the skip button are children of the canvas root, not of a panel, so they stay
  // independent of which panel is active. Both are created before the panels and so come earlier
  // among the root's children.
  m->botonBackDirectoDesdeJuego =
      &BotonImagen(e, raiz, "BotonBackInGame", {0, 1}, {52, -52}, {80, 80}, "ui_atras", [m] {
         m->BotonBackInGame();
       })->gameObject();
  m->botonSkipIntro = &Boton(e, raiz, "BotonSkipIntro", {1, 1}, {-120, -52}, {220, 64}, "Menu_SkipIntro", 22, [m] {
                         m->PulsarBotonSkipIntro();
                       })->gameObject();

  PanelPrincipal(e, raiz, m);
  game::ControlesPanel* controles = BuildControlesPanel(e, raiz);
  m->panelControles = controles;
  PanelOpciones(e, raiz, m, controles);
  PanelHechizos(e, raiz, m);
  PanelHighscores(e, raiz, m);
  PanelConfirmarSalir(e, raiz, m);
  PanelConfirmarSobreescribir(e, raiz, m);
  // Each of these pointers was set by its panel function above; moving a line before its builder
  // would use a field that has not been filled yet.
  m->panelOpciones->SetActive(false);
  m->panelHechizos->SetActive(false);
  m->panelHighscores->SetActive(false);
  m->panelConfirmarSalir->SetActive(false);
  m->panelConfirmarSobreescribir->SetActive(false);
  // Over the options panel it is opened from.
  controles->gameObject().SetSiblingIndex(raiz->childCount() - 1);
  AvisoAuriculares(e, m);

  // The order 30001 is far above the 400 of the notice, which keeps the focus frame visible over
  // it.
  m->navegador = eng::FocusNavigator::Create(e, nullptr, 30001);
  return m;
}

}  // namespace content
