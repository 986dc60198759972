/*
 * Makes autoreleased JSON null markers; a failed allocation gives a null pointer.
 */
#include "app/state/JsonNull.h"

#include <new>

JsonNull* JsonNull::create() { return engine::autoreleasedOrNull(new (std::nothrow) JsonNull(), true); }
