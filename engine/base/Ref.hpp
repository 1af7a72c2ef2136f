#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference count. Objects are born with one reference; create... factories hand that
// reference to the autorelease pool, so an object nobody retains is freed at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    // Takes one more reference.
    void retain() { ++refCount_; }
    // Drops one reference; frees the object when none is left.
    void release();
    // Drops one reference at the end of the current frame (when the pool drains); returns this.
    Ref* autorelease();
    // Number of references held now (pending autoreleases included).
    int refCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    int refCount_ = 1;
};

// The pool of deferred releases, drained once per frame by the loop.
class AutoreleasePool {
public:
    // Queues one release of the object.
    static void add(Ref* object);
    // Performs every queued release (objects queued meanwhile are released too).
    static void drain();
    // Number of queued releases.
    static size_t pending();
};

// Hands a freshly made object to the pool and returns it typed: the body of every create factory.
template <typename T> T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

// An owning pointer that keeps one reference; for game code that must keep a node alive by itself.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_)
            p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_)
            p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

} // namespace engine
