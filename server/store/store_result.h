// What a store operation returns: a value, or a kind of failure the services can map to an answer.
// Busy is a transient failure after a full rollback (the caller may say "try again"); Failed is any
// other fault, also rolled back.
#pragma once

#include <string>
#include <utility>

namespace server {

enum class StoreCode { Ok, NotFound, Duplicate, Busy, Failed };

template <class T>
struct StoreResult {
    StoreCode code = StoreCode::Ok;
    T value{};
    std::string message;

    bool ok() const { return code == StoreCode::Ok; }
    static StoreResult Of(T v) { return StoreResult{StoreCode::Ok, std::move(v), {}}; }
    static StoreResult Fail(StoreCode c, std::string why = {}) { return StoreResult{c, T{}, std::move(why)}; }
};

struct Nothing {};
using StoreStatus = StoreResult<Nothing>;

inline StoreStatus StoreOk() { return StoreStatus{}; }

template <class T, class U>
StoreResult<T> Forward(const StoreResult<U>& failed) {
    return StoreResult<T>::Fail(failed.code, failed.message);
}

}  // namespace server
