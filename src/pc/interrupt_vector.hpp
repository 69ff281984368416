#pragma once
// An interrupt vector as the program sees it: a routine and the context it runs on.
namespace zog {

struct InterruptVector {
    void (*routine)(void* context) = nullptr;
    void* context = nullptr;

    void operator()() const {
        if (routine) routine(context);
    }
    friend bool operator==(const InterruptVector&, const InterruptVector&) = default;
};

}  // namespace zog
