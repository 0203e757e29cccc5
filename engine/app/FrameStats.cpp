#include "engine/app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace engine {

double FrameStats::Percentile(int p) const {
  if (counted() == 0) return 0;
  std::vector<double> sorted(times_.begin() + static_cast<long>(warmup()), times_.end());
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest time that at least p per cent of the frames do not exceed.
  size_t rank = static_cast<size_t>(std::ceil(static_cast<double>(p) / 100.0 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double FrameStats::PeakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // the value is in kB
  return 0;
}

void FrameStats::Print(std::ostream& out) const {
  char line[160];
  std::snprintf(line, sizeof line, "frame-stats: frames %zu, median %.2f ms, p99 %.2f ms, peak RSS %.1f MB\n",
                counted(), Median(), P99(), PeakRssMb());
  out << line;
}

}  // namespace engine
