#pragma once
// Heap allocations of the benchmark executable, counted by the global operator new that
// bench_rayons.cpp replaces.

#include <atomic>

extern std::atomic<long long> allocationsBench;
