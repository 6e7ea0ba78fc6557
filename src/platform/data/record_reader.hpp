// Helps a catalogue decoder read its record through the same field codecs
// as component fields (so a record can hold pictures, templates or other
// catalogues) and report bad or unknown keys the way the loader does.
//
//   RecordReader r(record, ctx);
//   r.required("price", d->price).optional("picture", d->picture);
//   r.done(); // any key not read (but "type") is an error
//
// A record read inside a field (a list of sub-records) names its keys below
// that field in messages: "sauces.name". A record described once
// (record_description.hpp) is read through this too.
#pragma once

#include "platform/core/field_codec.hpp"
#include "platform/data/load_guard.hpp"

#include <set>
#include <string>

namespace platform {

class RecordReader {
  public:
    RecordReader(const Value& record, LoadContext& ctx)
        : record_(record), ctx_(ctx), prefix_(ctx.field.empty() ? std::string() : ctx.field + ".") {
        if (!record_.is_object()) ctx_.fail("a record is a JSON object");
    }

    template <class T>
    RecordReader& required(const std::string& key, T& out) {
        if (!record_.contains(key)) {
            ctx_.field = prefix_ + key;
            ctx_.fail("missing");
        }
        return optional(key, out);
    }

    template <class T>
    RecordReader& optional(const std::string& key, T& out) {
        auto it = record_.find(key);
        read_.insert(key);
        if (it == record_.end()) return *this;
        readGuarded(ctx_, prefix_ + key, [&] { FieldCodec<T>::read(*it, out, ctx_); });
        return *this;
    }

    void done() {
        for (auto& [key, value] : record_.items())
            if (key != "type" && !read_.count(key)) {
                ctx_.field = prefix_ + key;
                ctx_.fail("unknown field '" + key + "'");
            }
    }

  private:
    const Value& record_;
    LoadContext& ctx_;
    std::string prefix_;
    std::set<std::string> read_;
};

} // namespace platform
