/*
 * Loads catalogue records from disk and decodes them into shared assets, caching both by name.
 * getErased checks the finished assets first, then takes the raw record through record() and runs
 * the decoder registered for the requested type. A type therefore has to be registered before its
 * first get, and a failed decode caches no asset.
 */
#include "platform/data/catalogue_library.hpp"

#include "platform/data/json_file.hpp"
#include "platform/data/load_guard.hpp"

namespace platform {

CatalogueLibrary::CatalogueLibrary(Engine* engine, DataFolder folder)
    : engine_(engine), folder_(std::move(folder)) {}

const Value& CatalogueLibrary::record(const std::string& name) {
    if (auto it = records_.find(name); it != records_.end()) return it->second;
    const std::string path = file(name);
    if (!folder_.exists("catalogues/" + name + ".json"))
        throw FieldError("unknown catalogue '" + name + "' (no file " + path + ")");
    Value rec;
    try {
        rec = readJsonFile(path);
    } catch (const LoadError& e) {
        throw NestedLoadError(e.what());
    }
    if (!rec.is_object() || !rec.contains("type") || !rec["type"].is_string() ||
        rec["type"].get<std::string>().empty())
        throw NestedLoadError(path + ": object '" + name +
                              "': field 'type': a catalogue is a JSON object with a \"type\" name");
    // Cached only after the checks above, so a bad record is read again on the next request. The
    // returned reference outlives later inserts, which getErased needs while a decoder loads other
    // catalogues.
    return records_.emplace(name, std::move(rec)).first->second;
}

std::shared_ptr<void> CatalogueLibrary::getErased(std::type_index type, const std::string& name) {
    if (auto it = assets_.find(name); it != assets_.end()) {
        if (it->second.type != type)
            throw FieldError("catalogue '" + name + "' is already in use as another type");
        return it->second.asset;
    }
    auto kind = kinds_.find(type);
    if (kind == kinds_.end())
        throw FieldError("no catalogue type is registered for the field holding '" + name + "'");
    const Value& rec = record(name);
    const std::string recordType = rec["type"].get<std::string>();
    if (recordType != kind->second.typeName)
        throw FieldError("unknown catalogue '" + name + "': " + file(name) + " is a '" + recordType +
                         "', not a '" + kind->second.typeName + "'");
    // An asset enters assets_ only once decoded, so a name still in decoding_ here means its own
    // decoder asked for it again.
    if (decoding_.count(name)) throw FieldError("catalogue '" + name + "' refers back to itself");

    decoding_.insert(name);
    std::shared_ptr<void> decoded;
    try {
        LoadContext ctx(engine_, file(name));
        ctx.objectPath = name;
        try {
            decoded = kind->second.decode(rec, ctx);
            ctx.runFixups();
        } catch (const LoadError&) {
            throw;
        } catch (const std::exception& e) {
            ctx.fail(e.what());
        }
        if (!decoded) ctx.fail("the decoder of '" + recordType + "' gave nothing");
    } catch (const LoadError& e) {
        decoding_.erase(name);
        throw NestedLoadError(e.what());
    }
    decoding_.erase(name);
    // Taken before the move below empties decoded; the deleter then owns the object.
    void* raw = decoded.get();
    std::shared_ptr<void> asset(raw, detail::CatalogueHold{name, std::move(decoded)});
    assets_.emplace(name, Entry{type, asset});
    return asset;
}

} // namespace platform
