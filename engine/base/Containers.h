/*
 * Reference-counted boxes for plain values, and an array and a dictionary that can hold them or
 * any other Ref. Objects come from the static create functions, since the constructors are
 * private. A container keeps its own reference to what it holds, while its getters and iterators
 * hand out plain pointers without adding one.
 */
#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Boxed values. Each is its own run-time type so that holders can tell them apart.
class String : public Ref {
public:
    static String* create(const std::string& value);
    const std::string& getString() const { return value_; }
    const char* getCString() const { return value_.c_str(); }
    // Changes the object in place, so every holder of this String sees the new text.
    void setString(const std::string& value) { value_ = value; }

private:
    explicit String(std::string value) : value_(std::move(value)) {}
    std::string value_;
};

// Has no setter, so a shared Bool cannot change under its other holders; Integer and Float work
// the same way.
class Bool : public Ref {
public:
    static Bool* create(bool value);
    bool getValue() const { return value_; }

private:
    explicit Bool(bool value) : value_(value) {}
    bool value_;
};

class Integer : public Ref {
public:
    static Integer* create(int value);
    int getValue() const { return value_; }

private:
    explicit Integer(int value) : value_(value) {}
    int value_;
};

class Float : public Ref {
public:
    static Float* create(float value);
    float getValue() const { return value_; }

private:
    explicit Float(float value) : value_(value) {}
    float value_;
};

// An array of retained objects.
class Array : public Ref {
public:
    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);
    ~Array() override;

    std::size_t count() const { return items_.size(); }
    // Null past the end, so an index needs no check beforehand.
    Ref* objectAtIndex(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back(); }
    void addObject(Ref* object);
    void insertObject(Ref* object, std::size_t index);
    void removeObjectAtIndex(std::size_t index);
    void removeObject(Ref* object);
    void removeAllObjects();
    bool containsObject(const Ref* object) const;
    std::size_t capacity() const { return items_.capacity(); }

    // These are the vector's own iterators: adding or removing objects inside a loop over the
    // array can invalidate them.
    std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return items_.end(); }

private:
    Array() = default;
    // Holds no null, and one reference is owned per element, so code that changes the vector must
    // retain or release to match.
    std::vector<Ref*> items_;
};

// A dictionary with text keys, iterated in insertion order. Setting a key that
// is already present replaces its value and moves the entry to the end.
class Dictionary : public Ref {
public:
    // The reference to value belongs to the Dictionary, not to the Entry: copying or destroying an
    // Entry neither retains nor releases.
    struct Entry {
        std::string key;
        Ref* value;
    };

    static Dictionary* create();
    ~Dictionary() override;

    std::size_t count() const { return entries_.size(); }
    void setObject(Ref* value, const std::string& key);
    Ref* objectForKey(const std::string& key) const;
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;

    std::list<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::list<Entry>::const_iterator end() const { return entries_.end(); }

private:
    Dictionary() = default;
    // Sets the iteration order. It is a list because its iterators stay valid while other entries
    // come and go, which index_ depends on.
    std::list<Entry> entries_;
    // Finds an entry by key without walking the list. It must have exactly one iterator for each
    // entry, so both members have to change together.
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine
