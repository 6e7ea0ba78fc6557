// The game manager's task panel as the checklist reaches it: an engine
// service, so the ad module needs nothing of the game manager itself. The
// game manager's module registers one that runs its showtishi; without one
// the checklist still ticks and keeps its once-per-5-s guard.
#pragma once

namespace game {

class TaskPanel {
  public:
    virtual ~TaskPanel() = default;
    virtual void showtishi() = 0;
};

} // namespace game
