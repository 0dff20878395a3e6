// What a service returns: an answer, or a refusal with its protocol error code. A transient refusal
// (the store was busy and everything was rolled back) lets the transport say "try again" instead.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "online/protocol/protocol_data.h"
#include "server/store/store_result.h"

namespace server {

struct Refusal {
    Data::ERRORCODE code = Data::ERRORCODE::DB_UPDATEFail;
    std::string sub;
    bool transient = false;
};

template <class T>
class Outcome {
public:
    Outcome(T value) : value_(std::move(value)) {}
    Outcome(Refusal refusal) : refusal_(std::move(refusal)) {}

    bool ok() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const Refusal& refusal() const { return refusal_; }

private:
    std::optional<T> value_;
    Refusal refusal_;
};

inline Refusal Refuse(Data::ERRORCODE code, std::string sub = {}) { return Refusal{code, std::move(sub), false}; }

// A store failure as a refusal: busy → transient, anything else → the given database code.
inline Refusal StoreRefusal(StoreCode code, Data::ERRORCODE otherwise = Data::ERRORCODE::DB_UPDATEFail) {
    return Refusal{otherwise, {}, code == StoreCode::Busy};
}

}  // namespace server
