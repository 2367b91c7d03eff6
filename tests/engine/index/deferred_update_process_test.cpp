// An exclusive table keeps its index changes in memory until the close,
// under the undo journal: a writer killed before its close leaves the table
// and its index byte for byte as they were before its appends and
// rewrites, and one that closes leaves every tag holding each record once.
#include <algorithm>
#include <string>
#include <vector>

#include "common/error_state.h"
#include "engine/index/index_find.h"
#include "engine/index/index_order.h"
#include "engine/index/set_index_to.h"
#include "engine/table/append.h"
#include "engine/table/close_work_area.h"
#include "engine/table/navigation.h"
#include "engine/table/position_queries.h"
#include "engine/table/record_image.h"
#include "engine/table/replace.h"
#include "engine/table/table_test_support.h"
#include "engine/table/use.h"
#include "engine/table/work_areas.h"
#include "index_nav_test_support.h"
#include "support/forked_child.h"

namespace pw::testing {
namespace {

constexpr int kFirstRecords = 2;
constexpr int kAppends = 300;

class DeferredUpdateProcessTest : public IndexNavTest {
 protected:
  void SetUp() override {
    IndexNavTest::SetUp();
    SetAutoDispatch(false);
    OpenIndexed(NoteTagFields(), {{"Board 1", "1", "N", "N", "N"}, {"Board 2", "2", "Y", "N", "Y"}},
                ParseTagList(NoteIndexListLines()));
    ASSERT_TRUE(Use("")) << Detail();
  }

  // Puts note `i` into the current record (NOTEBOARD at 1, HANDLE at 51,
  // SHOWING, ALARMACT and EXPIRES at 61-63).
  static void PutNote(int i) {
    WorkArea& area = CurrentArea();
    area.raw.assign(area.recordLength, ' ');
    const auto put = [&area](std::size_t at, const std::string& text) {
      std::copy(text.begin(), text.end(), area.raw.begin() + static_cast<long>(at));
    };
    put(1, "Board " + std::to_string(i % 13));
    const std::string handle = std::to_string(1000 + i);
    put(51 + 10 - handle.size(), handle);
    put(61, i % 2 == 0 ? "Y" : "N");
    put(62, i % 3 == 0 ? "Y" : "N");
    put(63, i % 5 == 0 ? "Y" : "N");
    RawToImage(area);
  }

  // Opens the table exclusively, appends `appends` notes and rewrites every
  // fourth one as note i + 5000: the number of steps that failed.
  int AppendAndRewrite(int appends = kAppends) const {
    if (!Use(tablePath_ + " EXCLUSIVE") || !SetIndexTo("")) return -1;
    int failures = 0;
    for (int i = 1; i <= appends; ++i) {
      PutNote(i);
      if (!Append()) ++failures;
      if (i % 4 != 0) continue;
      Go(kFirstRecords + i / 2);
      PutNote(i + 5000);
      if (!Replace()) ++failures;
    }
    return failures;
  }

  // Every tag of the reopened table holds each of its records once.
  void ExpectEveryTagHoldsEachRecordOnce() {
    ASSERT_TRUE(Use(tablePath_ + " EXCLUSIVE")) << Detail();
    ASSERT_TRUE(SetIndexTo("")) << Detail();
    for (int n = 1; n <= State().TagCount(); ++n) {
      std::vector<std::int32_t> records = TagRecords(n);
      std::sort(records.begin(), records.end());
      EXPECT_EQ(records.size(), static_cast<std::size_t>(RecCount())) << "tag " << n;
      EXPECT_EQ(std::adjacent_find(records.begin(), records.end()), records.end()) << "tag " << n;
    }
  }
};

TEST_F(DeferredUpdateProcessTest, AWriterKilledBeforeItsCloseLeavesTableAndIndexAsBefore) {
  const Bytes table = ReadBytes(tablePath_);
  const Bytes index = ReadBytes(IndexPath());
  test::ForkedChild writer([this](test::ChildLink& link) {
    link.Report(AppendAndRewrite());
    link.WaitForParent();
  });
  ASSERT_EQ(writer.NextReport(), 0);
  ASSERT_NE(ReadBytes(tablePath_), table);  // the records reached the file
  writer.Kill();
  ASSERT_TRUE(Use(tablePath_ + " EXCLUSIVE")) << Detail();
  ASSERT_TRUE(SetIndexTo("")) << Detail();
  EXPECT_EQ(RecCount(), kFirstRecords);
  EXPECT_EQ(ReadBytes(tablePath_), table);
  EXPECT_EQ(ReadBytes(IndexPath()), index);
}

TEST_F(DeferredUpdateProcessTest, AWriterThatClosesLeavesEveryRecordInEveryTag) {
  test::ForkedChild writer([this](test::ChildLink&) {
    const int failures = AppendAndRewrite();
    CloseAll();
    return failures;
  });
  ASSERT_EQ(writer.Finish(), 0);
  ExpectEveryTagHoldsEachRecordOnce();
  ASSERT_EQ(RecCount(), kFirstRecords + kAppends);
  std::vector<std::string> handles;
  for (std::int32_t r = 1; r <= RecCount(); ++r) {
    Go(r);
    std::string handle = FieldText("HANDLE");
    handle.erase(0, handle.find_first_not_of(' '));
    handles.push_back(handle);
  }
  ASSERT_TRUE(SetOrderToTag("HANDLE")) << Detail();
  for (std::int32_t r = 1; r <= RecCount(); ++r) {
    EXPECT_TRUE(Find(handles[static_cast<std::size_t>(r - 1)])) << "record " << r;
    EXPECT_EQ(RecNo(), r);
  }
}

// A run long enough to pass the deferral's bounds settles on the way: a kill
// after that keeps the settled records, each in every tag, and undoes only
// the rest.
TEST_F(DeferredUpdateProcessTest, AWriterKilledAfterAnEarlySettleKeepsTheSettledRecordsWhole) {
  constexpr int kLongRun = 12000;
  test::ForkedChild writer([this](test::ChildLink& link) {
    link.Report(AppendAndRewrite(kLongRun));
    link.WaitForParent();
  });
  ASSERT_EQ(writer.NextReport(), 0);
  writer.Kill();
  ExpectEveryTagHoldsEachRecordOnce();
  EXPECT_GT(RecCount(), kFirstRecords);
  EXPECT_LT(RecCount(), kFirstRecords + kLongRun);
}

}  // namespace
}  // namespace pw::testing
