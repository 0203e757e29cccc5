// SummaryReporter: the console report, also keeping each benchmark's time
// per iteration so a program can print its ratios after the runs. CPU time
// is steadier than wall time on a shared machine; drawing benchmarks that
// wait on nothing but the renderer use wall time.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  enum class Clock { Cpu, Wall };
  explicit SummaryReporter(Clock clock) : clock_(clock) {}

  std::map<std::string, double> seconds;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        seconds[r.benchmark_name()] = (clock_ == Clock::Cpu ? r.cpu_accumulated_time : r.real_accumulated_time) /
                                      static_cast<double>(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  Clock clock_;
};

}  // namespace bench
