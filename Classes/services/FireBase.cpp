/*
 * Turns an event's dictionary into JSON text and hands it with the name to the platform bridge.
 * Shared game state supplies the common members, so the played time is brought up to date before
 * it is read.
 */
#include "services/FireBase.h"

#include <cstdlib>

#include "app/state/JsonConverter.h"
#include "app/state/JsonNumber.h"
#include "app/state/SharedMembers.h"
#include "engine/base/Containers.h"
#include "engine/base/Log.h"
#include "engine/bridge/PlatformBridge.h"
#include "levelmodel/LevelsFactory.h"
#include "services/platform/PlatformMethods.h"

FireBase* FireBase::getInstance() {
    static FireBase* instance = new FireBase();
    return instance;
}

void FireBase::FirebaseEvent(const std::string& name, engine::Dictionary* parameters) {
    const auto& m = platform_methods::kFirebaseEvent;
    engine::PlatformBridge* bridge = engine::PlatformBridge::getInstance();
    // Checked first, so without the method neither the played-time total nor the caller's
    // dictionary changes.
    if (!bridge->hasMethod(m.classPath, m.name, m.signature)) return;

    puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();
    shared->AddToTotalPlayedTime();

    if (parameters == nullptr) parameters = engine::Dictionary::create();
    if (parameters == nullptr) return;
    parameters->setObject(JsonNumber::create(shared->GetTotalPlayedTime()), "total_time");
    // A greatest level of 11 is sent as 12.
    parameters->setObject(JsonNumber::create(puzzle::LevelsFactory::getInstance()->GetGreatestLevel() + 1),
                          "i_max_level");

    char* text = JsonConverter::sharedConverter()->strFrom(parameters);
    if (text == nullptr) {
        ENGINE_LOGE("FireBase", "event %s not sent", name.c_str());
        return;
    }
    platform_methods::call(m, {engine::BridgeValue::string(name), engine::BridgeValue::string(text)});
    // The converter's text is a C buffer owned by this method; it is released with free, and only
    // after the call has used it.
    std::free(text);
}

void FireBase::send_empty_event(const std::string& name) { FirebaseEvent(name, nullptr); }
