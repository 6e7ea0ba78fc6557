/*
 * Stands in for a host with lookup tables: class and activity calls both end in record, which
 * stores the call and then looks up its answer by method name alone. Field reads use their own
 * table, and send feeds the message queue directly. A call does not trigger a message by itself,
 * so the script sends each one.
 */
#include "platform/host/scripted_host.hpp"

#include "platform/base/log.hpp"

namespace platform {

HostResult ScriptedHost::staticCall(const std::string& className, const std::string& method,
                                    const std::vector<HostArg>& args) {
    return record({className, method, args, false});
}

HostResult ScriptedHost::callActivity(const std::string& method, const std::vector<HostArg>& args) {
    return record({{}, method, args, true});
}

HostResult ScriptedHost::getStaticField(const std::string& className, const std::string& field) {
    auto it = fields_.find({className, field});
    if (it == fields_.end()) return HostResult::failure("no static field " + className + "." + field);
    return HostResult::success(it->second);
}

void ScriptedHost::setAnswer(const std::string& method, HostArg value) {
    answers_[method] = std::move(value);
}

void ScriptedHost::clearAnswer(const std::string& method) {
    // Makes the method fail again, unlike setting an empty value, which keeps it succeeding with
    // no result.
    answers_.erase(method);
}

void ScriptedHost::setField(const std::string& className, const std::string& field, HostArg value) {
    fields_[{className, field}] = std::move(value);
}

void ScriptedHost::send(std::string operation, std::optional<std::string> argument) {
    messages().push({std::string(hostAnswerTarget), std::move(operation), std::move(argument)});
}

std::vector<HostCall> ScriptedHost::callsTo(std::string_view method) const {
    // Returns copies, so the list stays valid after clearCalls.
    std::vector<HostCall> out;
    for (const HostCall& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

HostResult ScriptedHost::record(HostCall call) {
    // Stored before the lookup, so a call with no answer is still in the list when the failure is
    // returned.
    calls_.push_back(std::move(call));
    const HostCall& made = calls_.back();
    if (logCalls_) Log::line("host call: " + describe(made));
    auto it = answers_.find(made.method);
    if (it == answers_.end()) return HostResult::failure("no host method " + describe(made));
    return HostResult::success(it->second);
}

} // namespace platform
