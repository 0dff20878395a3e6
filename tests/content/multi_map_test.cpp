// The multi-valued map of the quest and shop tables.
#include "content/multi_map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixes the behaviour the tables lean on: keys stay in the order of their first Add, values in the
// order they were added, and reading by index can change the map. The one-key and two-key forms of
// MultiMap must agree on this, and OrderedMap must keep its order and lookups when an entry goes.
TEST(MultiMap, AddKeepsKeysInFirstAddOrderAndValuesInAddOrder) {
    Utility::MultiMap<int, std::string> map;
    map.Add(3, "a");
    map.Add(1, "b");
    map.Add(3, "c");
    EXPECT_EQ(map.Keys(), (std::vector<int>{3, 1}));
    std::vector<std::string> list;
    ASSERT_TRUE(map.TryGetValue(3, list));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(map.TryGetValue(2, list));
}

TEST(MultiMap, IndexerReadOfAMissingKeyAddsAnEmptyEntry) {
    Utility::MultiMap<int, int> flat;
    EXPECT_FALSE(flat.ContainsKey(7));
    EXPECT_TRUE(flat[7].empty());
    EXPECT_TRUE(flat.ContainsKey(7));

    Utility::MultiMap<int, int, int> nested;
    EXPECT_TRUE(nested[2].empty());
    EXPECT_TRUE(nested.ContainsKey(2));
}

TEST(MultiMap, TwoKeyFormGroupsBySubKeyAndRemoveAndClearForgetEverything) {
    Utility::MultiMap<int, int, std::string> map;
    map.Add(0, 2, "x");
    map.Add(0, 1, "y");
    map.Add(0, 2, "z");
    map.Add(1, 1, "w");
    EXPECT_EQ(map[0].Keys(), (std::vector<int>{2, 1}));
    EXPECT_EQ(*map[0].Find(2), (std::vector<std::string>{"x", "z"}));

    map.Remove(0);
    EXPECT_FALSE(map.ContainsKey(0));
    EXPECT_EQ(map.Keys(), (std::vector<int>{1}));
    map.Remove(5);  // a missing key is no error
    map.Clear();
    EXPECT_TRUE(map.Keys().empty());
}

TEST(OrderedMap, RemoveKeepsTheOrderAndLookupsOfTheRest) {
    Utility::OrderedMap<std::string, int> map;
    for (int i = 0; i < 5; ++i) map.Add("k" + std::to_string(i), i);
    // A key already present makes Add return false; Set is the call that replaces a value.
    EXPECT_FALSE(map.Add("k2", 9));
    map.Remove("k1");
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"k0", "k2", "k3", "k4"}));
    // Once k1 is gone, k4 moves from fifth place to fourth, and its lookup must still find 4.
    EXPECT_EQ(*map.Find("k4"), 4);
    map.Set("k0", 7);
    EXPECT_EQ(map.begin()->second, 7);
}

}  // namespace
