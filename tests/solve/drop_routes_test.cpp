// The routes by which the search sees an object brought down on a butterfly
// or through a magic wall: which object, what the player does next for it,
// and that a route costs more the more is left to do.

#include "solve/drop_routes.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace quarzel {
namespace {

using solve::DropRoutes;
using solve::FindDropRoutes;
using solve::kNoRoute;
using solve::RouteStep;
using testing::TestGame;

struct RouteCase {
  const char* name;
  std::vector<std::string> rows;
  int objectX;  // the cheapest object, in the picture's columns and rows
  int objectY;
  RouteStep step;
  int pushes;  // the run of pushes the same way
};

const RouteCase kRouteCases[] = {
    // Pushed twice along the ledge, it rolls off into the shaft and falls
    // onto the butterfly; the other boulder is walled in.
    {"push_run_off_a_ledge",
     {"########", "#*o    #", "##### ##", "##### ##", "#o###!##", "########"},
     2,
     1,
     RouteStep::PushRight,
     2},
    // Only the dirt under it holds it over the butterfly.
    {"dig_under", {"#######", "#*o..##", "##.####", "## ####", "##!####", "#######"}, 2, 1, RouteStep::Dig, 0},
    // A crystal through the magic wall comes out a boulder, which the player
    // pushes on to the butterfly's shaft.
    {"crystal_through_a_magic_wall",
     {"#########", "#*.7...##", "#......##", "###m#####", "#      ##", "######!##", "#########"},
     3,
     1,
     RouteStep::Dig,
     0},
    // The first boulder fills the hole; the next one crosses it.
    {"over_a_hole",
     {"###########", "#*o o     #", "#.... .# ##", "######## ##", "########!##", "###########"},
     4,
     1,
     RouteStep::PushRight,
     0},
};

class DropRoutesTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(DropRoutesTest, FindsTheObjectAndItsNextStep) {
  TestGame t;
  t.SetCave(GetParam().rows);
  const DropRoutes routes = FindDropRoutes(t->world);
  ASSERT_EQ(routes.rooms.size(), 1u);
  const solve::ObjectRoute& best = routes.rooms[0].best;
  ASSERT_NE(best.cost, kNoRoute);
  EXPECT_EQ(best.x, GetParam().objectX + 1);
  EXPECT_EQ(best.y, GetParam().objectY + 1);
  EXPECT_EQ(best.step, GetParam().step);
  EXPECT_EQ(best.pushes, GetParam().pushes);
}

INSTANTIATE_TEST_SUITE_P(Caves, DropRoutesTest, ::testing::ValuesIn(kRouteCases),
                         [](const ::testing::TestParamInfo<RouteCase>& each) { return each.param.name; });

TEST(DropRoutes, APushNearerCostsLessAndAWalledInObjectHasNoRoute) {
  TestGame t;
  t.SetCave({"#########", "#*o     #", "###### ##", "######!##", "#########"});
  const int far = FindDropRoutes(t->world).rooms.at(0).best.cost;
  t.SetCave({"#########", "# *o    #", "###### ##", "######!##", "#########"});
  const int near = FindDropRoutes(t->world).rooms.at(0).best.cost;
  EXPECT_LT(near, far);
  t.SetCave({"#########", "#*#o#   #", "###### ##", "######!##", "#########"});
  EXPECT_EQ(FindDropRoutes(t->world).rooms.at(0).best.cost, kNoRoute);
}

TEST(DropRoutes, AnArrowUnderTheBoulderFliesOffOnceTheDirtBeforeItIsDug) {
  TestGame t;
  t.SetCave({"#######", "#*o...#", "#.>...#", "## ####", "##!####", "#######"});
  const solve::ObjectRoute best = FindDropRoutes(t->world).rooms.at(0).best;
  EXPECT_EQ(best.step, RouteStep::Dig);
  EXPECT_EQ(best.digX, 3 + 1);
  EXPECT_EQ(best.digY, 2 + 1);
}

TEST(DropRoutes, ABoulderIsFedToAMagicWallWithRoomUnderIt) {
  TestGame t;
  t.SetCave({"#######", "#*o   #", "#..m..#", "#.. ..#", "#######"});
  EXPECT_EQ(FindDropRoutes(t->world).magicWall.step, RouteStep::PushRight);
  t.SetCave({"#######", "#*o   #", "#..m..#", "#.....#", "#######"});
  EXPECT_EQ(FindDropRoutes(t->world).magicWall.cost, kNoRoute);
}

}  // namespace
}  // namespace quarzel
