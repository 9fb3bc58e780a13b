/*
 * Owns the ImGui context and its SDL and OpenGL backends, and brackets the overlay's frame. If a
 * backend fails to start, ok_ stays false and events and frames are skipped.
 */
#include "platform/presentation/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/presentation/DevGui.h"
#include "platform/render/Window.h"

namespace kb {

ImGuiLayer::ImGuiLayer(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the player's working directory
  ImGui::StyleColorsDark();
  ok_ = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.sdlWindow()), window.glContext()) &&
        ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!ok_) Log::Error("The developer overlay could not start; OnGUI overlays are off");
}

ImGuiLayer::~ImGuiLayer() {
  // Backends stop in the reverse of their starting order, before the context they are attached to
  // is destroyed.
  if (ok_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext();
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
  if (ok_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::BeginFrame() {
  if (!ok_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Opened after NewFrame, because ImGui accepts widgets from then until Render.
  DevGui::SetFrameOpen(true);
}

void ImGuiLayer::EndFrame() {
  if (!ok_) return;
  DevGui::SetFrameOpen(false);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace kb
