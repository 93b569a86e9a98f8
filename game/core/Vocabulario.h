#pragma once
// The game's shared vocabulary in one include: every enumeration that several
// subsystems speak, with its fixed values and names. The enumerations that belong to
// one class live in it: CrearInfoNiveles::TipoSala, CamEffects::CamFocus and
// LanguageManager::Idioma.
#include "game/core/EnumNombres.h"
#include "game/core/IDDialogo.h"
#include "game/core/IntroScene.h"
#include "game/core/ListaObjetosObtenibles.h"
#include "game/core/PackSonidos.h"
#include "game/core/PantallaDeJuego.h"
#include "game/core/SalaActual.h"
#include "game/core/TipoDialogo.h"
#include "game/core/TipoEntidadEnemiga.h"
#include "game/core/TipoSonido.h"
