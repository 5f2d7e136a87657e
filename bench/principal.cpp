// The benchmarks' program: the process keeps the memory it frees, as the desktop program does.

#include <benchmark/benchmark.h>

#include "platform/Processus.h"

int main(int argc, char** argv) {
    GarderMemoireLiberee();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
