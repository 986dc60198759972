#pragma once

#include "app/state/ProgressStore.h"
#include "app/state/Settings.h"
#include "app/state/SharedMembers.h"
#include "engine/bridge/PlatformBridge.h"
#include "engine/storage/UserDefault.h"
#include "support/EngineTest.h"

// A fresh installation: an empty store, no platform methods, and shared
// state rebuilt from the store.
class FreshStateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UserDefault::setStorePath(":memory:");
        engine::PlatformBridge::getInstance()->unregisterAll();
        puzzle::SharedMembers::resetInstance();
        classic::Settings::resetInstance();
        ProgressStore::getInstance()->userId.clear();
    }

    void TearDown() override {
        engine::PlatformBridge::getInstance()->unregisterAll();
        puzzle::SharedMembers::resetInstance();
        classic::Settings::resetInstance();
        EngineTest::TearDown();
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static puzzle::SharedMembers* shared() { return puzzle::SharedMembers::getInstance(); }
    // what a new process would build from the same store
    static puzzle::SharedMembers* restartedShared() {
        puzzle::SharedMembers::resetInstance();
        return puzzle::SharedMembers::getInstance();
    }
};
