#pragma once

namespace host {

// The script that the host plays when it is given none: a first launch from
// the splash through the welcome screen, the map and a level's board, a trip
// to the background and back, the back key to the map, and the end.
const char* builtInScript();

}  // namespace host
