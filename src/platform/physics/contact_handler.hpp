// Trigger contacts as behaviours see them. A behaviour that wants them
// also derives from ContactHandler:
//
//   class Ladle : public Behaviour, public ContactHandler {
//       void onTriggerEnter(const Contact& c) override {
//           if (c.otherTag == "fillRegion") mixing = true;
//       }
//   };
//
// Every active and enabled handler on the collider's object gets the call,
// and so do those on the body's object when the collider sits on a child of
// it. Calls come after the whole step's contacts are found, ends first.
#pragma once

#include <string_view>

namespace platform {

class Collider;
class SceneObject;

struct Contact {
    Collider* collider = nullptr;       // this side's collider
    Collider* otherCollider = nullptr;  // null once the other side is destroyed
    SceneObject* otherObject = nullptr; // the other collider's object; null once destroyed
    // The other object's name and tag, readable even after it is gone.
    std::string_view otherName;
    std::string_view otherTag;
};

class ContactHandler {
  public:
    virtual ~ContactHandler() = default;
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
};

} // namespace platform
