// What a store operation returns: a value, or a kind of failure the services can map to an answer.
// Busy is a transient failure after a full rollback (the caller may say "try again"); Failed is any
// other fault, also rolled back. It is the codebase's one value-or-error type with the kind kept as
// the error's code.
#pragma once

#include <string>
#include <utility>

#include "base/result.h"

namespace server {

enum class StoreCode { Ok, NotFound, Duplicate, Busy, Failed };

template <class T>
class StoreResult : public base::Result<T> {
public:
    // A success holding T{}, for a result that is declared first and assigned later.
    StoreResult() : base::Result<T>(T{}) {}
    static StoreResult Of(T v) { return StoreResult(std::move(v)); }
    // A failure always reads as one: a failure "of kind Ok" becomes Failed.
    static StoreResult Fail(StoreCode c, std::string why = {}) {
        if (c == StoreCode::Ok) c = StoreCode::Failed;
        return StoreResult(base::Error{std::move(why), static_cast<int>(c)});
    }

    StoreCode code() const { return this->ok() ? StoreCode::Ok : static_cast<StoreCode>(this->error().code); }
    const std::string& message() const { return this->error().message; }

private:
    // The base is built from the value or the error directly: moving a whole base::Result here makes
    // GCC 12 with the sanitizers see a false "maybe uninitialized" in the error's text.
    explicit StoreResult(T&& v) : base::Result<T>(std::move(v)) {}
    explicit StoreResult(base::Error e) : base::Result<T>(std::move(e)) {}
};

struct Nothing {};
using StoreStatus = StoreResult<Nothing>;

inline StoreStatus StoreOk() { return StoreStatus::Of(Nothing{}); }

template <class T, class U>
StoreResult<T> Forward(const StoreResult<U>& failed) {
    return StoreResult<T>::Fail(failed.code(), failed.message());
}

}  // namespace server
