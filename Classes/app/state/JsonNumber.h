#pragma once

#include "engine/base/Ref.h"

// A JSON number: a 32-bit integer and a double. Made from an integer it holds
// that integer in both; made from a parsed double it holds the double and
// the double truncated toward zero, clamped to the 32-bit range.
class JsonNumber : public engine::Ref {
public:
    static JsonNumber* create(int value);
    static JsonNumber* createWithDouble(double value);
    ~JsonNumber() override = default;

    int getIntValue() const { return intValue_; }
    double getDoubleValue() const { return doubleValue_; }

    // the double truncated toward zero and clamped to the int range (NaN gives 0)
    static int truncatedToInt(double value);

private:
    JsonNumber(int intValue, double doubleValue) : intValue_(intValue), doubleValue_(doubleValue) {}
    int intValue_;
    double doubleValue_;
};
