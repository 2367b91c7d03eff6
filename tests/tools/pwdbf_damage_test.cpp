// pwdbf on damaged and half-finished tables: impossible record counts, a
// lost production index, a create that fails over an existing table, an
// interrupted memo pack, the text of an expression error, refused commands
// that leave every file as it was.
#include <cstdint>
#include <filesystem>
#include <map>

#include "pwdbf_test_support.h"

namespace pw::testing {
namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The names of the files that differ between two folder readings.
std::string Changed(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
  std::string names;
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    if (old == before.end() || old->second != bytes) names += name + " ";
  }
  for (const auto& [name, bytes] : before) {
    if (after.count(name) == 0) names += name + " (gone) ";
  }
  return names;
}

void PutLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::uint32_t GetLe32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

class PwdbfDamage : public PwdbfTest {
 protected:
  void SetUp() override {
    table_ = Create("t.dbf", "NAME,C,10,0;TEXT,M", "NAME,F,F,upper(name)");
    Append(table_, Json::parse(R"([{"NAME": "pear", "TEXT": "ripe"}, {"NAME": "fig"}])"));
  }
  void SetPrologCount(std::uint32_t count) const {
    std::string bytes = ReadFile(table_);
    for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>(count >> (8 * i));
    WriteFile(table_, bytes);
  }
  std::string Files() const {
    return ReadFile(table_) + ReadFile(Path("t.dbt")) + ReadFile(Path("t.mdx"));
  }
  // Every file in the folder, by name, but the tool's captured output.
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Path(""))) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".std")) continue;
      files[name] = ReadFile(entry.path().string());
    }
    return files;
  }

  std::string table_;
};

TEST_F(PwdbfDamage, HeaderClaimingImpossibleRecordCountsIsReadByTheFileSize) {
  for (const std::uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(count);
    SetPrologCount(count);
    EXPECT_EQ(Dump(table_).size(), 2u);
    const ToolRun check = Run({"check", table_});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(
        Has(check.out, "the header counts " + std::to_string(count) + " records, the file holds 2"))
        << check.out;
    RunOk({"reindex", table_});
    RunOk({"check", table_});
  }
}

TEST_F(PwdbfDamage, CreateOverATableChecksTheIndexBeforeReplacingAnything) {
  const std::string before = Files();
  const ToolRun run =
      Run({"create", table_, "--fields", "NAME,C,10", "--index", "BAD,F,F,upper(name"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.err, "Error # 351 (Error in expression)")) << run.err;
  EXPECT_EQ(Files(), before);
  for (const auto& entry : std::filesystem::directory_iterator(Path(""))) {
    EXPECT_FALSE(entry.is_directory()) << "left behind: " << entry.path();
  }

  // A sound create replaces the table with its memo and index files.
  RunOk({"create", table_, "--fields", "ID,N,4,0"});
  EXPECT_EQ(Dump(table_).size(), 0u);
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbt")));
  EXPECT_FALSE(std::filesystem::exists(Path("t.mdx")));
}

TEST_F(PwdbfDamage, LostProductionIndexStopsWritersUntilReindexMakesItAgain) {
  std::filesystem::remove(Path("t.mdx"));
  const std::string before = ReadFile(table_);
  WriteFile(Path("more.json"), R"({"NAME": "plum"})");
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"append", table_, "--json", Path("more.json")},
        std::vector<std::string>{"pack", table_}}) {
    const ToolRun run = Run(command);
    EXPECT_EQ(run.exitCode, 1) << command[0];
    EXPECT_TRUE(Has(run.err, "t.mdx is missing")) << run.err;
  }
  EXPECT_EQ(ReadFile(table_), before);
  const ToolRun plain = Run({"reindex", table_});
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_TRUE(Has(plain.err, "give its tags with --index")) << plain.err;

  RunOk({"reindex", table_, "--index", "NAME,F,F,upper(name)"});
  RunOk({"append", table_, "--json", Path("more.json")});
  RunOk({"check", table_});
  EXPECT_EQ(Column(Dump(table_, {"--order", "NAME"}), "NAME"),
            (std::vector<Json>{"fig", "pear", "plum"}));
}

TEST_F(PwdbfDamage, ReadingCommandsWorkBesideAnInterruptedMemoPackAndSaySo) {
  WriteFile(Path("t.dbt.$$J"), "PWMEMOJ2 torn");
  const ToolRun dump = RunOk({"dump", table_});
  EXPECT_EQ(Column(JsonLines(dump.out), "TEXT"), (std::vector<Json>{"ripe", ""}));
  EXPECT_TRUE(Has(dump.err, "a memo pack was interrupted")) << dump.err;
  EXPECT_TRUE(Has(RunOk({"check", table_}).err, "the next read-write open"));
  EXPECT_TRUE(std::filesystem::exists(Path("t.dbt.$$J")));

  RunOk({"pack", table_});
  EXPECT_FALSE(std::filesystem::exists(Path("t.dbt.$$J")));
  EXPECT_EQ(RunOk({"dump", table_}).err, "");
}

// Every command that refuses a damaged table leaves every file in the
// folder byte for byte as it was, and a reading command changes none even
// when it succeeds. Damages: the tag count at index header byte 28 (0x1c),
// the record length in the prolog (bytes 10-11), the header length (bytes
// 8-9), and tag 1's root block (the first word of its anchor, whose block
// the tag table entry at offset 544 names) pointing past the file.
TEST_F(PwdbfDamage, ARefusedCommandLeavesEveryFileAsItWas) {
  const std::string dbf = ReadFile(table_);
  const std::string dbt = ReadFile(Path("t.dbt"));
  const std::string mdx = ReadFile(Path("t.mdx"));
  struct Damage {
    const char* name;
    bool inIndex;
    std::size_t at;
    std::uint32_t value;
    int bytes;
  };
  const std::size_t root = GetLe32(mdx, 544) * 512u;
  const Damage damages[] = {{"tag count 0", true, 28, 0, 1},
                            {"tag count 60", true, 28, 60, 1},
                            {"tag count 2", true, 28, 2, 1},
                            {"record length 7", false, 10, 7, 2},
                            {"record length 0", false, 10, 0, 2},
                            {"record length 65535", false, 10, 65535, 2},
                            {"header length 33", false, 8, 33, 2},
                            {"root block past the end", true, root, 0x00FFFFFF, 4}};
  WriteFile(Path("more.json"), R"([{"NAME": "plum", "TEXT": "new"}])");
  const std::vector<std::vector<std::string>> reading = {
      {"info", table_},
      {"dump", table_},
      {"dump", table_, "--order", "NAME"},
      {"check", table_},
      {"eval", table_, "upper(NAME)", "--record", "1"}};
  const std::vector<std::vector<std::string>> writing = {
      {"reindex", table_}, {"pack", table_}, {"append", table_, "--json", Path("more.json")}};
  for (const Damage& damage : damages) {
    for (const bool writes : {false, true}) {
      for (const std::vector<std::string>& command : writes ? writing : reading) {
        SCOPED_TRACE(std::string(damage.name) + ", " + command[0] + " " + command.back());
        std::string damaged = damage.inIndex ? mdx : dbf;
        for (int i = 0; i < damage.bytes; ++i) {
          damaged[damage.at + i] = static_cast<char>(damage.value >> (8 * i));
        }
        WriteFile(table_, damage.inIndex ? dbf : damaged);
        WriteFile(Path("t.dbt"), dbt);
        WriteFile(Path("t.mdx"), damage.inIndex ? damaged : mdx);
        const auto before = Folder();
        const ToolRun run = Run(command);
        if (run.exitCode != 0 || !writes) {
          EXPECT_EQ(Changed(before, Folder()), "") << "exit " << run.exitCode << ": " << run.err;
        }
      }
    }
  }
}

// A writer that meets a damaged tree says how to repair it, and has
// changed nothing.
TEST_F(PwdbfDamage, AWriterMeetingADamagedTreeSaysRunPwdbfReindex) {
  std::string mdx = ReadFile(Path("t.mdx"));
  PutLe32(mdx, GetLe32(mdx, 544) * 512u, 0x00FFFFFF);
  WriteFile(Path("t.mdx"), mdx);
  const auto before = Folder();
  const ToolRun run = Run({"append", table_, "--json", "-"}, R"([{"NAME": "plum"}])");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.err, "run pwdbf reindex")) << run.err;
  EXPECT_EQ(Changed(before, Folder()), "");
  // Its tags are in the damaged anchor too: reindex says how to make them.
  EXPECT_TRUE(Has(Run({"reindex", table_}).err, "remove t.mdx and give them with --index"));
  std::filesystem::remove(Path("t.mdx"));
  RunOk({"reindex", table_, "--index", "NAME,F,F,upper(name)"});
  RunOk({"append", table_, "--json", "-"}, R"([{"NAME": "plum"}])");
  RunOk({"check", table_});
}

}  // namespace
}  // namespace pw::testing
