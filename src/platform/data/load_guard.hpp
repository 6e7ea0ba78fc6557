// Turns whatever a field reader throws into the one LoadError a bad file
// gets, naming the file, the object path and the field. A failure inside
// another file that this one needs (a template, a catalogue) keeps that
// file's message and says which field of this file needed it.
#pragma once

#include "platform/core/load_context.hpp"

#include <string>
#include <utility>

namespace platform {

// A LoadError of another file, on its way out through the field that
// needed it; the guard of that field adds where it was needed.
class NestedLoadError : public LoadError {
  public:
    using LoadError::LoadError;
};

// Runs fn with ctx.field set to `field`, then puts back the field that was
// there (a record inside a field reads its own keys below that field).
template <class F>
void readGuarded(LoadContext& ctx, std::string field, F&& fn) {
    std::string outer = std::exchange(ctx.field, std::move(field));
    try {
        std::forward<F>(fn)();
    } catch (const NestedLoadError& e) {
        throw LoadError(std::string(e.what()) + "; needed by " + ctx.where());
    } catch (const LoadError&) {
        throw;
    } catch (const std::exception& e) {
        // FieldError, and the JSON library's own type errors from a codec.
        ctx.fail(e.what());
    }
    ctx.field = std::move(outer);
}

} // namespace platform
