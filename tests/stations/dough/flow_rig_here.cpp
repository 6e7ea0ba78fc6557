// The scene-flow tests' rig (an engine with the game's build list and a
// surviving game manager) serves the station's tests too.
#include "core/flow_rig.cpp"
