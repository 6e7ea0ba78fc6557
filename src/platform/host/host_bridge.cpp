/*
 * Routes static host calls either directly or through depart.
 */
#include "platform/host/host_bridge.hpp"

#include "platform/host/departure.hpp"

namespace platform {

HostResult HostBridge::callStatic(const std::string& className, const std::string& method,
                                  const std::vector<HostArg>& args) {
    if (!leaving_.contains(method)) return staticCall(className, method, args);
    HostResult result = HostResult::success();
    // Arguments are captured by copy because the guard may run this later; the bridge itself must
    // still exist then.
    depart({"host " + method, [this, className, method, args] { staticCall(className, method, args); }});
    return result;
}

} // namespace platform
