// The pictures objects hold but do not show yet (an inactive child, a
// customer's other moods), decoded on threads ahead of their first draw.
// Only pictures the library loaded from a file and that are not decoded yet
// are queued (see DecodeAhead).
#pragma once

namespace platform {

class Engine;
class SceneObject;

// Of every picture drawn by an Image or a SpriteRenderer below `root`, its
// inactive parts too.
void decodeAheadUnder(Engine& engine, const SceneObject& root);
// Of every such picture in the engine.
void decodeAheadEverywhere(Engine& engine);

} // namespace platform
