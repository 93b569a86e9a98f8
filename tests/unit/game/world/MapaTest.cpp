// The map: what a room change does to the other managers, the tile queries, the
// catalogue's lookups, the saves of progress and the rune-swap tiles with their hint.
#include <gtest/gtest.h>

#include "game/rhythm/BaldosaCambiarRunas.h"
#include "game/world/CrearInfoNiveles.h"
#include "game/world/TriggerCambioDeSala.h"
#include "tests/helpers/WorldTestScene.h"

using game::SalaActual;
using worldtest::Contiene;
using worldtest::Escena;
using worldtest::Veces;

TEST(Mapa, EnteringARoomBuildsItAndTellsEveryManager) {
  Escena s;
  // A value other than the expected 15, so the check below shows a real reset and not a leftover.
  s.tm->contTempo = 6;
  s.mapa->CambiarSalaActual(SalaActual::Sala_1);
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Sala_1);
  ASSERT_NE(s.Sala(), nullptr);
  EXPECT_EQ(s.Sala()->parent(), s.mapa->mapaContainer.get());
  EXPECT_EQ(s.tm->contTempo, 15);  // the next counted beat is beat 0
  EXPECT_TRUE(s.barra->activeSelf());
  EXPECT_TRUE(s.barra->position().ExactlyEqual({3, 3, 0}));
  EXPECT_TRUE(s.player->pos.ExactlyEqual({3, 1, 0}));
  EXPECT_TRUE(s.player->gameObject().position().ExactlyEqual({3, 1, 0}));
  const auto& info = *s.mapa->infoSalaActual;
  // One exit, one door and twenty floor tiles make 22. The first term is unsigned to match the
  // type of size().
  EXPECT_EQ(info.baldosas.size(), 1u + 1 + 20);  // exit, door, floor
  EXPECT_EQ(info.baldosasSalida.size(), 1u);
  EXPECT_TRUE(Contiene(info.vallasCerradas, {3, 0, 0}));  // the entrance gate
  EXPECT_EQ(info.casillasCambioRuna.size(), 1u);
  EXPECT_EQ(s.mapa->listaBaldosas.size(), 1u);  // the rune tile joined at its creation
  // The whole diary is compared, so the order of the calls counts and one extra call fails the
  // test.
  EXPECT_EQ(s.d, (worldtest::Diario{"audio.Discoteca off", "audio.Marco", "cam.ZoomMap", "spawn.Desactivar",
                                    "audio.SonidoBase", "hilo.Crear", "hilo.EntrarSala", "banner.Texto"}));
  // The default of -5 separates a stored 0 from a key that was never written.
  EXPECT_EQ(s.store.GetInt("PermiteContinuarEntreSesiones", -5), 0);
  EXPECT_FALSE(s.store.HasKey("UltimoPasilloPisado"));
}

TEST(Mapa, EnteringACorridorKeepsTheBeatAndRecordsTheSafeZone) {
  Escena s;
  s.mapa->CambiarSalaActual(SalaActual::Sala_1);
  s.driver.RunFrames(1);
  // Clears what the first room wrote, so the counts below belong to the corridor alone. The beat
  // and the bar are then set by hand to values the corridor must respectively keep and switch off.
  s.d.clear();
  s.tm->contTempo = 6;
  s.barra->SetActive(true);
  s.hilo->hiloRecorrido = 7;
  s.mapa->CambiarSalaActual(SalaActual::Pasillo_1_2);
  EXPECT_EQ(s.tm->contTempo, 6);
  EXPECT_FALSE(s.barra->activeSelf());
  // 3 is the number of Pasillo_1_2 in the catalogue, the same one that BuscarSalaPorIndex(3)
  // resolves below. It is also what the store keeps as the last corridor.
  EXPECT_EQ(s.mapa->ultZonaSeguraSala, 3);
  EXPECT_TRUE(s.mapa->SalaActualEsPasillo());
  EXPECT_EQ(Veces(s.d, "audio.Discoteca on"), 1);
  EXPECT_EQ(Veces(s.d, "hilo.ZonaSegura"), 1);
  EXPECT_EQ(s.store.GetInt("PermiteContinuarEntreSesiones"), 1);
  EXPECT_EQ(s.store.GetInt("UltimoPasilloPisado"), 3);
  EXPECT_EQ(s.store.GetInt("HiloUltimoPasilloUsado"), 7);
  // The old room is counted only after a frame has run, which gives its removal time to take
  // effect.
  s.driver.RunFrames(1);
  EXPECT_EQ(s.mapa->mapaContainer->childCount(), 1);  // the room before is gone
}

TEST(Mapa, ACorridorWithLittleThreadIsRecordedButNotOfferedToContinue) {
  // The two values refused; the test above is allowed to continue with 7. The permission starts at
  // 1, so reading 0 afterwards proves that the corridor takes back an earlier offer and does not
  // merely leave it unset.
  for (int hilo : {0, 1}) {
    Escena s;
    s.hilo->hiloRecorrido = hilo;
    s.store.SetInt("PermiteContinuarEntreSesiones", 1);
    s.mapa->CambiarSalaActual(SalaActual::Pasillo_1_2);
    EXPECT_EQ(s.store.GetInt("PermiteContinuarEntreSesiones", -5), 0) << hilo;
    EXPECT_EQ(s.store.GetInt("UltimoPasilloPisado"), 3) << hilo;
    EXPECT_EQ(s.store.GetInt("HiloUltimoPasilloUsado", -5), hilo) << hilo;
  }
}

TEST(Mapa, ARoomThatFollowsThePlayerAndStartsADialogue) {
  Escena s;
  s.mapa->CambiarSalaActual(SalaActual::Sala_2);
  EXPECT_EQ(Veces(s.d, "cam.ZoomObjeto none"), 1);
  EXPECT_EQ(Veces(s.d, "hilo.Crear"), 0);  // iniciaConHilo is not set
  EXPECT_EQ(s.d.back(), "dialogo SalaLaser");
}

// Sala_1 is entered first so that there is a room to clear and a player position to keep. The
// diary must then hold a single line, which rules out the gate, thread and banner calls of a
// normal entry.
TEST(Mapa, EnteringOlympusOnlyClearsTheRoomSetsTheCentreAndSwitchesTheFiltersOff) {
  Escena s;
  s.mapa->CambiarSalaActual(SalaActual::Sala_1);
  s.driver.RunFrames(1);
  s.d.clear();
  s.mapa->CambiarSalaActual(SalaActual::Olimpo);
  EXPECT_TRUE(s.mapa->centroSalaActual.ExactlyEqual({-91.5f, 8, 0}));
  EXPECT_EQ(s.d, (worldtest::Diario{"audio.Discoteca off"}));
  EXPECT_TRUE(s.player->pos.ExactlyEqual({3, 1, 0}));  // not moved
  s.driver.RunFrames(1);
  EXPECT_EQ(s.mapa->mapaContainer->childCount(), 0);
}

TEST(Mapa, AnAreaMissingFromTheCatalogueChangesNothing) {
  Escena s;
  s.mapa->CambiarSalaActual(SalaActual::Sala_1);
  s.driver.RunFrames(1);
  // Capturing starts after the valid entry, so the message can only come from the refused one. One
  // child left after a frame shows that the old room was neither torn down nor built twice.
  eng::LogCapture log;
  s.mapa->CambiarSalaActual(SalaActual::Sala_7);
  s.driver.RunFrames(1);
  EXPECT_EQ(s.mapa->salaActual, SalaActual::Sala_1);
  EXPECT_EQ(s.mapa->mapaContainer->childCount(), 1);
  EXPECT_TRUE(log.Contains("Mapa: el catálogo no tiene la sala Sala_7; la sala actual no cambia."));
}

TEST(Mapa, TileQueries) {
  Escena s;
  eng::Vec3 puerta{3, 0, 0};                   // the entrance gate: a closed fence
  EXPECT_FALSE(s.mapa->EsPisable({3, 1, 0}));  // no room yet
  s.mapa->AbrirValla(puerta, true);            // tolerated with no room
  s.mapa->CambiarSalaActual(SalaActual::Sala_1);
  EXPECT_TRUE(s.mapa->EsPisable({3, 1, 0}));
  EXPECT_FALSE(s.mapa->EsPisable({0, 1, 0}));  // a wall
  EXPECT_FALSE(s.mapa->EsPisable({3, 1, 1}));  // same tile, other z
  EXPECT_TRUE(s.mapa->EsSalidaDeSala({3, 6, 0}));
  EXPECT_FALSE(s.mapa->EsSalidaDeSala({3, 5, 0}));
  // Compares addresses, not contents: the query hands out the room's own list, so a caller sees
  // later changes to it and must not keep the reference past the room.
  EXPECT_EQ(&s.mapa->BaldosasDisponiblesParaSpawneo(), &s.mapa->infoSalaActual->baldosas);

  // A closed door on a floor tile: never walkable, threadable only in path-finding mode.
  eng::Vec3 d{3, 4, 0};
  // Closing the same tile twice must leave one entry. A duplicate could survive the single opening
  // at the end of this test and keep the tile blocked.
  s.mapa->AbrirValla(d, false);
  s.mapa->AbrirValla(d, false);
  auto& vallas = s.mapa->infoSalaActual->vallasCerradas;
  EXPECT_EQ(std::count_if(vallas.begin(), vallas.end(), [&](const eng::Vec3& v) { return v.ExactlyEqual(d); }), 1);
  EXPECT_FALSE(s.mapa->EsPisable(d));
  s.hilo->modoPathFinding = false;
  EXPECT_FALSE(s.mapa->EsHilable(d));
  s.hilo->modoPathFinding = true;
  EXPECT_TRUE(s.mapa->EsHilable(d));
  // Path-finding mode is still on here, so the refusal comes from the tile not being floor and not
  // from the mode.
  EXPECT_FALSE(s.mapa->EsHilable({0, 1, 0}));  // not floor in any mode
  s.mapa->AbrirValla(d, true);
  EXPECT_TRUE(s.mapa->EsPisable(d));
}

TEST(Mapa, CatalogueLookupsAndTheirFallbacks) {
  Escena s;
  EXPECT_EQ(s.mapa->BuscarSalaPorIndex(3), SalaActual::Pasillo_1_2);
  EXPECT_EQ(s.mapa->BuscarSalaPorIndex(-1), SalaActual::Olimpo);
  // An unknown number falls back to Sala_0, and an unknown room gives the first catalogue entry
  // instead of null. A non-null result is therefore no proof that the room asked for exists;
  // compare its idSala for that.
  EXPECT_EQ(s.mapa->BuscarSalaPorIndex(77), SalaActual::Sala_0);
  EXPECT_EQ(s.mapa->BuscarInfoSala(SalaActual::Sala_2)->idSala, SalaActual::Sala_2);
  EXPECT_EQ(s.mapa->BuscarInfoSala(SalaActual::Sala_9), s.mapa->listaSalas.front().get());
  eng::LogCapture log;
  s.mapa->SetearSalasCompletadas(4);
  // The value is stored even though the call logs a warning.
  EXPECT_EQ(s.mapa->salasCompletadas, 4);
  EXPECT_TRUE(log.Contains("SALAS COMPLETADAS no funciona bien si es un mapa de elegir zona"));
}

TEST(Mapa, TipoTurnoRandomDrawsTheRoomsFamilies) {
  Escena s;
  auto* info = s.mapa->BuscarInfoSala(SalaActual::Sala_1);
  int fire = 0, fatuo = 0;
  // A sum of 200 shows that no third family was drawn. With even odds each would come up about 100
  // times with a deviation near 7, so falling to 50 by chance is very unlikely. The corridor, by
  // contrast, yields Empty.
  for (int i = 0; i < 200; ++i) {
    auto t = info->TipoTurnoRandom();
    fire += t == game::TipoSonido::Fire;
    fatuo += t == game::TipoSonido::Fatuo;
  }
  EXPECT_EQ(fire + fatuo, 200);
  EXPECT_GT(fire, 50);
  EXPECT_GT(fatuo, 50);
  EXPECT_EQ(s.mapa->BuscarInfoSala(SalaActual::Pasillo_1_2)->TipoTurnoRandom(), game::TipoSonido::Empty);
}

TEST(Mapa, RuneSwapTilesFollowTheNumberOfRunes) {
  Escena s;
  s.mapa->MostrarBaldosas(5);  // no tiles: nothing
  s.mapa->CambiarSalaActual(SalaActual::Sala_1);
  s.driver.RunFrames(1);
  // The player must already be on the tile when it becomes available, because the hint depends on
  // both the tile and the position.
  s.Pisar({3, 3, 0});  // the player stands on the rune tile
  s.d.clear();
  auto* tile = s.mapa->listaBaldosas.front().get();
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(tile->baldosaDisponible);
  EXPECT_FALSE(s.mapa->EsBaldosaCambioRunasActiva({3, 3, 0}));

  // One rune keeps whatever state the tile has: hidden stays hidden here, and shown stays shown
  // after the 5 below. Of the values tried, 5 shows the tile and 0 hides it, so a single rune
  // can't be treated as either case.
  s.mapa->MostrarBaldosas(1);  // one rune: unchanged
  EXPECT_FALSE(tile->baldosaDisponible);
  s.mapa->MostrarBaldosas(5);
  EXPECT_TRUE(tile->baldosaDisponible);
  EXPECT_TRUE(s.mapa->EsBaldosaCambioRunasActiva({3, 3, 0}));
  // The query needs the right position as well as an available tile: {3, 2, 0} is next to the rune
  // tile and gets false.
  EXPECT_FALSE(s.mapa->EsBaldosaCambioRunasActiva({3, 2, 0}));
  EXPECT_TRUE(s.mapa->textoPulsarEspacioActivo);
  EXPECT_TRUE(s.player->textoPulsarEspacio->activeSelf());
  EXPECT_EQ(s.d, (worldtest::Diario{"ratio.Boton on"}));
  s.mapa->MostrarBaldosas(1);
  EXPECT_TRUE(tile->baldosaDisponible);

  // Stepping off hides the hint; stepping back shows it.
  s.player->pos = {3, 2, 0};
  // Writing the position directly does not refresh the hint, so the check is called by hand after
  // each move.
  s.mapa->CheckearSiTextoPulsarEspacioActivo();
  EXPECT_FALSE(s.mapa->textoPulsarEspacioActivo);
  s.player->pos = {3, 3, 0};
  s.mapa->CheckearSiTextoPulsarEspacioActivo();
  EXPECT_TRUE(s.mapa->textoPulsarEspacioActivo);

  s.d.clear();
  s.mapa->MostrarBaldosas(0);
  EXPECT_FALSE(tile->baldosaDisponible);
  EXPECT_FALSE(s.mapa->textoPulsarEspacioActivo);
  EXPECT_FALSE(s.player->textoPulsarEspacio->activeSelf());
  EXPECT_EQ(s.d, (worldtest::Diario{"ratio.Boton off"}));

  // A room change empties the list; the new room brings its own tiles (none here).
  s.mapa->CambiarSalaActual(SalaActual::Pasillo_1_2);
  // No frame runs between the change and this line, so the list has to be emptied during the
  // change itself.
  EXPECT_TRUE(s.mapa->listaBaldosas.empty());
}

// The shipped labyrinth through the real map: every area builds, puts the player on a
// walkable tile, shuts its exit doors once its objects start, and its room-change
// triggers lead where its file says.
TEST(Mapa, EveryShippedAreaBuildsAndPlacesThePlayer) {
  Escena s;
  // The current room is a pointer into this list, as the address comparison below shows, so the
  // list is replaced before any room is entered. Swapping it later could leave that pointer
  // dangling.
  s.mapa->listaSalas = content::RoomCatalogue::Game();
  ASSERT_EQ(s.mapa->listaSalas.size(), 25u);
  EXPECT_EQ(s.mapa->listaSalas.front()->idSala, SalaActual::Sala_0);
  for (const auto& info : s.mapa->listaSalas) {
    // Olympus builds no room and does not move the player, so the checks on the scene and on the
    // player's tile don't apply to it.
    if (info->idSala == SalaActual::Olimpo) continue;
    std::string nombre(game::Nombre(info->idSala));
    s.mapa->CambiarSalaActual(info->idSala);
    // The doors register themselves as fences when they start, so frames must run before the
    // fences are counted. The player's tile is checked after that too, which catches a door shut
    // on top of the player.
    s.driver.RunFrames(2);
    ASSERT_EQ(s.mapa->infoSalaActual, info.get()) << nombre;
    EXPECT_TRUE(s.mapa->EsPisable(s.player->pos)) << nombre;
    // A round trip from room to number and back. If two areas shared a number, the lookup would
    // return the same one for both and the other would fail here.
    EXPECT_EQ(s.mapa->BuscarSalaPorIndex(info->numHabitacion), info->idSala) << nombre;
    eng::GameObject* sala = s.Sala();
    ASSERT_NE(sala, nullptr) << nombre;
    int puertas = sala->Find("PuertasDeSalida")->childCount();
    EXPECT_EQ(static_cast<int>(info->todasLasVallas.size()), puertas) << nombre;
    for (const eng::Vec3& v : info->todasLasVallas) EXPECT_FALSE(s.mapa->EsPisable(v)) << nombre;
    // Works both ways: an area of type Sala needs at least one exit door, and an area of another
    // type must have none.
    EXPECT_EQ(info->tipoSala == game::CrearInfoNiveles::TipoSala::Sala, puertas > 0) << nombre;
    for (auto* t : sala->GetComponentsInChildren<game::TriggerCambioDeSala>(true))
      EXPECT_NE(s.mapa->BuscarInfoSala(t->salaDestino)->idSala, SalaActual::Ninguna) << nombre;
  }
}
