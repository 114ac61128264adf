// Hot paths of the engine core and the object pool.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "maps/pool_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/game_object.h"
#include "platform/scene/objects.h"
#include "platform/scene/resources.h"
#include "platform/scene/template.h"

namespace velkor {
namespace {

using platform::GameObject;

// Overrides the per-step and per-frame hooks with a little work each.
class Spinner : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::bench::Spinner";
  float angle = 0.0f;
  // One addition per fixed step; Update below hands the sum to DoNotOptimize so the compiler must
  // keep it.
  void FixedUpdate() override { angle += 1.0f; }
  void Update() override { benchmark::DoNotOptimize(angle); }
};

// Overrides no hook; ten names of one method to schedule by.
class Marker : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "velkor::bench::Marker";
  int value = 0;
  template <class V>
  void Fields(V& v) {
    v("value", value);
  }
  // Registers the same function under ten names: the scheduler sees ten distinct keys on one
  // component, while whichever is called bumps the same value.
  template <class M>
  void Methods(M& m) {
    for (const char* name : {"Call0", "Call1", "Call2", "Call3", "Call4", "Call5", "Call6",
                             "Call7", "Call8", "Call9"}) {
      m(name, &Marker::Count);
    }
  }
  void Count() { ++value; }
};

// An engine with the component types these benchmarks use already registered. Each benchmark
// declares it before it creates objects or loads templates, and being the first local it is also
// destroyed last.
class BenchEngine {
 public:
  BenchEngine() : engine({.contentDir = VELKOR_BENCH_DATA_DIR}) {
    auto& registry = engine.world().registry();
    registry.Register<Spinner>();
    registry.Register<Marker>();
    registry.Register<PoolManager>();
  }
  platform::Engine engine;
};

// Spreads the components ten to an object: i = 0 makes the first holder, which takes 0 to 9, and i
// = 10 makes the next, so 10,000 components sit on 1,000 objects. The test at i = 0 also ensures
// holder is set before its first use.
template <class T>
void AddComponents(int count) {
  GameObject* holder = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 0) holder = &GameObject::Create("Holder");
    holder->AddComponent<T>();
  }
}

void frame_10k_components_us(benchmark::State& state) {
  BenchEngine bench;
  AddComponents<Spinner>(10000);
  // An untimed frame of zero length, so what the first frame after creation costs stays out of the
  // figure.
  bench.engine.Step(0.0f);
  for (auto _ : state) bench.engine.Step(0.02f);  // one fixed step per frame
}
BENCHMARK(frame_10k_components_us)->Unit(benchmark::kMicrosecond);

void frame_100k_idle_components_us(benchmark::State& state) {
  BenchEngine bench;
  // Marker overrides neither hook, so the frame time shows what components with nothing to do
  // cost.
  AddComponents<Marker>(100000);
  bench.engine.Step(0.0f);
  for (auto _ : state) bench.engine.Step(0.02f);
}
BENCHMARK(frame_100k_idle_components_us)->Unit(benchmark::kMicrosecond);

void instantiate_20_objects_us(benchmark::State& state) {
  BenchEngine bench;
  const platform::TemplateRef twenty = platform::Resources::Get().LoadTemplate("Twenty");
  std::vector<GameObject*> made;
  made.reserve(1000);
  for (auto _ : state) {
    made.push_back(&platform::Instantiate(*twenty));
    // Copies are destroyed in untimed batches of 1,000. That bounds how many are alive while
    // timing, and with the reserve above push_back never has to grow the vector inside the timed
    // part.
    if (made.size() == 1000) {
      state.PauseTiming();
      for (GameObject* object : made) platform::DestroyImmediate(*object);
      made.clear();
      bench.engine.Step(0.0f);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(instantiate_20_objects_us)->Unit(benchmark::kMicrosecond);

void schedule_cancel_10k_ms(benchmark::State& state) {
  BenchEngine bench;
  std::vector<Marker*> owners;
  for (int i = 0; i < 1000; ++i) owners.push_back(&GameObject::Create().AddComponent<Marker>());
  // The names are built once, outside the loop, so string construction is not timed. They must
  // match those Marker registers.
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) names.push_back("Call" + std::to_string(i));
  for (auto _ : state) {
    // 1,000 owners times ten names put 10,000 calls in the schedule before the first is cancelled,
    // so cancelling starts from a full schedule. No frame runs in between, so the one-second delay
    // never elapses and Count is not called.
    for (Marker* owner : owners) {
      for (const std::string& name : names) owner->Invoke(name, 1.0f);
    }
    for (Marker* owner : owners) {
      for (const std::string& name : names) owner->CancelInvoke(name);
    }
  }
}
BENCHMARK(schedule_cancel_10k_ms)->Unit(benchmark::kMillisecond);

// One call through the method table: found by name, scheduled for the next frame and
// run by it. The scheduler's own frame step is all the frame does besides.
void invoke_by_name_ns(benchmark::State& state) {
  BenchEngine bench;
  Marker& owner = GameObject::Create().AddComponent<Marker>();
  bench.engine.Step(0.0f);
  for (auto _ : state) {
    owner.Invoke("Call7", 0.0f);
    bench.engine.Step(0.02f);
  }
  // The owner starts at zero and each iteration schedules one call and steps one frame, so after
  // 500 iterations value must be 500. A call left pending or dropped makes the benchmark fail
  // instead of reporting a time.
  if (owner.value != static_cast<int>(state.iterations())) state.SkipWithError("calls lost");
}
BENCHMARK(invoke_by_name_ns)->Unit(benchmark::kNanosecond);

void pool_spawn_recycle_ns(benchmark::State& state) {
  BenchEngine bench;
  const platform::TemplateRef coin = platform::Resources::Get().LoadTemplate("Coin");
  GameObject& road = GameObject::Create("Road");
  PoolManager::CreatePool(coin, 4);
  PoolManager::Recycle(PoolManager::Spawn(coin, &road));  // settles the lists' capacity
  // Read after the warm-up pair and before the loop, so the difference covers the timed pairs and
  // not the engine, template or pool set-up. It is a total over the iterations, not an average.
  const long before = bench::AllocationCount();
  for (auto _ : state) PoolManager::Recycle(PoolManager::Spawn(coin, &road));
  state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - before);
}
BENCHMARK(pool_spawn_recycle_ns)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace velkor
