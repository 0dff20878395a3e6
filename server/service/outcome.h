// What a service returns: an answer, or a refusal with its protocol error code. A transient refusal
// (the store was busy and everything was rolled back) lets the transport say "try again" instead.
#pragma once

#include <string>
#include <utility>

#include "base/result.h"
#include "online/protocol/protocol_data.h"
#include "server/store/store_result.h"

namespace server {

struct Refusal {
    Data::ERRORCODE code = Data::ERRORCODE::DB_UPDATEFail;
    std::string sub;
    bool transient = false;
};

// Built on the one value-or-error type: the refusal's protocol code is the error's code, its sub text
// the error's message; only the transient mark is kept beside them.
template <class T>
class Outcome {
public:
    Outcome(T value) : result_(std::move(value)) {}
    Outcome(Refusal refusal)
        : result_(base::Error{std::move(refusal.sub), static_cast<int>(refusal.code)}), transient_(refusal.transient) {}

    bool ok() const { return result_.ok(); }
    const T& value() const { return result_.value(); }
    T& value() { return result_.value(); }
    // An answer that was not refused reads as the default refusal.
    Refusal refusal() const {
        if (ok()) return Refusal{};
        return Refusal{static_cast<Data::ERRORCODE>(result_.error().code), result_.error().message, transient_};
    }

private:
    base::Result<T> result_;
    bool transient_ = false;
};

inline Refusal Refuse(Data::ERRORCODE code, std::string sub = {}) { return Refusal{code, std::move(sub), false}; }

// A store failure as a refusal: busy → transient, anything else → the given database code.
inline Refusal StoreRefusal(StoreCode code, Data::ERRORCODE otherwise = Data::ERRORCODE::DB_UPDATEFail) {
    return Refusal{otherwise, {}, code == StoreCode::Busy};
}

}  // namespace server
