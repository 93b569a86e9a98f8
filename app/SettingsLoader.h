#pragma once
// Finds and reads the settings of the online services for one run of the game: the
// file given with --settings, else (in a window only) the first laberinto/settings.conf
// of the user's XDG config folders. A headless run reads only the file it is given, so
// a test never talks to the player's own board. Every problem of the file goes to the
// log with its file and line; the private code is never written anywhere.
#include <string>

#include "game/services/ServiceSettings.h"

namespace laberinto {

// False (with `error`) only when the file given with --settings cannot be read.
bool LoadServiceSettings(const std::string& givenFile, bool headless, game::ServiceSettings* out, std::string* error);

}  // namespace laberinto
