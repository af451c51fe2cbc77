/*
 * Checks the outbound code against a real temporary folder: where flow and busy files lie, how an
 * attach edits a flow file that other programs also write, and when a busy flag is respected or
 * taken over. The attach tests compare the flow file byte for byte, so mark, order and line ends
 * all count.
 */
#include "league/bso.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "common/files.h"
#include "common/test_dir.h"

namespace kz {
namespace {

TEST(Bso, FlowFilesLieWhereTheOutboundLaysThemOut) {
  // The numbers are hex in the names: net 5020 is 139c, node 100 is 0064, zone 300 is 12c and
  // point 26 is 001a. Zone 2 is the outbound's own, so it gets no suffix.
  struct Case {
    FtnAddress peer;
    std::string folder, flow, busy;
  } cases[] = {
      {{2, 5020, 100, 0}, "/ob", "/ob/139c0064.flo", "/ob/139c0064.bsy"},
      {{2, 65535, 1, 0}, "/ob", "/ob/ffff0001.flo", "/ob/ffff0001.bsy"},
      {{1, 120, 5, 0}, "/ob.001", "/ob.001/00780005.flo", "/ob.001/00780005.bsy"},
      {{300, 1, 1, 0}, "/ob.12c", "/ob.12c/00010001.flo", "/ob.12c/00010001.bsy"},
      {{2, 5020, 100, 7},
       "/ob/139c0064.pnt",
       "/ob/139c0064.pnt/00000007.flo",
       "/ob/139c0064.pnt/00000007.bsy"},
      {{3, 5020, 100, 26},
       "/ob.003/139c0064.pnt",
       "/ob.003/139c0064.pnt/0000001a.flo",
       "/ob.003/139c0064.pnt/0000001a.bsy"},
  };
  for (const auto& c : cases) {
    // The slash at the end of the outbound must go, or zone 1 would land in "/ob/.001" and not in
    // "/ob.001".
    FlowFiles f = FlowFilesFor("/ob/", 2, c.peer);
    EXPECT_EQ(f.folder, c.folder);
    EXPECT_EQ(f.flow, c.flow);
    EXPECT_EQ(f.busy, c.busy);
  }
}

TEST(Bso, AnAttachKeepsTheMailersOtherLinesAndListsAFileOnce) {
  TestDir dir;
  mkdir("ob", 0755);
  FlowFiles f = FlowFilesFor(dir.path() + "/ob", 2, {2, 5020, 100, 0});
  dir.Write("ob/139c0064.flo", "^/spool/00010002.pkt\r\n#/files/keep.zip\r\n~/done.txt\r\n");
  // keep.zip is already listed behind a '#'. Marks are left out of the comparison, so no second
  // line with '^' is added for it.
  EXPECT_EQ(AttachFiles(f, {"/pool/LEAGUE.OUT/a.lwk", "/files/keep.zip"}, {}), AttachResult::kDone);
  EXPECT_EQ(AttachFiles(f, {"/pool/LEAGUE.OUT/a.lwk"}, {}), AttachResult::kDone);
  EXPECT_EQ(ReadFile(f.flow),
            "^/spool/00010002.pkt\n#/files/keep.zip\n~/done.txt\n^/pool/LEAGUE.OUT/a.lwk\n");
  // A newer file replaces an older one in a single call, and the mailer's own lines keep their
  // marks and order.
  EXPECT_EQ(AttachFiles(f, {"/pool/LEAGUE.OUT/b.lwk"}, {"/pool/LEAGUE.OUT/a.lwk"}),
            AttachResult::kDone);
  EXPECT_EQ(ReadFile(f.flow),
            "^/spool/00010002.pkt\n#/files/keep.zip\n~/done.txt\n^/pool/LEAGUE.OUT/b.lwk\n");
  EXPECT_NE(access(f.busy.c_str(), F_OK), 0);  // our own flag is gone again

  // Neither ob.003 nor the .pnt folder exists yet, so the attach has to make both, the outer one
  // first.
  FlowFiles point = FlowFilesFor(dir.path() + "/ob", 2, {3, 5020, 100, 26});
  EXPECT_EQ(AttachFiles(point, {"/x.lst"}, {}), AttachResult::kDone);
  EXPECT_EQ(ReadFile(dir.path() + "/ob.003/139c0064.pnt/0000001a.flo"), "^/x.lst\n");
  EXPECT_EQ(AttachFiles(point, {}, {"/x.lst"}), AttachResult::kDone);
  EXPECT_NE(access(point.flow.c_str(), F_OK), 0);  // no line left: no flow file
}

TEST(Bso, ABusyNodeIsLeftAsItIs) {
  TestDir dir;
  mkdir("ob", 0755);
  FlowFiles f = FlowFilesFor(dir.path() + "/ob", 2, {2, 5020, 100, 0});
  dir.Write("ob/139c0064.flo", "^/a\n");
  // A live pid, a text that is no pid, and an empty file: none of them proves that the holder
  // died, so each counts as busy.
  for (const std::string& flag :
       {std::to_string(getpid()) + "\n", std::string("binkd\n"), std::string()}) {
    dir.Write("ob/139c0064.bsy", flag);
    // Asks for both an added and a dropped line, so that either change would show in the flow
    // file.
    EXPECT_EQ(AttachFiles(f, {"/b"}, {"/a"}), AttachResult::kBusy);
    EXPECT_EQ(ReadFile(f.flow), "^/a\n");
    EXPECT_EQ(ReadFile(f.busy), flag);
  }
}

TEST(Bso, TheFlagOfAProgramThatDiedIsTakenOver) {
  TestDir dir;
  mkdir("ob", 0755);
  FlowFiles f = FlowFilesFor(dir.path() + "/ob", 2, {2, 5020, 100, 0});
  // The child ends at once and is reaped by waitpid. Without that it would linger as a zombie,
  // which kill() still finds, and the flag would look held.
  pid_t gone = fork();
  // _exit keeps the child from running the test program's exit handlers or flushing its copied
  // output buffers.
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  dir.Write("ob/139c0064.bsy", std::to_string(gone) + "\n");
  EXPECT_EQ(AttachFiles(f, {"/b"}, {}), AttachResult::kDone);
  EXPECT_EQ(ReadFile(f.flow), "^/b\n");
  EXPECT_NE(access(f.busy.c_str(), F_OK), 0);
}

}  // namespace
}  // namespace kz
