// The one way into the host application: static methods of a named class,
// methods of the current activity, static fields, and the queue the host's
// answers arrive in. Desktop and headless builds use stand-ins; a phone build
// adds an implementation over the platform's native call interface.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host_call.hpp"
#include "platform/host/host_message_queue.hpp"

namespace platform {

// The scene object the host addresses its answers to.
inline constexpr std::string_view hostAnswerTarget = "ADManager";

class HostBridge {
  public:
    virtual ~HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // None of these throw: what the host cannot answer is a failure result.
    // A static method named leaving goes through depart(); held back, it
    // answers success at once and is called when the guard lets it go.
    HostResult callStatic(const std::string& className, const std::string& method,
                          const std::vector<HostArg>& args);
    virtual HostResult callActivity(const std::string& method, const std::vector<HostArg>& args) = 0;
    virtual HostResult getStaticField(const std::string& className, const std::string& field) = 0;

    // The host's answers; the engine drains it between frames.
    HostMessageQueue& messages() { return messages_; }

    // The static methods that take the player out of the game.
    void setLeavingMethods(std::set<std::string, std::less<>> methods) { leaving_ = std::move(methods); }

  protected:
    HostBridge() = default;
    virtual HostResult staticCall(const std::string& className, const std::string& method,
                                  const std::vector<HostArg>& args) = 0;

  private:
    HostMessageQueue messages_;
    std::set<std::string, std::less<>> leaving_;
};

} // namespace platform
