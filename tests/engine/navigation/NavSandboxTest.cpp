// The physics sandbox scene headless: its agents walk their loops among the
// loose bodies without errors.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "engine/app/EngineSetup.h"
#include "engine/app/Frame.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavPatrol.h"

namespace engine {
namespace {

TEST(NavSandbox, AgentsWalkTheirLoops) {
  SetUpEngine();
  Time::Reset();
  Input::Reset();
  Frame::Reset();
  SceneManager::UnloadAll();
  std::vector<std::string> errors;
  // Installed before the load so that errors raised while loading are caught too. The sink holds a
  // reference to a local vector, so it has to be replaced before the test returns.
  Scene::SetErrorSink([&](const std::string& e) { errors.push_back(e); });
  std::vector<std::string> loadErrors;
  ASSERT_TRUE(SceneManager::LoadNow("PhysicsSandbox", loadErrors)) << (loadErrors.empty() ? "" : loadErrors[0]);
  Scene& scene = *SceneManager::activeScene();
  auto patrols = scene.FindAll<NavPatrol>();
  ASSERT_GE(patrols.size(), 2u);

  // Each agent reaches each of its points: count the switches to a new point.
  std::map<NavPatrol*, int> switches, last;
  // Starting from the current index keeps the first frame from counting as a switch.
  for (NavPatrol* p : patrols) last[p] = p->current;
  float fastest = 0;
  // 2400 frames of 1/60 s are 40 simulated seconds.
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Frame::Run(1.0f / 60);
    for (NavPatrol* p : patrols) {
      if (p->current != last[p]) ++switches[p];
      last[p] = p->current;
      fastest = std::max(fastest, p->gameObject().GetComponent<NavAgent>()->velocity().Length());
    }
  }
  Scene::SetErrorSink([](const std::string& e) { std::cerr << "error: " << e << "\n"; });
  // Reported after the run, so one error does not hide the later ones.
  for (auto& e : errors) ADD_FAILURE() << e;
  EXPECT_GT(fastest, 1.0f);
  // More switches than points means a full loop and at least one step beyond it: a patrol of 3
  // points needs 4.
  for (NavPatrol* p : patrols)
    EXPECT_GT(switches[p], static_cast<int>(p->points.size())) << p->gameObject().name() << " did not finish a loop";
}

}  // namespace
}  // namespace engine
