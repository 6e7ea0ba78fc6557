// Catalogue assets (doughs, sauces, customers, ...): one JSON record per
// file in data/catalogues/, {"type": "<catalogue type>", ...fields}.
//
// record(name) gives the raw record; get<T>(name) the decoded asset of a
// type registered with registerType<T>. Both are loaded once and cached, so
// every holder of a catalogue shares the SAME object: a flag cleared through
// one holder is seen by all, as the game's catalogue assets behave.
#pragma once

#include "platform/base/value.hpp"
#include "platform/core/load_context.hpp"
#include "platform/data/data_folder.hpp"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

namespace platform {

class Engine;

namespace detail {
// The deleter of every asset the library hands out: keeps the decoded
// object alive and carries its name, which std::get_deleter finds from any
// copy of the pointer (so a field can say what it holds with no lookup).
struct CatalogueHold {
    std::string name;
    std::shared_ptr<void> keep;
    void operator()(void*) { keep.reset(); }
};
} // namespace detail

// The catalogue name of an asset from a CatalogueLibrary; empty otherwise.
template <class T>
std::string catalogueName(const std::shared_ptr<T>& asset) {
    auto* hold = std::get_deleter<detail::CatalogueHold>(asset);
    return hold ? hold->name : std::string();
}

class CatalogueLibrary {
  public:
    using Decode = std::function<std::shared_ptr<void>(const Value&, LoadContext&)>;

    CatalogueLibrary(Engine* engine, DataFolder folder);

    // Throws FieldError "unknown catalogue" when there is no such file, and
    // LoadError naming the file when it is not a record with a "type".
    const Value& record(const std::string& name);

    // The decoder reads the whole record (its "type" included) and throws
    // FieldError (or fails through the context) on bad fields; RecordReader
    // does the bookkeeping.
    template <class T>
    void registerType(std::string typeName,
                      std::function<std::shared_ptr<T>(const Value&, LoadContext&)> decode) {
        kinds_[typeid(T)] =
            Kind{std::move(typeName), [decode = std::move(decode)](const Value& v, LoadContext& c) {
                     return std::shared_ptr<void>(decode(v, c));
                 }};
    }

    // Throws FieldError "unknown catalogue" when the file is missing or its
    // "type" is not the one registered for T; LoadError for bad fields.
    template <class T>
    std::shared_ptr<T> get(const std::string& name) {
        return std::static_pointer_cast<T>(getErased(typeid(T), name));
    }

    std::string file(const std::string& name) const { return folder_.path("catalogues/" + name + ".json"); }

  private:
    struct Kind {
        std::string typeName;
        Decode decode;
    };
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> asset;
    };
    std::shared_ptr<void> getErased(std::type_index type, const std::string& name);

    Engine* engine_;
    DataFolder folder_;
    std::unordered_map<std::string, Value> records_;
    std::unordered_map<std::type_index, Kind> kinds_;
    std::unordered_map<std::string, Entry> assets_;
    std::unordered_set<std::string> decoding_;
};

} // namespace platform
