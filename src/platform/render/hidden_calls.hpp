// Drawing calls nobody would see: those on the screen's layer lying wholly
// under opaque pictures drawn after them (a closed curtain hides the scene
// loading behind it; a full-screen background hides what was drawn before
// it), and whole masks whose every call lies so. Pictures are opaque where
// their files have a band of solid rows (`PaintCommand::opaque`).
// Internal to src/platform/render.
#pragma once

#include "platform/render/paint_command.hpp"

#include <vector>

namespace platform {

// Removes them from a frame's calls on a w x h screen.
void leaveOutHidden(std::vector<PaintCommand>& frame, int w, int h);

} // namespace platform
