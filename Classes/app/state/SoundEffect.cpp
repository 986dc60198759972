/*
 * Gates one-shot effects on the stored sound preference; a null name is dropped before any
 * singleton is touched.
 */
#include "app/state/SoundEffect.h"

#include "app/state/SharedMembers.h"
#include "engine/audio/AudioEngine.h"

namespace puzzle {

void PlayEffectIfSoundOn(const char* file) {
    if (file == nullptr || !SharedMembers::getInstance()->GetIfSound()) return;
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace puzzle
