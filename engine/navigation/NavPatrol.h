// NavPatrol: walks its object's NavAgent round a loop of points, moving on
// to the next point whenever the agent has no path (it arrived, or the
// point cannot be reached).
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavPatrol : public Component {
 public:
  std::vector<Vec2> points;
  int current = -1;  // the point walked to; -1 before the first

  void Describe(Fields& f) override { f("points", points, Field::NonEmpty); }
  void OnFrame() override;
};

}  // namespace engine
