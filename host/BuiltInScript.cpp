/*
 * Supplies a complete play session as one block of text, a simulated time and a command on each
 * line.
 */
#include "host/BuiltInScript.h"

namespace host {

// The pointer refers to a string literal: it stays valid for the whole run and must not be freed
// or written to.
const char* builtInScript() {
    return R"(# The host's built-in script: a first launch as a phone plays it.
# Times are simulated seconds. The splash hands over to the welcome screen
# through a fade from 1.0 s to 1.3 s; the welcome screen does its start-up
# work at 1.25 s and then shows its play button.
1.24 picture welcome-before-startup
1.60 picture welcome-after-startup
2.00 back                            # the exit popup opens in the next frame
2.80 picture exit-popup
3.00 tap stay_btn
3.60 tap play_button                 # the level map
4.50 picture map
4.60 tap-if-shown collect_btn        # the daily bonus, once a day
5.60 tap level_1                     # the pre-level popup
6.40 picture pre-level-popup
6.60 tap play_btn                    # the level slides in from the right
7.50 picture level-board
8.00 background
10.00 foreground
11.00 back                           # back to the map
12.00 picture map-again
12.50 quit
)";
}

}  // namespace host
