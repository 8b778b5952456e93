#pragma once
namespace platform::detail {
// Routes Bullet's heap allocations through a counter (see PhysicsDiagnostics.h). Idempotent.
void InstallBackendAllocationCounter();
}  // namespace platform::detail
