// A writer killed at a random moment while it appends and rewrites records
// of a shared table with five tags leaves every tag whole: pwdbf check finds
// no tag problem, and the next writer (pwdbf append, no repair first)
// succeeds. PAPERWISP_KILL_TRIALS sets the number of kills (scripts/kill-trials
// runs a long series).
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "common/error_state.h"
#include "engine/expr/expr_hooks.h"
#include "engine/index/index_unit.h"
#include "engine/index/set_index_to.h"
#include "engine/memo/memo_unit.h"
#include "engine/table/append.h"
#include "engine/table/engine_hooks.h"
#include "engine/table/lock.h"
#include "engine/table/navigation.h"
#include "engine/table/record_buffer.h"
#include "engine/table/record_image.h"
#include "engine/table/record_io.h"
#include "engine/table/replace.h"
#include "engine/table/use.h"
#include "engine/table/work_areas.h"
#include "pwdbf_test_support.h"
#include "support/forked_child.h"

namespace pw::testing {
namespace {

constexpr char kFields[] = "ID,N,8,0;NAME,C,30;FLAG,C,1;TEXT,C,10";
constexpr char kTags[] =
    "ID,F,F,ID;NAME,F,F,upper(NAME);FLAG,F,F,FLAG;TEXT,F,F,TEXT;BOTH,F,F,NAME+TEXT";

// Field offsets in the raw record: deletion flag, ID, NAME, FLAG, TEXT.
void PutFields(WorkArea& area, int id, int version) {
  std::string raw(area.recordLength, ' ');
  const std::string idText = std::to_string(id);
  raw.replace(1 + 8 - idText.size(), idText.size(), idText);
  const std::string name = "N" + std::to_string(id) + "v" + std::to_string(version);
  raw.replace(9, name.size(), name);
  raw[39] = version % 2 == 0 ? 'Y' : 'N';
  const std::string text = "t" + std::to_string((id * 7 + version) % 1000);
  raw.replace(40, text.size(), text);
  area.raw.assign(raw.begin(), raw.end());
  RawToImage(area);
}

// The child: appends and rewrites until killed; reports each finished step.
int WriteUntilKilled(const std::string& table, unsigned seed, test::ChildLink& link) {
  RegisterMemoUnit();
  RegisterExprUnit();
  RegisterIndexUnit();
  SetAutoDispatch(false);
  if (!Use(table) || !SetIndexTo("")) return 10;
  WorkArea& area = CurrentArea();
  std::mt19937 random(seed);
  for (int step = 1;; ++step) {
    if (random() % 2 == 0 || area.recordCount == 0) {
      if (!ALock()) return 11;
      ClearRecord();
      PutFields(area, static_cast<int>(area.recordCount) + 1, 0);
      const bool appended = Append();
      Unlock();
      if (!appended) return 12;
    } else {
      const auto record = static_cast<std::int32_t>(1 + random() % area.recordCount);
      Go(record);
      if (!RLock()) return 13;
      PutFields(area, record, static_cast<int>(random() % 50));
      const bool replaced = Replace();
      Unlock();
      if (!replaced) return 14;
    }
    link.Report(step);
  }
}

int Trials(int fallback) {
  const char* set = std::getenv("PAPERWISP_KILL_TRIALS");
  return set != nullptr ? std::max(1, std::atoi(set)) : fallback;
}

// The problems check names in tags, one a line.
std::string TagProblems(const std::string& checkOutput) {
  std::istringstream lines(checkOutput);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("tag ", 0) == 0) found += line + "\n";
  }
  return found;
}

class PwdbfKilledUpdate : public PwdbfTest {};

TEST_F(PwdbfKilledUpdate, EveryTagStaysWholeAndTheNextWriterSucceeds) {
  const std::string table = Create("kill.dbf", kFields, kTags);
  std::mt19937 random(31);
  const int trials = Trials(30);
  int damaged = 0;
  int failedWriters = 0;
  for (int trial = 0; trial < trials; ++trial) {
    SCOPED_TRACE(trial);
    {
      test::ForkedChild writer(
          [&](test::ChildLink& link) { return WriteUntilKilled(table, random(), link); });
      // A few steps first, so that the kill meets a table in use.
      for (int i = 0; i < 3; ++i) ASSERT_GT(writer.NextReport(), 0);
      usleep(static_cast<useconds_t>(random() % 20000));
      writer.Kill();
    }
    const std::string afterKill = TagProblems(Run({"check", table}).out);
    const ToolRun next =
        Run({"append", table, "--json", "-"}, R"([{"ID": 0, "NAME": "next writer"}])");
    const std::string afterNext = TagProblems(Run({"check", table}).out);
    damaged += !afterKill.empty() || !afterNext.empty();
    failedWriters += next.exitCode != 0;
    EXPECT_EQ(afterKill, "");
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(afterNext, "");
    if (HasFailure()) break;
  }
  std::cout << trials << " kills: " << damaged << " left damaged tags, " << failedWriters
            << " next writers failed\n";
}

// The child: one append, or a rewrite of record 1, stopped by SIGKILL right
// after its record reached the file and before any key did, through the
// hooks the table engine calls in that order.
int KilledBetweenRecordAndKeys(const std::string& table, bool rewrite) {
  RegisterMemoUnit();
  RegisterExprUnit();
  RegisterIndexUnit();
  SetAutoDispatch(false);
  if (!Use(table) || !SetIndexTo("")) return 10;
  WorkArea& area = CurrentArea();
  IndexHooks& index = *RegisteredHooks().index;
  if (!index.IndexUpdate(area, true)) return 11;
  std::int32_t record = area.recordCount + 1;
  if (rewrite) {
    record = 1;
    Go(record);
    if (!index.IndexNoteOldKeys(area)) return 12;
  }
  PutFields(area, record, 7);
  if (WriteRecord(area, record) != 0) return 13;
  raise(SIGKILL);
  return 14;
}

TEST_F(PwdbfKilledUpdate, AKillBetweenTheRecordAndItsKeysLeavesTheTableAsBefore) {
  for (const bool rewrite : {false, true}) {
    SCOPED_TRACE(rewrite ? "rewrite" : "append");
    const std::string table = Create(rewrite ? "r.dbf" : "a.dbf", kFields, kTags);
    Append(table, Json::parse(R"([{"ID": 1, "NAME": "N1v0"}, {"ID": 2, "NAME": "N2v0"}])"));
    const std::string before = ReadFile(table);
    test::ForkedChild writer(
        [&](test::ChildLink&) { return KilledBetweenRecordAndKeys(table, rewrite); });
    EXPECT_EQ(writer.Finish(), -1) << "the child was not killed";
    RunOk({"append", table, "--json", "-"}, R"([{"ID": 3, "NAME": "next writer"}])");
    const ToolRun check = Run({"check", table});
    EXPECT_EQ(check.exitCode, 0) << check.out;
    const std::vector<Json> names = Column(Dump(table), "NAME");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "N1v0");
    EXPECT_EQ(names[2], "next writer");
    EXPECT_EQ(ReadFile(table).substr(0, before.size() - 1).substr(32),
              before.substr(0, before.size() - 1).substr(32));
  }
}

// Reading commands beside the hot journal a killed writer left (its record
// written, no key yet): they change no file, undo nothing and say that the
// next writer undoes the update; check finds the record without its keys.
TEST_F(PwdbfKilledUpdate, ReadingCommandsBesideAHotJournalChangeNoFile) {
  const std::string table = Create("h.dbf", kFields, kTags);
  Append(table, Json::parse(R"([{"ID": 1, "NAME": "N1v0"}, {"ID": 2, "NAME": "N2v0"}])"));
  test::ForkedChild writer(
      [&](test::ChildLink&) { return KilledBetweenRecordAndKeys(table, false); });
  ASSERT_EQ(writer.Finish(), -1) << "the child was not killed";
  const std::string dbf = ReadFile(table);
  const std::string mdx = ReadFile(Path("h.mdx"));
  const std::string journal = ReadFile(Path("h.mdx.$$J"));
  for (const std::vector<std::string>& command : {std::vector<std::string>{"info", table},
                                                  {"dump", table},
                                                  {"dump", table, "--order", "ID"},
                                                  {"check", table}}) {
    SCOPED_TRACE(command.back());
    const ToolRun run = Run(command);
    EXPECT_EQ(run.exitCode, command[0] == "check" ? 1 : 0) << run.out << run.err;
    EXPECT_NE(run.err.find("an update was interrupted"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(table), dbf);
    EXPECT_EQ(ReadFile(Path("h.mdx")), mdx);
    EXPECT_EQ(ReadFile(Path("h.mdx.$$J")), journal);
  }
  EXPECT_EQ(Dump(table, {"--order", "ID"}).size(), 2u);
  RunOk({"append", table, "--json", "-"}, R"([{"ID": 3, "NAME": "next writer"}])");
  EXPECT_EQ(Dump(table).size(), 3u);
  RunOk({"check", table});
}

// A rewrite of a record that the tags lack (an index from before the
// record) is refused before the record is written.
TEST_F(PwdbfKilledUpdate, ARewriteOfARecordTheTagsLackIsRefusedBeforeItIsWritten) {
  const std::string table = Create("m.dbf", kFields, kTags);
  Append(table, Json::parse(R"([{"ID": 1, "NAME": "N1v0"}])"));
  const std::string oldIndex = ReadFile(Path("m.mdx"));
  Append(table, Json::parse(R"([{"ID": 2, "NAME": "N2v0"}])"));
  WriteFile(Path("m.mdx"), oldIndex);
  const std::string dbf = ReadFile(table);
  test::ForkedChild writer([&](test::ChildLink&) {
    RegisterMemoUnit();
    RegisterExprUnit();
    RegisterIndexUnit();
    SetAutoDispatch(false);
    if (!Use(table) || !SetIndexTo("")) return 10;
    Go(2);
    if (!RLock()) return 11;
    PutFields(CurrentArea(), 2, 5);
    if (Replace()) return 12;
    return EngineErrorCode() == 254 ? 0 : 13;
  });
  EXPECT_EQ(writer.Finish(), 0);
  EXPECT_EQ(ReadFile(table), dbf);
  EXPECT_EQ(ReadFile(Path("m.mdx")), oldIndex);
}

}  // namespace
}  // namespace pw::testing
