#pragma once

#include <cstdlib>

#include "app/state/SharedMembers.h"
#include "engine/storage/UserDefault.h"
#include "levelmodel/RandomLevelInitializer.h"
#include "support/EngineTest.h"
#include "support/TestBoard.h"

// Shared state with the play screen's board geometry: 11 columns, 16 level
// rows, a 76-point bubble, every row visible for the colour statistics.
class BoardFixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UserDefault::setStorePath(":memory:");
        puzzle::SharedMembers::resetInstance();
        puzzle::SharedMembers* s = shared();
        s->boardColumns = 11;
        s->levelRows = 16;
        s->ballWidth = 76;
        s->boardLeftX = 38;
        s->boardTopY = 1200;
        s->visibleEndRow = 10;
        srand48(12345);
    }

    void TearDown() override {
        puzzle::SharedMembers::resetInstance();
        EngineTest::TearDown();
    }

    static puzzle::SharedMembers* shared() { return puzzle::SharedMembers::getInstance(); }
};
