#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Intrusive reference count. A new object starts with one reference, held by
// its creator; autorelease() hands that reference to the pool, which gives it
// back at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    unsigned refCount_ = 1;
};

// The pool of autoreleased objects, drained once per frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    // Releases every object added so far (objects added while draining wait
    // for the next drain).
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// The factory convention: an initialised object is autoreleased and returned;
// one whose set-up failed is deleted and null is returned.
template <class T>
T* autoreleasedOrNull(T* object, bool initialised) {
    if (object == nullptr) return nullptr;
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Runs init() on a new object and applies the factory convention:
//   return initAndAutorelease(new (std::nothrow) Foo());
template <class T>
T* initAndAutorelease(T* object) {
    if (object == nullptr) return nullptr;
    return autoreleasedOrNull(object, object->init());
}

template <class T>
void safeRelease(T*& object) {
    if (object != nullptr) {
        object->release();
        object = nullptr;
    }
}

template <class T>
void assignRetained(T*& slot, T* value) {
    if (slot == value) return;
    if (value != nullptr) value->retain();
    if (slot != nullptr) slot->release();
    slot = value;
}

}  // namespace engine
