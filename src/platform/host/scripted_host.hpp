// The host used headless: it answers from a table the test or script fills
// in, records every call in order so the script can check what the game
// asked for, and lets the script send the host's answers.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/host_bridge.hpp"

namespace platform {

class ScriptedHost : public HostBridge {
public:
    HostResult callActivity(const std::string& method, const std::vector<HostArg>& args) override;
    HostResult getStaticField(const std::string& className, const std::string& field) override;

    // The answer to a method, whichever class or the activity it is called on.
    // Leave the value out for a method that answers nothing but exists.
    // A method without an answer fails, as a missing host method would.
    void setAnswer(const std::string& method, HostArg value = {});
    void clearAnswer(const std::string& method);
    void setField(const std::string& className, const std::string& field, HostArg value);

    // A host answer to "ADManager", delivered with the next drain.
    void send(std::string operation, std::optional<std::string> argument = std::nullopt);

    // Calls in the order they were made, failed ones included. Field reads
    // are not calls and are not recorded.
    const std::vector<HostCall>& calls() const { return calls_; }
    std::vector<HostCall> callsTo(std::string_view method) const;
    void clearCalls() { calls_.clear(); }
    // Also write each call to the debug log as it is made,
    // "host call: Class.method(args)", in order with the game's own lines.
    void logCalls(bool on) { logCalls_ = on; }

protected:
    HostResult staticCall(const std::string& className, const std::string& method,
                          const std::vector<HostArg>& args) override;

private:
    HostResult record(HostCall call);

    std::map<std::string, HostArg, std::less<>> answers_;
    std::map<std::pair<std::string, std::string>, HostArg> fields_;
    std::vector<HostCall> calls_;
    bool logCalls_ = false;
};

} // namespace platform
