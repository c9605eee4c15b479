/*
 * Runs Dear ImGui over the game's SDL window and OpenGL context. The constructor starts ImGui with
 * its two back ends and subscribes to the log, so lines gather in a bounded queue even while the
 * console is closed. Draw turns that queue and the frame's figures into windows. ProcessEvent
 * passes input to ImGui and answers from its capture flags, which ImGui works out as a frame
 * begins, so the answer reflects the last frame drawn.
 */
#include "engine/backend/window/DevOverlay.h"

#include "engine/render/DeveloperOverlay.h"

#include "engine/backend/window/Renderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

namespace engine {

DevOverlay::DevOverlay(SDL_Window* window, SDL_GLContext context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // nothing written next to the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL3_Init("#version 300 es");
    sinkId_ = Log::AddSink([this](const LogLine& line) {
        lines_.push_back(line);
        while (lines_.size() > MaxLines)
            lines_.pop_front();
        // Stays set while the console is closed, so opening it later jumps to the newest line.
        scrollToEnd_ = true;
    });
}

DevOverlay::~DevOverlay() {
    // The sink holds this and writes to lines_, so it must go before the members do. The back ends
    // then shut down before the context they live in.
    Log::RemoveSink(sinkId_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::ProcessEvent(const SDL_Event& event) {
    // Key repeats are skipped, or holding the key down would flicker the console.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE && !event.key.repeat) {
        consoleOpen_ = !consoleOpen_;
        return true;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_MOUSEMOTION:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void DevOverlay::Draw(float framesPerSecond, const RenderStats& stats) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    using Kind = DeveloperOverlay::Kind;
    frameRateRect_ = {};
    if (DeveloperOverlay::Wanted(Kind::FrameRateCounter).value_or(true)) {
        // Top centre, between the corners where the game keeps its buttons and counters.
        ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x * 0.5f, 4), ImGuiCond_Always,
                                ImVec2(0.5f, 0));
        ImGui::SetNextWindowBgAlpha(0.5f);
        ImGui::Begin("##fps", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                         ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings);
        // Smaller on a narrow screen, so that it still fits between the corners.
        ImGui::SetWindowFontScale(std::min(1.0f, ImGui::GetIO().DisplaySize.x / 480));
        ImGui::Text("%.0f FPS", framesPerSecond);
        ImGui::Text("%d draws, %d pieces", stats.drawCalls, stats.instances);
        const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
        // ImGui counts y downwards from the top, the stored rectangle upwards from the bottom. On
        // a display 720 high, a window at y 4 and 40 high gets a bottom edge of 720 - 4 - 40 =
        // 676.
        frameRateRect_ = {at.x, ImGui::GetIO().DisplaySize.y - at.y - size.y, size.x, size.y};
        ImGui::End();
    }

    if (consoleOpen_ && DeveloperOverlay::Wanted(Kind::DebugConsole).value_or(true)) {
        ImGui::SetNextWindowSize(ImVec2(480, 300), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowPos(ImVec2(8, 60), ImGuiCond_FirstUseEver);
        // The window's close button clears the same flag that the key toggles.
        ImGui::Begin("Console", &consoleOpen_);
        if (ImGui::Button("Clear")) lines_.clear();
        ImGui::Separator();
        ImGui::BeginChild("lines");
        for (const LogLine& line : lines_) {
            ImVec4 color = line.level == LogLevel::Error     ? ImVec4(1, 0.4f, 0.4f, 1)
                           : line.level == LogLevel::Warning ? ImVec4(1, 0.85f, 0.3f, 1)
                                                             : ImVec4(0.9f, 0.9f, 0.9f, 1);
            // The text goes through "%s" so that a percent sign in a log line is not read as a
            // format.
            ImGui::TextColored(color, "%s", line.text.c_str());
        }
        // Must follow the last line, since it scrolls to the current layout position. It acts only
        // after new lines, which leaves the reader free to scroll back in between.
        if (scrollToEnd_) ImGui::SetScrollHereY(1.0f);
        scrollToEnd_ = false;
        ImGui::EndChild();
        ImGui::End();
    }

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
