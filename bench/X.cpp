#include <benchmark/benchmark.h>
static void BM_x(benchmark::State& s){for(auto _:s){}}
BENCHMARK(BM_x);
