// RoutineHandle: identifies a running timed routine so that it can be stopped; empty when not started.
#pragma once

#include <cstdint>

namespace engine
{

class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    // True while the routine has neither finished nor been stopped.
    bool IsRunning() const;
    void Reset() { id_ = 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    uint64_t id_ = 0;
};

}  // namespace engine
