// What the benchmarks that set a path of ours beside a reference share: the
// best time per call over interleaved rounds, and the program entry that
// either runs the benchmarks or checks the ratio against a limit.
//
//   bench_x [google benchmark options]
//   bench_x --check_ratio=LIMIT   exits 1 when ours / reference is above LIMIT
#pragma once
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "lcl/initialization.h"

struct TBestTimes {
  double Ours = 1e300;
  double Reference = 1e300;
  double Ratio() const { return Ours / Reference; }
};

// Nanoseconds per call of `run`, over `calls` calls.
inline double NanosPerCall(const std::function<void()>& run, int calls) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) run();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

// Alternating the two sides and keeping each side's minimum keeps load from
// other processes out of the ratio. One warm-up round each comes first.
inline TBestTimes InterleavedBest(const std::function<void()>& ours, const std::function<void()>& reference,
                                  int rounds, int calls) {
  NanosPerCall(ours, calls);
  NanosPerCall(reference, calls);
  TBestTimes best;
  for (int round = 0; round < rounds; ++round) {
    best.Ours = std::min(best.Ours, NanosPerCall(ours, calls));
    best.Reference = std::min(best.Reference, NanosPerCall(reference, calls));
  }
  return best;
}

// Prints the result and answers the exit status of a ratio check.
inline int ReportRatio(const char* ours, const char* reference, const TBestTimes& best, double limit) {
  std::printf("%s %.0f ns, %s %.0f ns, ratio %.3f (limit %.2f)\n", ours, best.Ours, reference, best.Reference,
              best.Ratio(), limit);
  return best.Ratio() <= limit ? 0 : 1;
}

// Initialises GTK, then runs the ratio check when asked, else the benchmarks.
inline int BenchmarkMain(int argc, char** argv, const std::function<int(double limit)>& checkRatio) {
  const TLibraryInitialization library;
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  constexpr const char* kCheckOption = "--check_ratio=";
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], kCheckOption, std::strlen(kCheckOption)) == 0)
      return checkRatio(std::atof(argv[i] + std::strlen(kCheckOption)));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
