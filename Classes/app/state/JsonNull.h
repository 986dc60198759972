#pragma once

#include "engine/base/Ref.h"

// The JSON null value among platform objects.
class JsonNull : public engine::Ref {
public:
    static JsonNull* create();
    ~JsonNull() override = default;

private:
    JsonNull() = default;
};
