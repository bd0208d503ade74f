#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "headless_game.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "profile/user_data.h"
#include "slots/vegas_slots.h"

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), 0 when it cannot be read.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

// The peak so far is forgotten, so that the session's own is measured rather than that of the
// benchmarks run before it in this process.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Ten minutes of game time, every frame rendered, the Spin button pressed every three seconds
// (coins topped up and the thirty-spin offer held off, so the spins never stop): resident
// memory after the first minute and at the end, and the session's peak.
void BM_TenMinuteSession(benchmark::State& state) {
    ResetPeak();
    if (!headless_game::Open(state)) return;
    VegasSlots& machine = *GameObject::Find("SlotCamera")->GetComponent<VegasSlots>();
    const Vector3 spinButton = machine.GetComponent<Camera>()->WorldToScreenPoint(
        GameObject::Find("Spin")->transform().position());
    constexpr int kFramesPerMinute = 60 * 60;
    double firstMinute = 0;
    long spins = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 10 * kFramesPerMinute; ++frame) {
            if (frame % 180 == 0 && !machine.spinning) {
                machine.userData->coins = 1e9f;
                machine.userData->counterBonus = 0;
                machine.DispatchPress(spinButton);
                ++spins;
            }
            EngineLoop::Frame(headless_game::kStep);
            if (frame == kFramesPerMinute - 1) firstMinute = StatusMegabytes("VmRSS");
        }
    }
    state.counters["spins"] = static_cast<double>(spins);
    state.counters["rss_1min_MB"] = firstMinute;
    const double lastMinute = StatusMegabytes("VmRSS");
    state.counters["rss_10min_MB"] = lastMinute;
    state.counters["growth_MB"] = lastMinute - firstMinute;
    state.counters["peak_MB"] = StatusMegabytes("VmHWM");
    headless_game::Close();
}
BENCHMARK(BM_TenMinuteSession)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
