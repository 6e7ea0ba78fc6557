#include "platform/core/class_info.hpp"

#include "platform/core/component.hpp"

namespace platform {

const FieldInfo* ClassInfo::field(std::string_view n) const {
    // Last wins, so a class may redescribe an inherited field.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view n) const {
    for (auto it = operations.rbegin(); it != operations.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

const RoutineInfo* ClassInfo::routine(std::string_view n) const {
    for (auto it = routines.rbegin(); it != routines.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::insert(std::unique_ptr<ClassInfo> info) {
    // Describing a class again (two engines in one test run) puts the new
    // description in front; the old one stays alive, as resolved event
    // bindings may still point at its operations.
    ClassInfo& ref = *info;
    byName_[ref.name] = &ref;
    byType_[ref.type] = &ref;
    classes_.push_back(std::move(info));
    return ref;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::of(const Component& c) const {
    return find(typeid(c));
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& c : classes_)
        if (byType_.at(c->type) == c.get()) out.push_back(c.get()); // the current descriptions
    return out;
}

} // namespace platform
