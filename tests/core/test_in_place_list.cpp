// InPlaceList keeps every element, in order, whether it stays within its
// room or outgrows it.
#include <gtest/gtest.h>

#include <string>

#include "core/in_place_list.h"

namespace tangra {
namespace {

// Fills lists that have room for four strings with zero to nine of them and reads each back by
// loop and by index, then changes an element before a list outgrows two places.
TEST(InPlaceList, KeepsOrderWithinAndBeyondItsRoom) {
  for (int count : {0, 1, 3, 4, 5, 9}) {
    InPlaceList<std::string, 4> list;
    for (int i = 0; i < count; ++i) list.push_back("item" + std::to_string(i));
    ASSERT_EQ(list.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(list.empty(), count == 0);
    int i = 0;
    for (const std::string& item : list) EXPECT_EQ(item, "item" + std::to_string(i++));
    EXPECT_EQ(i, count);
    for (int j = 0; j < count; ++j) EXPECT_EQ(list[static_cast<std::size_t>(j)], "item" + std::to_string(j));
  }
}

TEST(InPlaceList, AnElementChangedInPlaceStaysChangedAfterTheListGrows) {
  InPlaceList<int, 2> list;
  list.push_back(1);
  list.push_back(2);
  list.front() = 7;
  // The third element is one past the room of two, so the 7 has to outlast the growth.
  list.push_back(3);
  EXPECT_EQ(list[0], 7);
  EXPECT_EQ(list[1], 2);
  EXPECT_EQ(list[2], 3);
}

}  // namespace
}  // namespace tangra
