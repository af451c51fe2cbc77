#include "common/schedule_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kz {
namespace {

// Every record of `bytes` as the door's reader reads them.
std::vector<std::string> Records(const std::string& bytes) {
  std::vector<std::string> out;
  FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (bytes.empty()) f = fopen("/dev/null", "rb");  // fmemopen refuses size 0
  ScheduleReader reader(f);
  while (!reader.AtEnd()) out.push_back(reader.ReadScheduleRecord());
  fclose(f);
  return out;
}

TEST(ScheduleReader, SplitsRecordsAtTwoBytes255) {
  std::string bytes = std::string("1\xff\xff") + "Miami at Buffalo\xff\xff" + "2\xff\xff";
  EXPECT_EQ(Records(bytes), (std::vector<std::string>{"1", "Miami at Buffalo", "2"}));
  EXPECT_TRUE(Records("").empty());
}

TEST(ScheduleReader, A255FollowedByAnotherByteIsText) {
  // 255 then 'X' stays in the text; 255 then 255 always ends the record,
  // even right after a 255 that kept its follower.
  std::string bytes =
      "A\xffX at B\xff\xff"
      "C\xff\xff\xff\xff";
  EXPECT_EQ(Records(bytes), (std::vector<std::string>{"A\xffX at B", "C", ""}));
  // A 255 that keeps its follower is not half of a terminator.
  EXPECT_EQ(Records("\xffY\xff\xff"), (std::vector<std::string>{"\xffY"}));
}

TEST(ScheduleReader, AFileEndingInsideARecordEndsItThere) {
  EXPECT_EQ(Records(std::string("1\xff\xff") + "Miami at Buffalo"),
            (std::vector<std::string>{"1", "Miami at Buffalo"}));
  EXPECT_EQ(Records(std::string("1\xff\xff") + "Miami\xff"),
            (std::vector<std::string>{"1", "Miami\xff"}));
}

TEST(ScheduleFile, RecordValueTellsMarkersFromGames) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"5", 5},      {" 5", 5},
      {"5.0", 5},    {"7", 7},
      {"WEEK 7", 0}, {"Miami at Buffalo", 0},
      {"", 0},       {"49ers at Rams", 49},  // a game that begins with a digit reads as a week
  };
  for (const auto& c : cases) EXPECT_EQ(RecordValue(c.text), c.value) << c.text;
}

TEST(ScheduleFile, WrittenRecordsReadBack) {
  std::vector<std::string> texts{"1", "Miami at Buffalo", "A\xffX at B", "", "2"};
  std::string bytes;
  for (const auto& t : texts) {
    EXPECT_EQ(RecordTextFault(t), "") << t;
    bytes += ScheduleRecordBytes(t);
  }
  EXPECT_EQ(Records(bytes), texts);
  EXPECT_EQ(ScheduleRecordBytes("7"), "7\xff\xff");
}

TEST(ScheduleFile, TextsThatWouldNotReadBackAreFaults) {
  for (std::string t : {"A at B\xff", "A\xff\xff at B", "\xff"})
    EXPECT_NE(RecordTextFault(t), "") << t;
}

}  // namespace
}  // namespace kz
