// Everything the game shows is drawn through the engine's draw list, which compares each frame
// with the last one drawn. A drawable that called the SDL renderer itself would escape the
// comparison: its changes would not show while the rest of the view is at rest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {
TEST(DrawListSourceTest, OnlyTheDrawListAndTheDisplayDrawThroughSdl) {
    namespace fs = std::filesystem;
    static const std::regex kDrawing(
        R"(SDL_Render(Copy|Geometry|Fill|Draw|Clear|SetClipRect|SetViewport)|SDL_SetTexture(ColorMod|AlphaMod|BlendMode)|ImGui_ImplSDLRenderer_RenderDrawData)");
    const fs::path src = fs::path(CORVANTIS_SOURCE_DIR) / "src";
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string file = fs::relative(entry.path(), src).generic_string();
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        if (file == "platform/render/draw_list.cpp" || file == "platform/render/display.cpp")
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, kDrawing)) found.push_back(file + ": " += line);
        }
    }
    std::string listed;
    for (const std::string& line : found) listed += "\n  " + line;
    EXPECT_TRUE(found.empty()) << "drawing past the draw list:" << listed;
}
}  // namespace
