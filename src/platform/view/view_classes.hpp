// Registers the view classes (camera, canvas and the abstract bases) and
// keeps canvases laid out to the screen every frame.
#pragma once

namespace platform {

class Engine;

void registerViewClasses();
void installView(Engine& engine, int screenWidth, int screenHeight);

} // namespace platform
