// Engine core costs: the frame-hook overhead per object against a plain
// loop over the same virtual calls, and Instantiate of a 20-object template
// with internal references. Prints the figures and the ratio at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/app/EngineSetup.h"
#include "engine/content/Fields.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace {

#include "bench/SummaryReporter.h"

using namespace engine;

constexpr int kObjects = 10'000;

// The hook does almost nothing, so the time measured is the cost of reaching it, not the work
// inside it.
class Tick final : public Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

// The scene owns the components and `ticks` only points at them, so both must live and die
// together. RunStarts is called here to keep start-up work out of the timed frames.
struct FrameWorld {
  Scene scene{"bench"};
  std::vector<Component*> ticks;
  FrameWorld() {
    for (int i = 0; i < kObjects; ++i) ticks.push_back(&scene.CreateObject("o").AddComponent<Tick>());
    scene.RunStarts();
  }
};

// Both frame benchmarks use this one world, so they visit the same objects at the same addresses.
// It is built on the first call, which each makes before its timed loop.
FrameWorld& World() {
  static FrameWorld w;
  return w;
}

void BM_SceneFrameHooks(benchmark::State& state) {
  FrameWorld& w = World();
  for (auto _ : state) w.scene.RunFrameHooks();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_SceneFrameHooks);

void BM_PlainVirtualLoop(benchmark::State& state) {
  FrameWorld& w = World();
  for (auto _ : state) {
    for (Component* c : w.ticks) {
      // Hides the pointer's origin from the optimizer, which could otherwise resolve the virtual
      // call and make the baseline too cheap.
      benchmark::DoNotOptimize(c);
      c->OnFrame();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainVirtualLoop);

// A part of the template: links to its parent, the root, its next sibling
// and a component of another part, all inside the template.
class Part : public Component {
 public:
  Ref<GameObject> parent, root, next;
  Ref<Part> buddy;
  int hp = 3;
  float speed = 1.5f;
  void Describe(Fields& f) override {
    f("parent", parent)("root", root)("next", next)("buddy", buddy)("hp", hp)("speed", speed);
  }
};

// Built in passes: every object first, then a Part on each, then the links, since a link may point
// at an object that comes later in the list.
struct Template {
  Scene holder{"template"};
  GameObject* root = nullptr;
  Template() {
    holder.MarkTemplateHolder();
    holder.BeginBuild();
    std::vector<GameObject*> all;
    root = &holder.CreateObject("root");
    all.push_back(root);
    // Four arms of four parts each under the root, plus three loose parts: 20 objects.
    for (int arm = 0; arm < 4; ++arm) {
      GameObject* a = &holder.CreateObject("arm", &root->transform());
      all.push_back(a);
      GameObject* prev = a;
      // Each part hangs under the one before it, so an arm is a chain four objects deep.
      for (int k = 0; k < 3; ++k) {
        prev = &holder.CreateObject("part", &prev->transform());
        all.push_back(prev);
      }
    }
    for (int k = 0; k < 3; ++k) all.push_back(&holder.CreateObject("loose", &root->transform()));
    for (GameObject* o : all) o->AddComponent<Part>();
    // The indices wrap round, so every link has a target: for i = 19, next is object 0 and buddy
    // is the Part of object 6.
    for (size_t i = 0; i < all.size(); ++i) {
      Part& p = *all[i]->GetComponent<Part>();
      Transform* parent = all[i]->transform().parent();
      p.parent = parent ? &parent->gameObject() : nullptr;
      p.root = root;
      p.next = all[(i + 1) % all.size()];
      p.buddy = all[(i + 7) % all.size()]->GetComponent<Part>();
    }
  }
  size_t count() const { return holder.objects().size(); }
};

// Holds results past the end of the benchmark function, for main to print. A repeated run
// overwrites the earlier value.
std::map<std::string, double>& medians() {
  static std::map<std::string, double> m;
  return m;
}

// Only the Instantiate call lies between the two clock readings; Destroy, Sweep and the
// bookkeeping stay out of the reported time.
void BM_Instantiate20(benchmark::State& state) {
  // Static because the library may call this function several times while it settles on an
  // iteration count.
  static Template t;
  Scene scene("play");
  std::vector<double> samples;
  samples.reserve(1 << 16);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    GameObject& copy = scene.Instantiate(*t.root, {1, 2, 0}, Quat{});
    auto t1 = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
    scene.Destroy(copy);
    if (samples.size() % 64 == 0) scene.Sweep();
  }
  std::sort(samples.begin(), samples.end());
  // With an even number of samples this is the upper of the two middle ones: index 50 of 100.
  double median = samples.empty() ? 0 : samples[samples.size() / 2];
  state.counters["objects"] = static_cast<double>(t.count());
  state.counters["median_us"] = median * 1e6;
  medians()["BM_Instantiate20"] = median;
}
BENCHMARK(BM_Instantiate20)->UseManualTime();

}  // namespace

// Engine setup and the registration of Part come before the runs, because the world and the
// template are built inside the benchmark functions.
int main(int argc, char** argv) {
  engine::SetUpEngine();
  engine::TypeRegistry::Register<Part>("BenchPart");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::SummaryReporter reporter(bench::SummaryReporter::Clock::Cpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& s = reporter.seconds;
  // A filter on the command line can leave either benchmark out, and indexing the map would then
  // insert a zero.
  if (s.count("BM_SceneFrameHooks") && s.count("BM_PlainVirtualLoop")) {
    // Seconds per iteration become nanoseconds per object: 20 us over 10,000 objects is 2 ns.
    double scene = s["BM_SceneFrameHooks"] / kObjects * 1e9, plain = s["BM_PlainVirtualLoop"] / kObjects * 1e9;
    std::printf(
        "frame overhead: %.2f ns per object-frame through Scene::RunFrameHooks, %.2f ns in a plain loop "
        "of the same virtual calls: %.2fx (target <= 2x)\n",
        scene, plain, scene / plain);
  }
  if (medians().count("BM_Instantiate20"))
    std::printf("Instantiate of a 20-object template with internal references: median %.1f us (target <= 50 us)\n",
                medians()["BM_Instantiate20"] * 1e6);
  benchmark::Shutdown();
  return 0;
}
