// Plain records (structs of fields with no behaviour) described once, the
// way components describe themselves with ClassBuilder: each field with
// its name and whether data must give it. From that one list come
//   - the reader (RecordReader's rules: required and optional keys, any
//     other key an error naming the field), then the record's own checks;
//   - the printed form for `print`: every field, through its codec;
//   - the copy: field by field through the codecs, so a reference inside
//     points into the copied tree and a list of records copies each record.
//
//   struct Spice { std::string name; int amount = 0; };
//   void describeRecord(RecordBuilder<Spice>& r) {   // next to Spice
//       r.required("name", &Spice::name).optional("amount", &Spice::amount);
//   }
//
// describeRecord is found next to the record by argument-dependent lookup;
// a described record is then a field type like any other (its FieldCodec
// comes from the description), in components and in other records.
#pragma once

#include "platform/core/field_codec.hpp"
#include "platform/data/record_reader.hpp"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class T>
struct RecordFieldInfo {
    std::string name;
    bool required = false;
    std::function<void(RecordReader&, T&)> read;
    std::function<Value(const T&)> write;
    std::function<void(const T&, T&, const Remap&)> copy;
};

template <class T>
struct RecordInfo {
    std::vector<RecordFieldInfo<T>> fields;
    // Run once the fields are read, in order; they fail through the context.
    std::vector<std::function<void(const T&, LoadContext&)>> checks;
};

template <class T>
class RecordBuilder {
  public:
    explicit RecordBuilder(RecordInfo<T>& info) : info_(info) {}

    template <class M>
    RecordBuilder& required(std::string name, M T::*member) {
        return add(std::move(name), true, member, [](const M& v) { return FieldCodec<M>::write(v); });
    }
    template <class M>
    RecordBuilder& optional(std::string name, M T::*member) {
        return add(std::move(name), false, member, [](const M& v) { return FieldCodec<M>::write(v); });
    }

    // Read and copied as its type, printed as `print` gives it (an
    // enumeration by its name where the number says nothing).
    template <class M, class P>
    requires std::is_invocable_v<const P&, const M&> RecordBuilder& required(std::string name, M T::*member,
                                                                             P print) {
        return add(std::move(name), true, member, std::move(print));
    }
    template <class M, class P>
    requires std::is_invocable_v<const P&, const M&> RecordBuilder& optional(std::string name, M T::*member,
                                                                             P print) {
        return add(std::move(name), false, member, std::move(print));
    }

    // What the record must hold beyond its fields' own rules; runs after
    // reading and fails through the context with its own message.
    RecordBuilder& check(std::function<void(const T&, LoadContext&)> fn) {
        info_.checks.push_back(std::move(fn));
        return *this;
    }

  private:
    template <class M, class P>
    RecordBuilder& add(std::string name, bool required, M T::*member, P print) {
        info_.fields.push_back(RecordFieldInfo<T>{
            name, required,
            [name, required, member](RecordReader& r, T& out) {
                if (required)
                    r.required(name, out.*member);
                else
                    r.optional(name, out.*member);
            },
            [member, print = std::move(print)](const T& v) { return Value(print(v.*member)); },
            [member](const T& from, T& to, const Remap& remap) {
                FieldCodec<M>::copy(from.*member, to.*member, remap);
            }});
        return *this;
    }
    RecordInfo<T>& info_;
};

// Only a class can be a record: asking about every field type (int, an
// enumeration) must not build a RecordBuilder of it.
template <class T>
concept DescribedRecord = std::is_class_v<T> && requires(RecordBuilder<T>& b) {
    describeRecord(b);
};

// The description of T, made on first use.
template <DescribedRecord T>
const RecordInfo<T>& recordInfo() {
    static const RecordInfo<T> info = [] {
        RecordInfo<T> i;
        RecordBuilder<T> b(i);
        describeRecord(b);
        return i;
    }();
    return info;
}

template <DescribedRecord T>
void readRecord(const Value& j, T& out, LoadContext& ctx) {
    const RecordInfo<T>& info = recordInfo<T>();
    RecordReader r(j, ctx);
    for (auto& f : info.fields)
        f.read(r, out);
    r.done();
    const std::string outer = ctx.field;
    for (auto& check : info.checks) {
        check(out, ctx);
        ctx.field = outer;
    }
}

// Every field, by its name.
template <DescribedRecord T>
Value recordJson(const T& v) {
    Value j = Value::object();
    for (auto& f : recordInfo<T>().fields)
        j[f.name] = f.write(v);
    return j;
}

template <DescribedRecord T>
void copyRecord(const T& from, T& to, const Remap& remap) {
    if (&from == &to) return;
    for (auto& f : recordInfo<T>().fields)
        f.copy(from, to, remap);
}

template <DescribedRecord T>
struct FieldCodec<T> {
    static void read(const Value& j, T& out, LoadContext& ctx) { readRecord(j, out, ctx); }
    static Value write(const T& v) { return recordJson(v); }
    static void copy(const T& from, T& to, const Remap& remap) { copyRecord(from, to, remap); }
};

} // namespace platform
