// The records save as the game sees it through the headless store.

#include "game/records.h"

#include <gtest/gtest.h>

#include "platform/ini_store.h"

namespace {

TEST(RecordsSave, WritesExactlyTheFiveKeysInOrder) {
    platform::MemoryIniStore store;
    store.setText("[save1]\ntotalghosts=2\nstale=1\n");
    game::saveRecords(store, game::Records{0.1 + 0.2, 43, 41, 1e-300, 3});
    EXPECT_EQ(store.text(),
              "[save1]\nbesttimeini=0.30000000000000004\nrbtmil=43\nrbtsec=41\nrbtmin=1e-300\n"
              "totalghosts=3\n");
    EXPECT_EQ(store.saveCount(), 1);
}

TEST(RecordsSave, DefaultsWrittenOnceReadBackAsThemselves) {
    platform::MemoryIniStore store;
    game::saveRecords(store, game::Records{});
    EXPECT_EQ(store.text(),
              "[save1]\nbesttimeini=16200\nrbtmil=99\nrbtsec=59\nrbtmin=9\ntotalghosts=0\n");
    EXPECT_EQ(game::loadRecords(store), game::Records{});
    EXPECT_EQ(store.saveCount(), 1) << "loading stores nothing";
}

TEST(RecordsLoad, EverySaveAHuntCanWriteReadsBackAsItWas) {
    for (const game::Records& r :
         {game::Records{}, game::Records{1, 3, 0, 0, 1}, game::Records{412, 73, 13, 0, 2},
          game::Records{107999, 99, 59, 59, 9007199254740991.0},
          game::Records{16200, 99, 59, 9, 4000000}}) {
        platform::MemoryIniStore store;
        game::saveRecords(store, r);
        EXPECT_EQ(game::loadRecords(store), r) << store.text();
    }
}

}  // namespace
