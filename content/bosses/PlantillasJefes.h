#pragma once
// The two bosses as authored: Theseus with his spear, and Pseudologos. The enemy
// catalogue adds them with the other families, so the first room's hand-placed
// Theseus and the spawner's summoning of Pseudologos both make them from here.
#include "engine/core/Engine.h"

namespace content {

class CatalogoEnemigos;

// Theseus: helmet, shield and spear; one fire point, aimed at the minotaur; his
// idle and throwing pictures; the step glides; the leap's sound.
eng::Template PlantillaTeseo();
// His spear: a bullet of the Teseo family, drawn along its flight in every direction.
eng::Template PlantillaLanzaTeseo();
// Pseudologos: a hooded spirit with two idle frames and the step glides.
eng::Template PlantillaPseudologo();

// Adds both bosses (and the spear) to the catalogue.
void AgregarJefes(CatalogoEnemigos& catalogo);

}  // namespace content
