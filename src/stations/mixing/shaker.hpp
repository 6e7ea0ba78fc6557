// A salt or pepper shaker on the table: its slot brings it over the bowl and
// takes it home again; what is done over the bowl (a ring of stars the mill
// must sweep) belongs to the station that has shakers.
#pragma once

namespace game {

class Shaker {
public:
    virtual ~Shaker() = default;
    // Over the bowl: the ring shows and the sweeps count.
    virtual void overTheBowl() = 0;
    // Emptied: the ring goes, the mill rests, sweeps no longer count.
    virtual void putAway() = 0;
};

} // namespace game
