#include <gtest/gtest.h>
#include <pthread.h>

#include "rules/explosions.h"
#include "rules_test_helpers.h"

namespace quarzel {
namespace {

using namespace testing;

const std::string kBfly = "bflykill.wav";
const std::string kBoom = "explode.wav";

struct BlastCase : NamedCase {
  Picture before;
  void (*run)(Game&);
  Picture after;
  Sounds sounds;
  int livesLost;
};

class Blasts : public CaveCases<BlastCase> {};

TEST_P(Blasts, LeaveTheirPictureSoundsAndLives) {
  const BlastCase& c = GetParam();
  game->world.lives = 5;

  c.run(*game);

  EXPECT_EQ(game.Cave(), c.after);
  EXPECT_EQ(game.sound.requests, c.sounds);
  EXPECT_EQ(game->world.lives, 5 - c.livesLost);
  EXPECT_EQ(game->world.gameState, c.livesLost > 0 ? GameState::PlayerDead : GameState::Playing);
  EXPECT_TRUE(game->blasts.frames.empty());
}

void Contact(Game& game) {
  CheckEnemyContact(game);
}

// The blasts the cases set off themselves, at a fixed cell or where the player stands.
void DebrisBlastAt3_3(Game& game) {
  ExplodeToEmpty(game, 3, 3);
}
void DebrisBlastAt5_5(Game& game) {
  ExplodeToEmpty(game, 5, 5);
}
void CrystalBlastAt3_3(Game& game) {
  ExplodeToCrystals(game, 3, 3);
}
void KillThePlayer(Game& game) {
  KillPlayer(game, game.world.playerX, game.world.playerY, DeathCause::Restart);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyBlasts, Blasts,
    ::testing::Values(
        // The blast stops at the player: only the cells scanned before him keep crystals.
        BlastCase{"ButterflyAbovePlayer",
                  {"........", "........", "........", "....!...", "....*...", "........", "........"},
                  Contact,
                  {"........", "........", "...77...", "...&&&..", "...&&&..", "...&&&..", "........"},
                  {kBfly, kBoom},
                  1},
        BlastCase{"ButterflyRightOfPlayer",
                  {"........", "........", "........", "........", "...*!...", "........", "........"},
                  Contact,
                  {"........", "........", "........", "..&&&...", "..&&&...", "..&&&...", "........"},
                  {kBfly, kBoom},
                  1},
        BlastCase{"ButterflyLeftOfPlayer",
                  {"........", "........", "........", "........", "....!*..", "........", "........"},
                  Contact,
                  {"........", "........", "........", "...7&&&.", "...7&&&.", "...7&&&.", "........"},
                  {kBfly, kBoom},
                  1},
        BlastCase{"CrawlerBelowPlayer",
                  {"........", "........", "........", "........", "....*...", "....%...", "........"},
                  Contact,
                  {"........", "........", "........", "...&&&..", "...&&&..", "...&&&..", "...&...."},
                  {kBoom, kBoom},
                  1},
        // Butterflies before crawlers: the crawler only turns to debris.
        BlastCase{"ButterflyAboveBeforeCrawlerRight",
                  {"........", "........", "........", "....!...", "....*%..", "........", "........"},
                  Contact,
                  {"........", "........", "...77...", "...&&&..", "...&&&..", "...&&&..", "........"},
                  {kBfly, kBoom},
                  1},
        BlastCase{"ButterflyAboveBeforeBelow",
                  {"........", "........", "........", "....!...", "....*...", "....!...", "........"},
                  Contact,
                  {"........", "........", "...77...", "...&&&..", "...&&&..", "...&&&..", "........"},
                  {kBfly, kBoom},
                  1},
        BlastCase{"ButterflyBelowBeforeRight",
                  {"........", "........", "........", "........", "....*!..", "....!...", "........"},
                  Contact,
                  {"........", "........", "........", "...&&&..", "...&&&..", "...&&&..", "...7...."},
                  {kBfly, kBoom},
                  1},
        BlastCase{"ButterflyLeftBeforeRight",
                  {"........", "........", "........", "........", "...!*!..", "........", "........"},
                  Contact,
                  {"........", "........", "........", "..7&&&..", "..7&&&..", "..7&&&..", "........"},
                  {kBfly, kBoom},
                  1},
        BlastCase{"CrawlerAboveBeforeBelow",
                  {"........", "........", "........", "....%...", "....*...", "....%...", "........"},
                  Contact,
                  {"........", "........", "...&&...", "...&&&..", "...&&&..", "...&&&..", "........"},
                  {kBoom, kBoom},
                  1},
        BlastCase{"CrawlerLeftBeforeRight",
                  {"........", "........", "........", "........", "...%*%..", "........", "........"},
                  Contact,
                  {"........", "........", "........", "..&&&&..", "..&&&&..", "..&&&&..", "........"},
                  {kBoom, kBoom},
                  1},
        BlastCase{"DiagonalEnemiesDoNotTouch",
                  {"........", "........", "........", "...%.!..", "....*...", "...!.%..", "........"},
                  Contact,
                  {"........", "........", "........", "...%.!..", "....*...", "...!.%..", "........"},
                  {},
                  0},
        // The butterfly's scan sets off the crawler left of the player, whose
        // blast kills him first; the butterfly's blast then goes on over the
        // crawler's debris and reaches the player a second time.
        BlastCase{"ButterflyChainsThroughCrawlerAndKillsTwice",
                  {"........", "........", "........", "....!...", "...%*...", "........", "........"},
                  Contact,
                  {"........", "........", "...77...", "..&&&&..", "..&&&&..", "..&&&&..", "........"},
                  {kBfly, kBoom, kBoom, kBoom},
                  2},
        BlastCase{"CrawlerSetsOffButterfly",
                  {"*.......", "........", "........", "........", "....%!..", "........", "........"},
                  DebrisBlastAt5_5,
                  {"*.......", "........", "........", "...&777.", "...&7&7.", "...&7&7.", "........"},
                  {kBoom, kBfly},
                  0},
        // The nested butterfly blast reaches the player and ends; the crawler's
        // own scan still has the player ahead and kills him again.
        BlastCase{"NestedBlastKillsThenEnclosingKillsAgain",
                  {"........", "........", "........", "...!*...", "....%...", "........", "........"},
                  DebrisBlastAt5_5,
                  {"........", "........", "..7&&&..", "..7&&&..", "..7&&&..", "...&....", "........"},
                  {kBoom, kBfly, kBoom, kBoom},
                  2},
        BlastCase{"SteelIsSparedAndEverythingElseTurnsToCrystal",
                  {".....", ".#we.", ".o!x.", ".m=<.", "....."},
                  CrystalBlastAt3_3,
                  {".....", ".#77.", ".777.", ".777.", "....."},
                  {kBfly},
                  0},
        BlastCase{"SteelIsSparedAndEverythingElseTurnsToDebris",
                  {".....", ".>#^.", ".v%|.", ".7#o.", "....."},
                  DebrisBlastAt3_3,
                  {".....", ".&#&.", ".&&&.", ".&#&.", "....."},
                  {kBoom},
                  0},
        // KillPlayer sets off nothing: the butterfly leaves no crystals.
        BlastCase{"KillPlayerTurnsAButterflyToDebrisOnly",
                  {".....", ".....", "..*!.", ".....", "....."},
                  KillThePlayer,
                  {".....", ".&&&.", ".&&&.", ".&&&.", "....."},
                  {kBoom},
                  1},
        BlastCase{"KillPlayerSparesSteelOnly",
                  {".....", ".#we.", ".m*o.", ".=|x.", "....."},
                  KillThePlayer,
                  {".....", ".#&&.", ".&&&.", ".&&&.", "....."},
                  {kBoom},
                  1}),
    CaseName<BlastCase>);

TEST(Blasts, CellsAreDrawnAsTheScanChangesThem) {
  TestGame t;
  t.SetCave({"........", "........", "........", "....!...", "....*...", "........", "........"});
  CheckEnemyContact(*t);
  const TileKind c = TileKind::Crystal;
  const TileKind e = TileKind::Explosion;
  EXPECT_EQ(DrawnCells(t.canvas),
            (std::vector{Drawn(4, 3, c), Drawn(4, 4, c), Drawn(4, 5, c), Drawn(5, 3, c), Drawn(5, 4, c), Drawn(4, 4, e),
                         Drawn(4, 5, e), Drawn(4, 6, e), Drawn(5, 4, e), Drawn(5, 5, e), Drawn(5, 6, e), Drawn(6, 4, e),
                         Drawn(6, 5, e), Drawn(6, 6, e)}));
}

TEST(Blasts, EveryNewDebrisRestartsTheSharedExplosionFrame) {
  TestGame t;
  t.SetCave({"...", ".%.", "..."});
  t->world.Anim(TileKind::Explosion).frame = 2;
  ExplodeToEmpty(*t, 2, 2);
  EXPECT_EQ(t->world.Anim(TileKind::Explosion).frame, 0);
  ASSERT_EQ(t.canvas.draws.size(), 9u);
  for (const SpriteDraw& d : t.canvas.draws) EXPECT_EQ(d.frame, 0);
}

TEST(Blasts, KillPlayerStillKillsWhileThePlayerLiesDead) {
  TestGame t;
  t.SetCave({".....", ".....", "..*!.", ".....", "....."});
  WorldState& w = t->world;
  w.lives = 2;
  KillPlayer(*t, w.playerX, w.playerY, DeathCause::Restart);
  // A butterfly that comes next to the cell where he died sets off again.
  w.grid(4, 3) = TileKind::Butterfly;
  CheckEnemyContact(*t);
  EXPECT_EQ(w.lives, 0);
  EXPECT_EQ(t.sound.requests, (Sounds{kBoom, kBfly, kBoom}));
  EXPECT_EQ(w.playerX, 3);
  EXPECT_EQ(w.playerY, 3);
}

// A level made only of enemies sets every one of them off in one chain.
// Run on a small thread stack so that a chain that recursed would crash.
TEST(Blasts, ChainThroughAFullLevelOfEnemiesCompletesOnASmallStack) {
  TestGame t;
  std::vector<std::string> rows;
  for (int y = 0; y < kMaxLevelSize; ++y) {
    std::string row;
    for (int x = 0; x < kMaxLevelSize; ++x) row += (x + y) % 2 == 0 ? '%' : '!';
    rows.push_back(row);
  }
  t.SetCave(rows);
  t->world.playerX = kGridHigh;  // out of every blast's reach
  t->world.playerY = kGridHigh;

  constexpr std::size_t kSmallStack = 256 * 1024;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kSmallStack);
  pthread_t thread;
  auto body = [](void* game) -> void* {
    ExplodeToEmpty(*static_cast<Game*>(game), kMaxLevelSize / 2, kMaxLevelSize / 2);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, body, &*t), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);

  EXPECT_EQ(t.sound.requests.size(), static_cast<std::size_t>(kMaxLevelSize) * kMaxLevelSize);
  int enemiesLeft = 0;
  for (const std::string& row : t.Cave()) {
    for (const char cell : row) {
      if (cell != '7' && cell != '&') ++enemiesLeft;
    }
  }
  EXPECT_EQ(enemiesLeft, 0);
  EXPECT_TRUE(t->blasts.frames.empty());
  EXPECT_LE(t->blasts.frames.capacity(), kMaxBlastDepth);
}

}  // namespace
}  // namespace quarzel
