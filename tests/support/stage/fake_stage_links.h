// The stage manager's links as a test holds them: play state flags the test sets, and the two lists
// of set-up functions, which the test runs when its "chart has loaded". The current links while it lives.
#pragma once

#include <map>

#include "stage/stage_links.h"

namespace test {

class FakeStageLinks final : public stage::StageLinks {
public:
    FakeStageLinks() { SetIns(this); }
    ~FakeStageLinks() override { ClearIns(this); }
    bool IsReady() const override { return ready; }
    bool IsPause() const override { return pause; }
    bool IsOver() const override { return over; }
    int AddCreateObjsFunc(Func f) override { return Add(creators, std::move(f)); }
    int AddLinkObjsFunc(Func f) override { return Add(linkers, std::move(f)); }
    void RemoveCreateObjsFunc(int id) override { creators.erase(id); }
    void RemoveLinkObjsFunc(int id) override { linkers.erase(id); }
    // What the stage manager does once the chart has loaded: every creator, then every linker.
    void RunAll() {
        for (auto& [id, f] : creators) f();
        RunLinkers();
    }
    void RunLinkers() {
        for (auto& [id, f] : linkers) f();
    }

    bool ready = true, pause = false, over = false;
    std::map<int, Func> creators, linkers;

private:
    int Add(std::map<int, Func>& list, Func f) {
        list[++lastId_] = std::move(f);
        return lastId_;
    }
    int lastId_ = 0;
};

}  // namespace test
