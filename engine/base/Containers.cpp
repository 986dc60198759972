/*
 * Implements the boxed values and the two containers, which own one reference for each object they
 * hold. Storing retains the object, and removal or destruction releases it. Null is refused on the
 * way in, so a null from a lookup means that nothing is there. Removal takes an object out of the
 * container before releasing it, because the release may run a destructor that comes back to the
 * same container.
 */
#include "engine/base/Containers.h"

#include <algorithm>

namespace engine {

String* String::create(const std::string& value) { return autoreleasedOrNull(new (std::nothrow) String(value), true); }

Bool* Bool::create(bool value) { return autoreleasedOrNull(new (std::nothrow) Bool(value), true); }

Integer* Integer::create(int value) { return autoreleasedOrNull(new (std::nothrow) Integer(value), true); }

Float* Float::create(float value) { return autoreleasedOrNull(new (std::nothrow) Float(value), true); }

Array* Array::create() { return autoreleasedOrNull(new (std::nothrow) Array(), true); }

// Only reserves room; count() is still 0.
Array* Array::createWithCapacity(std::size_t capacity) {
    Array* array = create();
    if (array != nullptr) array->items_.reserve(capacity);
    return array;
}

Array::~Array() { removeAllObjects(); }

// The same object may be added twice; each place then holds its own reference.
void Array::addObject(Ref* object) {
    if (object == nullptr) return;
    object->retain();
    items_.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (object == nullptr) return;
    object->retain();
    // An index past the end appends: with 3 items, index 10 becomes 3.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), object);
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    Ref* object = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
}

// Removes the first match only; further places holding the same object stay.
void Array::removeObject(Ref* object) {
    auto it = std::find(items_.begin(), items_.end(), object);
    if (it != items_.end()) removeObjectAtIndex(static_cast<std::size_t>(it - items_.begin()));
}

void Array::removeAllObjects() {
    // Swapping first leaves the array empty while destructors run, and an object added by one of
    // them is kept.
    std::vector<Ref*> old;
    old.swap(items_);
    for (Ref* object : old) object->release();
}

// Compares pointers, not values: two Integer objects that both hold 5 are different.
bool Array::containsObject(const Ref* object) const {
    return std::find(items_.begin(), items_.end(), object) != items_.end();
}

Dictionary* Dictionary::create() { return autoreleasedOrNull(new (std::nothrow) Dictionary(), true); }

Dictionary::~Dictionary() { removeAllObjects(); }

void Dictionary::setObject(Ref* value, const std::string& key) {
    if (value == nullptr) return;
    // Retained before the old value is released, so setting the value already stored under the key
    // cannot destroy it.
    value->retain();
    auto found = index_.find(key);
    if (found != index_.end()) {
        Ref* old = found->second->value;
        entries_.erase(found->second);
        index_.erase(found);
        old->release();
    }
    // With keys a, b in order, setting a again gives b, a.
    entries_.push_back({key, value});
    index_[key] = std::prev(entries_.end());
}

// The result is not retained for the caller, who must retain it to keep it past its removal from
// the dictionary.
Ref* Dictionary::objectForKey(const std::string& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second->value;
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return;
    Ref* old = found->second->value;
    entries_.erase(found->second);
    index_.erase(found);
    old->release();
}

void Dictionary::removeAllObjects() {
    std::list<Entry> old;
    old.swap(entries_);
    index_.clear();
    for (Entry& entry : old) entry.value->release();
}

// The keys are copies, so a caller can loop over them while removing entries.
std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.push_back(entry.key);
    return keys;
}

}  // namespace engine
