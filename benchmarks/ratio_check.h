// What the benchmarks that set a path of ours beside a reference share: timed
// batches of calls, alternated with the reference's, and the program entry.
//
//   bench_x [google benchmark options]
//   bench_x --pairs=N          N alternated pairs, one "ours reference" line
//                              of nanoseconds per call each (read by ./bench)
//   bench_x --check_ratio=L    exits 1 when the best ours / best reference is
//                              above L
#pragma once
#include <benchmark/benchmark.h>
// The toolkit a benchmark starts; a layer that is not GTK names its own.
#ifndef DT_BENCH_TOOLKIT_INIT
#include <gtk/gtk.h>
#if GTK_MAJOR_VERSION >= 4
// GTK 4 takes no arguments.
#define DT_BENCH_TOOLKIT_INIT(argc, argv) ((void)(argc), (void)(argv), gtk_init_check())
#else
#define DT_BENCH_TOOLKIT_INIT(argc, argv) gtk_init_check(argc, argv)
#endif
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "lcl/components/initialization.h"

// One side of a comparison: what a call does, and how many calls a timed
// batch holds (enough that a batch outlasts the clock's jitter).
struct TBenchSide {
  std::function<void()> Run;
  int Calls;
};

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

// Calls `pair(ours, reference)` for each of `pairs` alternated pairs. The side
// that goes first swaps from pair to pair, so that neither always runs on
// caches the other warmed. One warm-up batch each comes first.
inline void AlternatedPairs(const TBenchSide& ours, const TBenchSide& reference, int pairs,
                            const std::function<void(double, double)>& pair) {
  NanosPerCall(ours.Run, ours.Calls);
  NanosPerCall(reference.Run, reference.Calls);
  for (int i = 0; i < pairs; ++i) {
    double o, r;
    if (i % 2 == 0) {
      o = NanosPerCall(ours.Run, ours.Calls);
      r = NanosPerCall(reference.Run, reference.Calls);
    } else {
      r = NanosPerCall(reference.Run, reference.Calls);
      o = NanosPerCall(ours.Run, ours.Calls);
    }
    pair(o, r);
  }
}

// Initialises GTK, then prints pairs or checks the ratio when asked, else runs
// the Google benchmarks.
inline int BenchmarkMain(int argc, char** argv, const std::function<TBenchSide()>& makeOurs,
                         const std::function<TBenchSide()>& makeReference) {
  const TLibraryInitialization library;
  if (!DT_BENCH_TOOLKIT_INIT(&argc, &argv)) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  constexpr const char* kCheckOption = "--check_ratio=";
  constexpr const char* kPairsOption = "--pairs=";
  for (int i = 1; i < argc; ++i) {
    const bool check = std::strncmp(argv[i], kCheckOption, std::strlen(kCheckOption)) == 0;
    const bool pairs = std::strncmp(argv[i], kPairsOption, std::strlen(kPairsOption)) == 0;
    if (!check && !pairs) continue;
    const TBenchSide ours = makeOurs(), reference = makeReference();
    if (pairs) {
      AlternatedPairs(ours, reference, std::atoi(argv[i] + std::strlen(kPairsOption)), [](double o, double r) {
        std::printf("%.0f %.0f\n", o, r);
        std::fflush(stdout);
      });
      return 0;
    }
    const double limit = std::atof(argv[i] + std::strlen(kCheckOption));
    TBestTimes best;
    AlternatedPairs(ours, reference, 31, [&](double o, double r) {
      best.Ours = std::min(best.Ours, o);
      best.Reference = std::min(best.Reference, r);
    });
    std::printf("ours %.0f ns, reference %.0f ns, ratio %.3f (limit %.2f)\n", best.Ours, best.Reference, best.Ratio(),
                limit);
    return best.Ratio() <= limit ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
