// The single instance: who is live after each set, clear and scope, and that a stale owner cannot
// unset the live one.
#include "engine/core/single_instance.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

struct Mgr : SingleInstance<Mgr> {};
struct Other : SingleInstance<Other> {};

TEST(SingleInstance, SetAndClearKeepTheLiveOneAndIgnoreStaleOwners) {
    Mgr a, b;
    enum Op { kSet, kClear };
    const struct {
        Op op;
        Mgr* who;
        Mgr* live;
    } steps[] = {
        {kClear, &a, nullptr},  // clearing when none is live
        {kSet, &a, &a},
        {kClear, &b, &a},       // b never was the instance
        {kSet, &b, &b},         // a later one replaces the first
        {kClear, &a, &b},       // the replaced one going does not unset the live one
        {kClear, &b, nullptr},
        {kSet, &a, &a},
        {kSet, nullptr, nullptr},
    };
    for (const auto& s : steps) {
        if (s.op == kSet) Mgr::SetIns(s.who);
        else Mgr::ClearIns(s.who);
        EXPECT_EQ(Mgr::Ins(), s.live) << (&s - steps);
    }
    EXPECT_EQ(Other::Ins(), nullptr);  // one slot per class
}

TEST(SingleInstance, ScopesNestAndPutBackTheOneBefore) {
    Mgr outer, inner, later;
    {
        Mgr::Scope so(&outer);
        EXPECT_EQ(Mgr::Ins(), &outer);
        {
            Mgr::Scope si(&inner);
            EXPECT_EQ(Mgr::Ins(), &inner);
        }
        EXPECT_EQ(Mgr::Ins(), &outer);
    }
    EXPECT_EQ(Mgr::Ins(), nullptr);
    {
        // Replaced inside the scope: the scope's end leaves the newer one live.
        Mgr::Scope si(&inner);
        Mgr::SetIns(&later);
    }
    EXPECT_EQ(Mgr::Ins(), &later);
    Mgr::ClearIns(&later);
}

TEST(SingleInstance, OneThatDiesWithoutClearingItselfIsNotHandedOutAfterwards) {
    auto forgetful = std::make_unique<Mgr>();
    Mgr::SetIns(forgetful.get());
    forgetful.reset();
    EXPECT_EQ(Mgr::Ins(), nullptr);

    Mgr live;
    Mgr::SetIns(&live);
    { Mgr other; }  // never the instance: its end leaves the live one alone
    EXPECT_EQ(Mgr::Ins(), &live);
    Mgr::ClearIns(&live);
}

}  // namespace
}  // namespace engine
