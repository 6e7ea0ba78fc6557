// Sets up sound for an engine: registers AudioSource, adds the audio system
// (which owns SDL's audio subsystem and the mixer device) and the clip
// library as a service. With openDevice false, or when no device can be
// opened (one warning in the log), everything works the same, silently.
#pragma once

#include <string>

namespace platform {

class Engine;

void registerAudioClasses();
void installAudio(Engine& engine, std::string soundFolder, bool openDevice);
// Whether the engine's sources are heard (a device was opened for it).
bool audioDeviceOpen(const Engine& engine);

} // namespace platform
