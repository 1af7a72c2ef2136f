#include "engine/base/Ref.hpp"

#include <cassert>

namespace engine {
namespace {

std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}

} // namespace

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    pool().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may free nodes whose destructors queue more releases; loop until empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* object : batch) {
            object->release();
        }
    }
}

size_t AutoreleasePool::pending() {
    return pool().size();
}

} // namespace engine
