// The shared enumerations keep their numbers and names: saves store them, rules
// compare them as integers and index arrays with them.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "game/core/Vocabulario.h"

namespace {

// Takes the expected names in the order of their values, so a name's place in the list is its
// expected number. It checks both directions, name to value and value to name, and then both ends
// of the range.
template <class E>
void EsperarValores(const std::vector<std::string_view>& nombres) {
  // A failed ASSERT leaves this helper but not the test that called it, so the remaining
  // enumerations are still checked.
  ASSERT_EQ(game::CantidadDe<E>(), static_cast<int>(nombres.size()));
  for (size_t i = 0; i < nombres.size(); ++i) {
    auto porNombre = game::DesdeNombre<E>(nombres[i]);
    ASSERT_TRUE(porNombre.has_value()) << nombres[i];
    EXPECT_EQ(static_cast<int>(*porNombre), static_cast<int>(i)) << nombres[i];
    EXPECT_EQ(game::Nombre(static_cast<E>(static_cast<int32_t>(i))), nombres[i]);
  }
  EXPECT_FALSE(game::DesdeEntero<E>(-1).has_value());
  // The count itself is the first number refused: with the four names of TipoDialogo, 3 is valid
  // and 4 is not.
  EXPECT_FALSE(game::DesdeEntero<E>(static_cast<int64_t>(nombres.size())).has_value());
  // A value past the end has an empty name, and an empty name finds no value, so the two cannot be
  // turned into each other.
  EXPECT_EQ(game::Nombre(static_cast<E>(static_cast<int32_t>(nombres.size()))), "");
  EXPECT_FALSE(game::DesdeNombre<E>("").has_value());
}

TEST(VocabularioTest, EveryEnumerationHasItsFixedValuesInOrder) {
  EsperarValores<game::TipoSonido>(
      {"Empty", "Fire", "Fatuo", "Laser", "Slime", "Vampiro", "Arana", "Teseo", "Pinchos", "Pseudologo", "Random"});
  // Numbers follow the declaration and not the map: Pasillo_5_100 is 24, after Pasillo_10_11,
  // although it leaves from room 5. Inserting a room in the middle would shift the number of each
  // one after it.
  EsperarValores<game::SalaActual>(
      {"Ninguna",      "Olimpo",      "Sala_0",        "Pasillo_0_1",   "Sala_1",      "Pasillo_1_2", "Sala_2",
       "Pasillo_2_3",  "Sala_3",      "Pasillo_3_4",   "Sala_4",        "Pasillo_4_5", "Sala_5",      "Pasillo_5_6",
       "Sala_6",       "Pasillo_6_7", "Sala_7",        "Pasillo_7_8",   "Sala_8",      "Pasillo_8_9", "Sala_9",
       "Pasillo_9_10", "Sala_10",     "Pasillo_10_11", "Pasillo_5_100", "Sala_100"});
  EsperarValores<game::PantallaDeJuego>({"Juego", "Intro", "MenuInicial", "PopUpObjeto", "Pausa", "RuneSwap",
                                         "GameOver", "Cinematica", "ConfirmarSalir"});
  EsperarValores<game::TipoEntidadEnemiga>({"Enemigo", "Bala", "Bat", "Trampa"});
  EsperarValores<game::IDDialogo>(
      {"None", "Olimpo", "TeseoPresentacion", "SalaLaser", "Revivir", "Pseudologo", "Grimorio", "SkipIntro"});
  EsperarValores<game::TipoDialogo>({"None", "Chat", "Input", "SiNo"});
  EsperarValores<game::IntroScene>({"Ninguno", "Puente", "Charla", "ColocateDerecha", "PactoConHera"});
  EsperarValores<game::PackSonidos>({"PackRetro", "PackBongo", "PackBeatbox", "PackChillHouse", "PackJazz"});
  EsperarValores<game::ListaObjetosObtenibles>({"Nulo", "Hilo"});
}

// Neither a difference in case nor a trailing space is forgiven.
TEST(VocabularioTest, NamesAreMatchedExactly) {
  EXPECT_FALSE(game::DesdeNombre<game::PackSonidos>("packjazz").has_value());
  EXPECT_FALSE(game::DesdeNombre<game::PackSonidos>("PackJazz ").has_value());
  // Checked when compiling: both types must stay four bytes wide.
  static_assert(sizeof(game::TipoSonido) == 4 && sizeof(game::SalaActual) == 4);
}

}  // namespace
