// An asynchronous operation that a routine can await: a bundle or scene load, an HTTP transfer.
// Everything runs on the main thread; an operation is advanced by whoever owns it (the HTTP client
// once per frame, the scene loader, ...) and only reports here.
#pragma once

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    // 0 at the start, 1 when done.
    virtual float Progress() const = 0;
};

}  // namespace engine
