#pragma once

namespace puzzle {

// Plays a sound effect once, at normal pitch, centred and at full gain, while
// the shared sound switch is on; does nothing otherwise.
void PlayEffectIfSoundOn(const char* file);

}  // namespace puzzle
