/*
 * Turns each ImGui frame into draw-list commands instead of letting the backend render it. Init
 * creates the context and starts the font bake on a thread; BeginFrame waits for that thread,
 * passes in view size, time and pointer, opens one window and hands its draw list to GuiFrame.
 * EndFrame closes these in reverse order and passes the triangles to Record. The functions share
 * one PassState, and while its context is null no ImGui frame is opened.
 */
#include "platform/gui/gui_pass.h"

#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>
#include <malloc.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/gui/gui.h"
#include "platform/gui/gui_fonts.h"
#include "platform/gui/gui_frame.h"
#include "platform/input.h"
#include "platform/render/display.h"
#include "platform/render/draw_list.h"
#include "platform/time.h"

namespace {
// The window is a bare canvas over the view: it has no frame, background or saved position, and it
// takes no focus.
constexpr ImGuiWindowFlags kCanvasFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoBringToFrontOnFocus |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;

struct PassState {
    ImGuiContext* context = nullptr;
    // The font atlas, which the backend makes on its first frame.
    SDL_Texture* fonts = nullptr;
    // Baking the fonts takes about as long as the rest of a start; it runs while the first
    // scene is built and drawn, and nothing else uses ImGui until the first GUI frame.
    std::thread fontBake;
    // True between ImGui::Begin and ImGui::End, so EndFrame can tell whether there is an ImGui
    // frame to close.
    bool inFrame = false;
};

PassState& State() {
    static PassState state;
    return state;
}

void AwaitFontBake() {
    // A thread is joinable until its first join, so later frames return here at once.
    if (!State().fontBake.joinable()) return;
    State().fontBake.join();
    // The baking thread's heap keeps what the baking freed; give it back.
    malloc_trim(0);
}

// The GUI's triangles as draw-list commands, clipped as the SDL_Renderer backend clips them,
// so that a GUI at rest compares equal frame to frame like the rest of the view.
void Record(const ImDrawData& data) {
    // Kept between calls so that their memory is reused from frame to frame.
    static std::vector<SDL_Vertex> vertices;
    static std::vector<int> indices;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        vertices.resize(static_cast<size_t>(list.VtxBuffer.Size));
        for (int i = 0; i < list.VtxBuffer.Size; ++i) {
            const ImDrawVert& v = list.VtxBuffer[i];
            SDL_Vertex& out = vertices[static_cast<size_t>(i)];
            out.position = {v.pos.x - data.DisplayPos.x, v.pos.y - data.DisplayPos.y};
            std::memcpy(&out.color, &v.col, sizeof out.color);  // both R, G, B, A in memory
            out.tex_coord = {v.uv.x, v.uv.y};
        }
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback != nullptr || cmd.ElemCount == 0) continue;
            const ImVec2 low(cmd.ClipRect.x - data.DisplayPos.x,
                             cmd.ClipRect.y - data.DisplayPos.y);
            const ImVec2 high(cmd.ClipRect.z - data.DisplayPos.x,
                              cmd.ClipRect.w - data.DisplayPos.y);
            // An empty clip rectangle shows nothing, so its triangles are left out.
            if (high.x <= low.x || high.y <= low.y) continue;
            // The casts drop fractions: edges at 10.6 and 20.2 give x 10 and width 9.
            const SDL_Rect clip{static_cast<int>(low.x), static_cast<int>(low.y),
                                static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y)};
            DrawList::SetClip(&clip);
            // Indices count from the command's VtxOffset, so the vertex pointer moves by as much
            // and the count shrinks: offset 200 of 500 leaves 300.
            indices.assign(list.IdxBuffer.Data + cmd.IdxOffset,
                           list.IdxBuffer.Data + cmd.IdxOffset + cmd.ElemCount);
            DrawList::Geometry(static_cast<SDL_Texture*>(cmd.GetTexID()),
                               vertices.data() + cmd.VtxOffset,
                               list.VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                               indices.data(), static_cast<int>(indices.size()));
        }
    }
    DrawList::SetClip(nullptr);
}
}  // namespace

bool GuiPass::Init(SDL_Renderer* renderer) {
    PassState& s = State();
    // A second Init keeps the first context and renderer and reports true.
    if (s.context != nullptr || renderer == nullptr) return s.context != nullptr;
    IMGUI_CHECKVERSION();
    s.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    GuiFonts::Load();
    if (!ImGui_ImplSDLRenderer_Init(renderer)) {
        // Clearing the pointer keeps isReady false and lets Init be tried again.
        ImGui::DestroyContext(s.context);
        s.context = nullptr;
        return false;
    }
    // The atlas keeps the baked pixels, so the three locals can be dropped; the backend finds the
    // bake done when it makes its texture.
    s.fontBake = std::thread([atlas = io.Fonts] {
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    });
    return true;
}

void GuiPass::Shutdown() {
    PassState& s = State();
    if (s.context == nullptr) return;
    // The thread works on the context's atlas, so it must finish before the context is destroyed.
    AwaitFontBake();
    if (s.inFrame) EndFrame();
    // The draw list hears of the texture's end before the backend destroys it.
    if (s.fonts != nullptr) DrawList::TextureGone(s.fonts);
    s.fonts = nullptr;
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
    // ImGui needs a positive step, so a frame with no elapsed time counts as a sixtieth of a
    // second.
    io.DeltaTime = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.0f / 60.0f;
    const Vector2 pointer = Gui::PointerPosition();
    io.MousePos = ImVec2(pointer.x, pointer.y);
    // A press and release within one frame leave the button up but "down" set; reading both still
    // shows ImGui the click.
    io.MouseDown[0] = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0);
    AwaitFontBake();
    ImGui_ImplSDLRenderer_NewFrame();
    if (auto* fonts = static_cast<SDL_Texture*>(io.Fonts->TexID); fonts != s.fonts) {
        DrawList::TextureChanged(fonts);
        s.fonts = fonts;
    }
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("##gui", nullptr, kCanvasFlags);
    s.inFrame = true;
    GuiFrame::Begin(ImGui::GetWindowDrawList());
}

void GuiPass::EndFrame() {
    PassState& s = State();
    // Runs even without an ImGui frame, because BeginFrame starts GuiFrame in both cases.
    GuiFrame::End();
    if (!s.inFrame) return;
    s.inFrame = false;
    ImGui::End();
    ImGui::Render();
    Record(*ImGui::GetDrawData());
}

void GuiPass::AddInputText(std::string_view utf8) {
    GuiFrame::AddInputText(utf8);
}

void GuiPass::Backspace() {
    GuiFrame::AddBackspace();
}
