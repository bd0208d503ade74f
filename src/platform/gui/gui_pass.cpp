#include "platform/gui/gui_pass.h"

#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include "platform/gui/gui.h"
#include "platform/gui/gui_fonts.h"
#include "platform/gui/gui_frame.h"
#include "platform/input.h"
#include "platform/render/display.h"
#include "platform/time.h"

namespace {
constexpr ImGuiWindowFlags kCanvasFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;

struct PassState {
    ImGuiContext* context = nullptr;
    bool inFrame = false;
};

PassState& State() {
    static PassState state;
    return state;
}
}  // namespace

bool GuiPass::Init(SDL_Renderer* renderer) {
    PassState& s = State();
    if (s.context != nullptr || renderer == nullptr) return s.context != nullptr;
    IMGUI_CHECKVERSION();
    s.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    GuiFonts::Load();
    if (!ImGui_ImplSDLRenderer_Init(renderer)) {
        ImGui::DestroyContext(s.context);
        s.context = nullptr;
        return false;
    }
    return true;
}

void GuiPass::Shutdown() {
    PassState& s = State();
    if (s.context == nullptr) return;
    if (s.inFrame) EndFrame();
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui::DestroyContext(s.context);
    s.context = nullptr;
}

bool GuiPass::isReady() {
    return State().context != nullptr;
}

void GuiPass::BeginFrame() {
    PassState& s = State();
    if (s.context == nullptr) {
        GuiFrame::Begin(nullptr);
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 view = Display::ViewSize();
    io.DisplaySize = ImVec2(view.x, view.y);
    io.DeltaTime = Time::deltaTime() > 0 ? Time::deltaTime() : 1.0f / 60.0f;
    const Vector2 pointer = Gui::PointerPosition();
    io.MousePos = ImVec2(pointer.x, pointer.y);
    io.MouseDown[0] = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##gui", nullptr, kCanvasFlags);
    s.inFrame = true;
    GuiFrame::Begin(ImGui::GetWindowDrawList());
}

void GuiPass::EndFrame() {
    PassState& s = State();
    GuiFrame::End();
    if (!s.inFrame) return;
    s.inFrame = false;
    ImGui::End();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void GuiPass::AddInputText(std::string_view utf8) {
    GuiFrame::AddInputText(utf8);
}

void GuiPass::Backspace() {
    GuiFrame::AddBackspace();
}
