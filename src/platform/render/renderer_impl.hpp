// The state behind a Renderer. Internal to src/platform/render.
#pragma once

#include "platform/render/renderer.hpp"
#include "platform/render/sdl_painter.hpp"
#include "platform/render/texture_gpu.hpp"

#include <SDL.h>

#include <functional>
#include <memory>

namespace platform {

class Renderer::Impl {
public:
    Impl(SDL_Renderer* renderer, bool owned, SDL_Surface* surface, bool present);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    SDL_Renderer* sdl;
    bool owned;           // made here (headless): destroyed here
    SDL_Surface* surface; // headless only
    bool present;
    std::shared_ptr<GpuContext> context;
    std::unique_ptr<SdlPainter> painter;
    std::function<void(SDL_Renderer*)> overlay;
};

} // namespace platform
