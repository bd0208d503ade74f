// The layering of src/: the application shell sees everything, the scene builders see the game
// folders and the engine, the game folders see each other and the engine, and the engine sees
// only itself. The engine is a library of its own; an include against the direction would tie
// it to the game. Folders never include each other round in a cycle, so each can be read, built
// and tested on top of the ones it uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {
namespace fs = std::filesystem;

enum class Layer { Platform, Game, Scenes, App };

struct Folder {
    std::string_view name;
    Layer layer;
};

// Every top folder of src/. A new folder gets its layer here.
constexpr std::array<Folder, 13> kFolders = {{
    {"platform", Layer::Platform},
    {"slots", Layer::Game},
    {"profile", Layer::Game},
    {"services", Layer::Game},
    {"sounds", Layer::Game},
    {"cards", Layer::Game},
    {"minigames", Layer::Game},
    {"leaderboard", Layer::Game},
    {"effects", Layer::Game},
    {"options", Layer::Game},
    {"statistics", Layer::Game},
    {"scenes", Layer::Scenes},
    {"app", Layer::App},
}};

const Folder* TopFolder(std::string_view path) {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    const std::string_view top = path.substr(0, slash);
    const auto* const found =
        std::find_if(kFolders.begin(), kFolders.end(),
                     [top](const Folder& folder) { return folder.name == top; });
    return found == kFolders.end() ? nullptr : &*found;
}

// Why `source` (a path under src/) may not include `header` (as written, rooted at src/), or
// an empty text when it may.
std::string Fault(std::string_view source, std::string_view header) {
    const std::string what = std::string(source) + " includes " + std::string(header);
    const Folder* from = TopFolder(source);
    if (from == nullptr) return std::string(source) + " lies in no folder with a layer";
    const Folder* to = TopFolder(header);
    if (to == nullptr) return what + ", which is not rooted at a folder of src/";
    if (to->layer > from->layer) return what + ", against the direction of the layers";
    return "";
}

// Folder → the folders it includes, each with the first include that shows it.
using FolderGraph = std::map<std::string, std::map<std::string, std::string>>;

// One line for each set of folders that include each other round, naming an include of each
// step: "folders in a cycle: profile, services (profile/a.cpp includes services/b.h; ...)".
std::vector<std::string> FolderCycles(const FolderGraph& graph) {
    std::set<std::string> folders;
    for (const auto& [from, edges] : graph) {
        folders.insert(from);
        for (const auto& edge : edges) folders.insert(edge.first);
    }
    // Which folders each one reaches, through any number of includes.
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& [from, edges] : graph)
        for (const auto& edge : edges) reach[from].insert(edge.first);
    for (const std::string& via : folders)
        for (auto& [from, reached] : reach)
            if (reached.contains(via) && reach.contains(via))
                reached.insert(reach[via].begin(), reach[via].end());
    std::vector<std::string> cycles;
    std::set<std::string> listed;
    for (const std::string& folder : folders) {
        if (listed.contains(folder) || !reach[folder].contains(folder)) continue;
        std::vector<std::string> members;
        for (const std::string& other : folders)
            if (reach[folder].contains(other) && reach[other].contains(folder))
                members.push_back(other);
        std::string line = "folders in a cycle:";
        std::string steps;
        for (const std::string& member : members) {
            line += (member == members.front() ? " " : ", ") + member;
            listed.insert(member);
            for (const auto& [to, include] : graph.at(member)) {
                if (std::find(members.begin(), members.end(), to) != members.end())
                    steps += (steps.empty() ? "" : "; ") + include;
            }
        }
        cycles.push_back(line.append(" (").append(steps).append(")"));
    }
    return cycles;
}

// Every fault of the tree under `src`, one line each.
std::vector<std::string> LayeringFaults(const fs::path& src) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> faults;
    FolderGraph graph;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".h" && file.extension() != ".cpp") continue;
        const std::string source = fs::relative(file, src).generic_string();
        std::ifstream in(file);
        std::smatch match;
        for (std::string line; std::getline(in, line);) {
            if (!std::regex_search(line, match, kInclude)) continue;
            const std::string header = match[1].str();
            if (std::string fault = Fault(source, header); !fault.empty())
                faults.push_back(std::move(fault));
            const Folder* from = TopFolder(source);
            const Folder* to = TopFolder(header);
            if (from != nullptr && to != nullptr && from != to) {
                graph[std::string(from->name)].emplace(
                    std::string(to->name), std::string(source).append(" includes ").append(header));
            }
        }
    }
    std::sort(faults.begin(), faults.end());
    const std::vector<std::string> cycles = FolderCycles(graph);
    faults.insert(faults.end(), cycles.begin(), cycles.end());
    return faults;
}

TEST(IncludeDirectionTest,
     IncludesRunOnlyFromTheShellToScenesToGameFoldersToThePlatformAndNeverRound) {
    const std::vector<std::string> faults = LayeringFaults(fs::path(CORVANTIS_SOURCE_DIR) / "src");
    std::string listed;
    for (const std::string& fault : faults) listed += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << "includes against the layering:" << listed;
}

TEST(IncludeDirectionTest, TheRuleTellsAllowedIncludesFromFaults) {
    struct Case {
        const char* source;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/render/camera.cpp", "platform/render/camera.h", true},
        {"platform/world.cpp", "slots/vegas_slots.h", false},
        {"platform/sdk/dice.cpp", "minigames/wheel/wheel.h", false},
        {"platform/world.cpp", "scenes/scene_registry.h", false},
        {"platform/network.cpp", "app/settings.h", false},
        {"slots/offers.cpp", "profile/user_data.h", true},
        {"slots/offers.cpp", "platform/network.h", true},
        {"slots/offers.cpp", "scenes/machine_parts.h", false},
        {"minigames/wheel/wheel.cpp", "app/main_loop.h", false},
        {"scenes/lobby_scene.cpp", "profile/lobby.h", true},
        {"scenes/lobby_scene.cpp", "app/command_line.h", false},
        {"app/main.cpp", "scenes/scene_registry.h", true},
        {"slots/pay_rules.cpp", "pay_rules.h", false},
        {"slots/pay_rules.cpp", "tools/report.h", false},
        {"main.cpp", "platform/world.h", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.header);
        EXPECT_EQ(Fault(c.source, c.header).empty(), c.allowed) << Fault(c.source, c.header);
    }
}

TEST(IncludeDirectionTest, FoldersThatIncludeEachOtherRoundAreACycle) {
    const FolderGraph oneWay = {{"slots", {{"profile", "slots/a.cpp includes profile/b.h"}}},
                                {"profile", {{"platform", "profile/b.h includes platform/c.h"}}}};
    EXPECT_TRUE(FolderCycles(oneWay).empty());
    // Three folders round, and a fourth that only looks on.
    const FolderGraph round = {
        {"cards", {{"profile", "cards/a.cpp includes profile/b.h"}}},
        {"profile", {{"slots", "profile/b.cpp includes slots/c.h"}}},
        {"slots", {{"cards", "slots/c.cpp includes cards/d.h"}}},
        {"scenes", {{"slots", "scenes/e.cpp includes slots/c.h"}}},
    };
    EXPECT_EQ(FolderCycles(round),
              std::vector<std::string>{
                  "folders in a cycle: cards, profile, slots (cards/a.cpp includes profile/b.h; "
                  "profile/b.cpp includes slots/c.h; slots/c.cpp includes cards/d.h)"});
}

// A tree of two files, the engine's including the machine: the scan names the file and header,
// and the two folders that now include each other.
TEST(IncludeDirectionTest, TheScanFindsAnEngineFileThatIncludesTheGame) {
    const fs::path src =
        fs::path(::testing::TempDir()) / ("include_direction_" + std::to_string(getpid())) / "src";
    fs::create_directories(src / "platform" / "render");
    fs::create_directories(src / "slots");
    std::ofstream(src / "platform" / "render" / "camera.cpp")
        << "#include \"platform/render/camera.h\"\n  #  include \"slots/vegas_slots.h\"\n"
        << "#include <vector>\n";
    std::ofstream(src / "slots" / "vegas_slots.h") << "#include \"platform/render/camera.h\"\n";
    EXPECT_EQ(LayeringFaults(src),
              (std::vector<std::string>{
                  "platform/render/camera.cpp includes slots/vegas_slots.h, against the direction "
                  "of the layers",
                  "folders in a cycle: platform, slots (platform/render/camera.cpp includes "
                  "slots/vegas_slots.h; slots/vegas_slots.h includes platform/render/camera.h)"}));
    fs::remove_all(src.parent_path());
}

}  // namespace
