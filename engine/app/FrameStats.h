// FrameStats: the times of the frames a run drew, for --frame-stats. The
// first tenth of the frames is warm-up (textures made, caches filled) and
// not counted; the rest give the median and the 99th percentile.
//
//   frame-stats: frames 360, median 8.41 ms, p99 11.02 ms, peak RSS 96.3 MB
#pragma once

#include <ostream>
#include <vector>

namespace engine {

class FrameStats {
 public:
  void Add(double milliseconds) { times_.push_back(milliseconds); }
  // Over the frames after the warm-up; 0 when there are none.
  double Median() const { return Percentile(50); }
  double P99() const { return Percentile(99); }
  size_t counted() const { return times_.size() - warmup(); }
  void Print(std::ostream& out) const;

  // The process's peak resident memory in MB (0 where the system does not say).
  static double PeakRssMb();

 private:
  size_t warmup() const { return times_.size() / 10; }
  double Percentile(int p) const;
  std::vector<double> times_;
};

}  // namespace engine
