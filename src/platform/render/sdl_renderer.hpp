// The window program's side of the renderer, where SDL types show: a
// Renderer on an SDL renderer the program made, and an overlay drawn over
// each frame (the simulated host's toasts and stand-in ads). Only app/
// includes this header.
#pragma once

#include "platform/render/renderer.hpp"

#include <SDL.h>

#include <functional>
#include <memory>

namespace platform {

// The SDL renderer stays the caller's and must outlive the Renderer.
// With presentEachFrame the Renderer presents after drawing (and after the
// overlay); call writePng from the overlay to capture such a frame.
std::shared_ptr<Renderer> createRenderer(SDL_Renderer* renderer, bool presentEachFrame = true);

// Called after the scene is drawn, before presenting; empty to remove.
void setOverlay(Renderer& renderer, std::function<void(SDL_Renderer*)> overlay);

SDL_Renderer* sdlRendererOf(Renderer& renderer);

struct FrameRecord;
// The frames drawn from now on are also told to `record` (frame_record.hpp)
// as they are drawn; null stops.
void recordFrames(Renderer& renderer, FrameRecord* record);

// On a GPU, frames are drawn into a kept frame where they differ from the
// last one, and the kept frame is laid on the screen (on by default; frames
// being recorded are drawn whole). Off: every frame is drawn whole.
void retainFrames(Renderer& renderer, bool on);

} // namespace platform
