#pragma once
// Counts heap allocations of the whole test program while a test asks for it.
namespace AllocationCounter {
void Start();
// Stops counting and returns the allocations made since Start.
long Stop();
}  // namespace AllocationCounter
