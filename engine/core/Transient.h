#pragma once
// Transient<T>: run-time state of a component that Instantiate must not copy. Components are
// copied with their copy constructors (their fields are their authored state); wrapping a
// run-time field in Transient makes the copy start from a default-constructed value, so a copy
// of a playing particle system or a half-dragged slider starts fresh, without a hand-written copy
// constructor that must list every authored field.

namespace engine {

template <class T>
struct Transient {
    T value{};

    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) {
        value = T{};
        return *this;
    }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

}  // namespace engine
