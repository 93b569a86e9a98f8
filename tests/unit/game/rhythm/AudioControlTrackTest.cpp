// The rune track's rules apart from timing: card pictures (with Pinchos and Teseo
// swapped), the beat marker, the rune swap tiles driven by the number of runes, the
// slot choice for new runes, base and imposed patterns, emptying, and the sound packs.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/SpawnController.h"
#include "game/rhythm/BaldosaCambiarRunas.h"
#include "game/story/IntroManager.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/Mapa.h"
#include "tests/helpers/ManagerDoubles.h"
#include "tests/helpers/PistaDePrueba.h"

namespace {

using game::PantallaDeJuego;
using game::TipoSonido;
using rhythmtest::Pista;

// The track with its 16 cards and marker, a map with one room and two rune swap tiles.
struct PistaConCartas : Pista {
  std::array<eng::Sprite, 8> dibujos;
  game::CrearInfoNiveles sala;
  game::Mapa* mapa = nullptr;
  std::vector<game::BaldosaCambiarRunas*> baldosas;
  dobles::SpawnDoble* spawner = nullptr;

  explicit PistaConCartas(std::vector<TipoSonido> patron = std::vector<TipoSonido>(16, TipoSonido::Empty))
      : Pista(std::move(patron)) {
    eng::ConstructionScope obra(e);
    mapa = e.CreateObject("Mapa")->AddComponent<game::Mapa>();
    mapa->infoSalaActual = &sala;
    spawner = e.CreateObject("SpawnController")->AddComponent<dobles::SpawnDoble>();
    for (int i = 0; i < 2; ++i)
      baldosas.push_back(e.CreateObject("Baldosa")->AddComponent<game::BaldosaCambiarRunas>());
    eng::GameObject* barra = e.CreateObject("Barra");
    ac->cartas.padreCartas = e.CreateObject("Cartas", barra);
    for (int i = 0; i < 16; ++i) {
      eng::GameObject* c = e.CreateObject("Carta", ac->cartas.padreCartas);
      c->SetLocalPosition({0.8f * static_cast<float>(i), 0, 0});
      c->AddComponent<eng::SpriteRenderer>();
    }
    ac->cartas.marcoCartas = e.CreateObject("Marco", barra);
    ac->cartas.marcoCartas->AddComponent<eng::SpriteRenderer>();
    for (size_t i = 0; i < dibujos.size(); ++i) {
      dibujos[i].name = "dibujo" + std::to_string(i);
      ac->cartas.spriteCartas[i] = &dibujos[i];
    }
  }
  const eng::Sprite* Carta(int i) const { return ac->cartas.sprCartas[static_cast<size_t>(i)]->sprite; }
};

TEST(AudioControlTrack, CardsShowTheirRuneWithPinchosAndTeseoSwappedAndKeepForPlaceholders) {
  std::vector<TipoSonido> patron(16, TipoSonido::Empty);
  for (int r = 1; r <= 8; ++r) patron[static_cast<size_t>(r)] = static_cast<TipoSonido>(r);
  PistaConCartas p(patron);
  p.Frame();
  ASSERT_EQ(p.ac->cartas.sprCartas.size(), 16u);  // the marker is not a card
  EXPECT_EQ(p.Carta(0), nullptr);
  const int indice[] = {-1, 0, 1, 2, 3, 4, 5, 7, 6};  // by rune: Teseo 7, Pinchos 6
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(p.Carta(r), &p.dibujos[static_cast<size_t>(indice[r])]) << "rune " << r;
  // Pseudologo and Random keep what the card showed.
  p.ac->CambiarRuna(1, TipoSonido::Pseudologo);
  p.ac->CambiarRuna(2, TipoSonido::Random);
  EXPECT_EQ(p.Carta(1), &p.dibujos[0]);
  EXPECT_EQ(p.Carta(2), &p.dibujos[1]);
  // ...and sound nothing.
  EXPECT_EQ(p.ac->audioRitmo[1]->clip(), nullptr);
  EXPECT_EQ(p.ac->audioRitmo[3]->clip(), p.ac->sonidos.packSonidoActual->laserSFX);
  // A dragged rune's card is dimmed to half.
  p.ac->SemiOcultarRuna(3, true);
  EXPECT_FLOAT_EQ(p.ac->cartas.sprCartas[3]->color.a, 0.5f);
  p.ac->SemiOcultarRuna(3, false);
  EXPECT_FLOAT_EQ(p.ac->cartas.sprCartas[3]->color.a, 1.0f);
}

TEST(AudioControlTrack, TheMarkerFollowsTheBeatAndGoesBackToTheStart) {
  PistaConCartas p;
  p.Frame();
  p.ac->FakeUpdate(6);
  EXPECT_FLOAT_EQ(p.ac->cartas.marcoCartas->localPosition().x, 0.8f * 6);
  EXPECT_EQ(p.ac->contTempo, 6);
  p.ac->ColocarMarcoAlInicio();
  EXPECT_EQ(p.ac->contTempo, 15);
  EXPECT_FLOAT_EQ(p.ac->cartas.marcoCartas->localPosition().x, 0);
  // The list handed to the beat step is the track itself.
  EXPECT_EQ(p.ac->FakeUpdate(0), p.ac->tipoTurno);
}

TEST(AudioControlTrack, RuneSwapTilesFollowTheNumberOfRunesOnTheTrack) {
  PistaConCartas p;
  p.Frame();
  auto disponibles = [&] { return p.baldosas[0]->baldosaDisponible && p.baldosas[1]->baldosaDisponible; };
  EXPECT_FALSE(disponibles());
  p.ac->CambiarRuna(3, TipoSonido::Fire);  // one rune: left as they are
  EXPECT_FALSE(disponibles());
  p.ac->CambiarRuna(9, TipoSonido::Fire);  // two: on
  EXPECT_TRUE(disponibles());
  p.ac->CambiarRuna(9, TipoSonido::Empty);  // back to one: still on
  EXPECT_TRUE(disponibles());
  p.ac->BorrarSonidos(TipoSonido::Empty);  // none: off
  EXPECT_FALSE(disponibles());
}

TEST(AudioControlTrack, NewRunesPreferEmptySlotsAndNeverTakeAFamilysLastSlot) {
  // CheckearSiHayMasRunasIguales on a table of slots.
  std::vector<TipoSonido> patron(16, TipoSonido::Fire);
  patron[0] = TipoSonido::Empty;
  patron[5] = TipoSonido::Slime;
  patron[6] = TipoSonido::Laser;
  patron[7] = TipoSonido::Laser;
  PistaConCartas p(patron);
  p.Frame();
  struct Caso {
    int slot;
    bool esperado;
  };
  for (Caso c : {Caso{0, true}, Caso{5, false}, Caso{6, true}, Caso{7, true}, Caso{9, true}})
    EXPECT_EQ(p.ac->CheckearSiHayMasRunasIguales(c.slot), c.esperado) << "slot " << c.slot;
  // With one empty slot, that is the slot chosen, every time.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(p.ac->SeleccionarIndexRandomACambiar(), 0);
  // With none, an independent uniform draw: every slot comes up.
  (*p.ac->tipoTurno)[0] = TipoSonido::Fire;
  std::array<int, 16> veces{};
  for (int i = 0; i < 1600; ++i) ++veces[static_cast<size_t>(p.ac->SeleccionarIndexRandomACambiar())];
  for (int s = 0; s < 16; ++s) EXPECT_GT(veces[static_cast<size_t>(s)], 40) << "slot " << s;
  // AddSonidoYEnemigo keeps Slime's only slot and asks for an enemy on the slot it took.
  p.sala.enemigosSpawneables = {TipoSonido::Vampiro};
  for (int i = 0; i < 40; ++i) p.ac->AddSonidoYEnemigo();
  EXPECT_EQ((*p.ac->tipoTurno)[5], TipoSonido::Slime);
  ASSERT_EQ(p.spawner->pedidos.size(), 40u);
  for (auto [tipo, slot] : p.spawner->pedidos) {
    EXPECT_EQ(tipo, TipoSonido::Vampiro);
    EXPECT_EQ((*p.ac->tipoTurno)[static_cast<size_t>(slot)], TipoSonido::Vampiro);
  }
  // A room without families: nothing at all.
  p.sala.enemigosSpawneables.clear();
  auto antes = *p.ac->tipoTurno;
  p.ac->AddSonidoYEnemigo();
  EXPECT_EQ(*p.ac->tipoTurno, antes);
  EXPECT_EQ(p.spawner->pedidos.size(), 40u);
  // ...while AddSonido alone writes Empty there.
  EXPECT_EQ(p.ac->AddSonido(2), TipoSonido::Empty);
  EXPECT_EQ((*p.ac->tipoTurno)[2], TipoSonido::Empty);
}

TEST(AudioControlTrack, PatternsOfSixteenReplaceTheTrackInPlaceOthersAreIgnored) {
  PistaConCartas p;
  p.Frame();
  auto lista = p.ac->tipoTurno;
  for (size_t n : {15u, 17u, 0u}) {
    p.sala.sonidoBase = std::vector<TipoSonido>(n, TipoSonido::Arana);
    p.ac->PonerSonidoBaseDeSala();
    p.ac->PonerRitmoPropio(std::vector<TipoSonido>(n, TipoSonido::Teseo));
    EXPECT_TRUE(p.ac->ComprobarSiTodosLosSonidosSon(TipoSonido::Empty)) << n << " runes";
  }
  p.sala.sonidoBase = std::vector<TipoSonido>(16, TipoSonido::Arana);
  p.ac->PonerSonidoBaseDeSala();
  EXPECT_TRUE(p.ac->ComprobarSiTodosLosSonidosSon(TipoSonido::Arana));
  EXPECT_EQ(p.ac->tipoTurno, lista);  // the very list the registry holds
  EXPECT_EQ(p.ac->audioRitmo[4]->clip(), p.ac->sonidos.packSonidoActual->aranaSFX);
  std::vector<TipoSonido> teseo(16, TipoSonido::Teseo);
  teseo[2] = TipoSonido::Fire;
  p.ac->PonerRitmoPropio(teseo);
  EXPECT_TRUE(p.ac->ComprobarSiHaySonidosDe(TipoSonido::Teseo));
  p.ac->FakeUpdate(2);
  EXPECT_TRUE(p.ac->EsMiTurno(TipoSonido::Fire));
  p.ac->BorrarSonidos(TipoSonido::Teseo);  // only Theseus' slots
  EXPECT_EQ((*p.ac->tipoTurno)[2], TipoSonido::Fire);
  EXPECT_FALSE(p.ac->ComprobarSiHaySonidosDe(TipoSonido::Teseo));
  EXPECT_EQ(p.Carta(0), nullptr);
}

TEST(AudioControlTrack, TheSavedPackIsChosenAtStartAndAnUnknownNameFallsBackToTheFirst) {
  struct Caso {
    const char* guardado;
    game::PackSonidos esperado;
  };
  for (Caso c : {Caso{"PackJazz", game::PackSonidos::PackJazz}, Caso{"PackBongo", game::PackSonidos::PackBongo},
                 Caso{"PackPolka", game::PackSonidos::PackRetro}, Caso{"", game::PackSonidos::PackRetro}}) {
    Pista p(std::vector<TipoSonido>(16, TipoSonido::Fire));
    p.ac->sonidos.packsDeSonido.push_back(rhythmtest::PackDePrueba(game::PackSonidos::PackJazz, 1));
    p.store.SetString("PackSonido", c.guardado);
    p.Frame();
    ASSERT_TRUE(p.ac->sonidos.packSonidoActual);
    EXPECT_EQ(p.ac->sonidos.packSonidoActual->tipoPackSonidos, c.esperado) << c.guardado;
    for (auto& fuente : p.ac->audioRitmo) EXPECT_EQ(fuente->clip(), p.ac->sonidos.packSonidoActual->fuegoSFX);
  }
}

TEST(AudioControlTrack, ChoosingAPackByValueStoresItsNameWithoutTouchingTheSlots) {
  Pista p(std::vector<TipoSonido>(16, TipoSonido::Fire));
  p.Frame();
  auto clipAntes = p.ac->audioRitmo[0]->clip();
  p.ac->CambiarPackDeSonidos(game::PackSonidos::PackBongo);
  EXPECT_EQ(p.saveManager->GetPackSonidosEnString(), "PackBongo");
  EXPECT_EQ(p.ac->audioRitmo[0]->clip(), clipAntes);
  p.ac->CambiarPackDeSonidos(game::PackSonidos::PackJazz);  // not on offer: the current one again
  EXPECT_EQ(p.ac->sonidos.packSonidoActual->tipoPackSonidos, game::PackSonidos::PackBongo);
  EXPECT_EQ(p.saveManager->GetPackSonidosEnString(), "PackBongo");
  p.ac->CambiarPackDeSonidos(7);  // no such entry: nothing changes
  EXPECT_EQ(p.ac->sonidos.packSonidoActual->tipoPackSonidos, game::PackSonidos::PackBongo);
}

TEST(AudioControlTrack, OneShotsPlayTheirClipAndRunesWithoutOneAreSilent) {
  Pista p;
  p.Frame();
  p.ac->PlaySonido(TipoSonido::Empty);
  p.ac->PlaySonido(TipoSonido::Pseudologo);
  for (int i = 0; i < 5; ++i) p.Frame();
  EXPECT_TRUE(p.Mezcla().empty());
  p.ac->SonidoPuerta();
  p.Frame();
  p.ac->PlaySonido(TipoSonido::Pinchos);
  p.Frame();
  auto inicios = p.Mezcla();
  ASSERT_EQ(inicios.size(), 2u);
  EXPECT_EQ(inicios[0].runa(), 11);  // the door
  EXPECT_EQ(inicios[1].runa(), 8);   // the spikes' rune clip
}

TEST(AudioControlTrack, DiscoModeSwitchesBothFiltersTogether) {
  Pista p;
  p.ac->sonidos.corteFiltroPasoAlto = 300;
  p.ac->sonidos.corteFiltroPasoBajo = 1200;
  p.Frame();
  EXPECT_FLOAT_EQ(p.audio->highPassCutoff(), 300);
  EXPECT_FLOAT_EQ(p.audio->lowPassCutoff(), 1200);
  EXPECT_FALSE(p.audio->highPassEnabled() || p.audio->lowPassEnabled());
  p.ac->SonidoModoDiscoteca(true);
  EXPECT_TRUE(p.audio->highPassEnabled() && p.audio->lowPassEnabled());
  p.ac->SonidoModoDiscoteca(false);
  EXPECT_FALSE(p.audio->highPassEnabled() || p.audio->lowPassEnabled());
  // Outside the intro there is no wind to pause.
  p.ac->PausarVientoOlimpo(true);
  EXPECT_FALSE(p.ac->sonidos.vientoOlimpo);
}

TEST(AudioControlTrack, TheWindOfTheIntrosOlympusPausesOnlyWhileItsSceneryIsActive) {
  Pista p;
  eng::AudioSource* viento = nullptr;
  eng::GameObject* olimpo = nullptr;
  {
    eng::ConstructionScope obra(p.e);
    auto* intro = p.e.CreateObject("IntroManager")->AddComponent<game::IntroManager>();
    game::TempoManager::Registrar(&game::TempoManager::introManager, intro);
    olimpo = p.e.CreateObject("Olimpo");
    intro->escenaOlimpo = olimpo;
    viento = p.e.CreateObject("Viento", olimpo)->AddComponent<eng::AudioSource>();
    viento->SetClip(rhythmtest::ClipDeNivel(0.1f));
    viento->SetLoop(true);
  }
  p.Frame();
  viento->Play();
  p.Frame();
  p.ac->PausarVientoOlimpo(true);
  EXPECT_EQ(viento->state(), eng::AudioSourceState::Paused);
  p.ac->PausarVientoOlimpo(false);
  EXPECT_EQ(viento->state(), eng::AudioSourceState::Playing);
  olimpo->SetActive(false);
  eng::AudioSourceState apagado = viento->state();
  p.ac->PausarVientoOlimpo(true);
  EXPECT_EQ(viento->state(), apagado);  // left alone
  EXPECT_NE(apagado, eng::AudioSourceState::Paused);
}

}  // namespace

namespace {

TEST(AudioControlTrack, ATrackOfTheWrongLengthIsMadeSixteenAndSaysSo) {
  eng::LogCapture log;
  rhythmtest::Pista p(std::vector<game::TipoSonido>(5, game::TipoSonido::Fire));
  p.Frame();
  EXPECT_EQ(p.ac->tipoTurno->size(), 16u);
  EXPECT_EQ((*p.ac->tipoTurno)[4], game::TipoSonido::Fire);
  EXPECT_EQ((*p.ac->tipoTurno)[5], game::TipoSonido::Empty);
  EXPECT_TRUE(log.Contains("AudioControl: la pista tiene 5 runas en vez de 16; se completa con Empty."));
  p.ac->tipoTurno->resize(3);
  p.ac->PonerRitmoPropio(std::vector<game::TipoSonido>(16, game::TipoSonido::Slime));
  EXPECT_TRUE(p.ac->ComprobarSiTodosLosSonidosSon(game::TipoSonido::Slime));
  EXPECT_EQ(p.ac->tipoTurno->size(), 16u);
}

}  // namespace

TEST(AudioControlTrack, EachFamilySoundsAtItsOwnPlaceAndASlotMovesWithItsRune) {
  // The kick and the bass in the centre, the hats and the high percussion to the sides,
  // the same in every pack.
  std::vector<TipoSonido> patron(16, TipoSonido::Empty);
  patron[0] = TipoSonido::Teseo;
  patron[4] = TipoSonido::Arana;
  patron[8] = TipoSonido::Vampiro;
  Pista p(patron);
  p.Empezar();
  ASSERT_TRUE(p.HastaElBeat(15));
  ASSERT_TRUE(p.HastaElBeat(12));  // a whole stanza has sounded
  for (int slot : {0, 4, 8})
    EXPECT_EQ(p.ac->audioRitmo[static_cast<size_t>(slot)]->pan(),
              game::PackYFiltros::PanDeRuna(patron[static_cast<size_t>(slot)]));
  EXPECT_EQ(game::PackYFiltros::PanDeRuna(TipoSonido::Teseo), 0.0f);
  EXPECT_EQ(game::PackYFiltros::PanDeRuna(TipoSonido::Slime), 0.0f);
  EXPECT_GT(game::PackYFiltros::PanDeRuna(TipoSonido::Arana), 0.3f);
  EXPECT_LT(game::PackYFiltros::PanDeRuna(TipoSonido::Vampiro), -0.3f);

  // In the mix: the kick even on both sides, the spider's hat to the right, the
  // vampire's to the left.
  const auto& mezcla = p.audio->Rendered();
  auto lados = [&](const rhythmtest::Inicio& i) {
    size_t k = static_cast<size_t>(2 * (i.frame + 8));
    return std::make_pair(mezcla[k], mezcla[k + 1]);
  };
  int vistos = 0;
  for (const auto& i : p.Mezcla()) {
    auto [l, r] = lados(i);
    if (i.runa() == 7) {
      EXPECT_EQ(l, r);
    } else if (i.runa() == 6) {
      EXPECT_GT(r, 1.5f * l);
    } else if (i.runa() == 5) {
      EXPECT_GT(l, 1.5f * r);
    }
    vistos += i.runa() == 5 || i.runa() == 6 || i.runa() == 7;
  }
  EXPECT_GE(vistos, 3);

  // A new rune in a slot takes the new family's place.
  (*p.ac->tipoTurno)[4] = TipoSonido::Teseo;
  p.ac->ActualizarCartas();
  EXPECT_EQ(p.ac->audioRitmo[4]->pan(), 0.0f);
}
