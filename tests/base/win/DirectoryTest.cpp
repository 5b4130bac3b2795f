// CDirectory: nested Make, Move replacing files and keeping dot-named ones, Remove
// deleting for real; CDirectoryWatch: existing files first, then only newer ones.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Directory.h"
#include "DirectoryWatch.h"
#include "TestDir.h"

namespace {

// These tests run folder operations on real files, each in a scratch folder of its own, and check
// both the result codes and what is left on disk. The first part covers making, listing, moving
// and emptying folders, including read-only files and names that begin with a dot. The second
// covers a watch used in rounds: Open once, then Watch to start a pass and Pop until it returns 0.
// Write times are set by hand there, since a file's time decides whether a later pass reports it.
TEST(CDirectory, MakeNestedWithTrailingBackslash) {
  CTestDir dir("dir_make");
  std::string strPath = dir.Path("a\\b\\c\\");
  EXPECT_EQ(Kestal::CDirectory::Make(strPath.c_str()), 0u);
  EXPECT_TRUE(CTestDir::Exists(dir.Path("a\\b\\c")));
  EXPECT_EQ(Kestal::CDirectory::Make(dir.Path("a\\b").c_str()), 0u);  // exists already
  EXPECT_EQ(Kestal::CDirectory::Make(nullptr), 901u);
}

TEST(CDirectory, MakeReportsWhereItFailed) {
  CTestDir dir("dir_make_fail");
  ASSERT_TRUE(CTestDir::WriteAll(dir.Path("file"), "x"));
  // The result tells how far Make got: 1 when a folder above the last cannot be made, here
  // "file\sub", and 2 when everything above the last part was in place.
  EXPECT_EQ(Kestal::CDirectory::Make(dir.Path("file\\sub\\leaf").c_str()), 1u);  // a parent is a file
  EXPECT_EQ(Kestal::CDirectory::Make(dir.Path("file\\leaf").c_str()), 2u);  // only the last fails
}

TEST(CDirectory, ListingAndItsChecks) {
  CTestDir dir("dir_list");
  ASSERT_TRUE(CTestDir::WriteAll(dir.Path("one.txt"), "1"));
  Kestal::CDirectory d;
  EXPECT_EQ(d.Find(), 901u);
  EXPECT_EQ(d.Open(nullptr), 902u);
  EXPECT_FALSE(d.IsOpen());
  ASSERT_EQ(d.Open(dir.Path("*.txt").c_str()), 0u);
  // Open already holds the first match, so its data is read before any Find; a loop that called
  // Find first would skip an entry.
  EXPECT_STREQ(d.GetInfo().cFileName, "one.txt");
  EXPECT_EQ(d.Open(dir.Path("*.txt").c_str()), 901u);
  // The refused second Open left the listing as it was: Find continues it and runs out, as only
  // one file matches.
  EXPECT_EQ(d.Find(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  d.Close();
  EXPECT_FALSE(d.IsOpen());
}

TEST(CDirectory, MoveReplacesAndMovesEveryRealEntry) {
  CTestDir dir("dir_move");
  ASSERT_EQ(Kestal::CDirectory::Make(dir.Path("src").c_str()), 0u);
  ASSERT_TRUE(CTestDir::WriteAll(dir.Path("src\\a.dat"), "new a"));
  // Only the entries "." and ".." may be skipped. A test on the first character alone would leave
  // this file behind.
  ASSERT_TRUE(CTestDir::WriteAll(dir.Path("src\\.hidden"), "dot"));
  ASSERT_TRUE(CTestDir::WriteAll(dir.Path("src\\b.dat"), "b"));
  std::string strDst = dir.Path("dst\\deep");
  ASSERT_EQ(Kestal::CDirectory::Make(strDst.c_str()), 0u);
  ASSERT_TRUE(CTestDir::WriteAll(strDst + "\\a.dat", "old a"));
  // A read-only target cannot simply be overwritten on Windows, so this checks that Move still
  // gets the new content in place.
  SetFileAttributesA((strDst + "\\a.dat").c_str(), FILE_ATTRIBUTE_READONLY);

  Kestal::CDirectory d;
  EXPECT_EQ(d.Move(dir.Path("src").c_str(), strDst.c_str(), 0), 0u);
  EXPECT_FALSE(d.IsOpen());
  EXPECT_EQ(CTestDir::ReadAll(strDst + "\\a.dat"), "new a");
  EXPECT_EQ(CTestDir::ReadAll(strDst + "\\b.dat"), "b");
  EXPECT_EQ(CTestDir::ReadAll(strDst + "\\.hidden"), "dot");
  EXPECT_FALSE(CTestDir::Exists(dir.Path("src\\a.dat")));
  EXPECT_FALSE(CTestDir::Exists(dir.Path("src\\.hidden")));
}

TEST(CDirectory, MoveResults) {
  CTestDir dir("dir_move_results");
  ASSERT_EQ(Kestal::CDirectory::Make(dir.Path("empty").c_str()), 0u);
  Kestal::CDirectory d;
  EXPECT_EQ(d.Move(nullptr, "x", 0), 901u);
  EXPECT_EQ(d.Move("x", nullptr, 0), 902u);
  // With 1 as the last argument a missing destination is made, parents included, and an empty
  // source still counts as success.
  EXPECT_EQ(d.Move(dir.Path("empty").c_str(), dir.Path("made\\here").c_str(), 1), 0u);
  EXPECT_TRUE(CTestDir::Exists(dir.Path("made\\here")));
  EXPECT_EQ(d.Move(dir.Path("missing").c_str(), dir.Path("made").c_str(), 0), 2u);
  ASSERT_TRUE(CTestDir::WriteAll(dir.Path("file"), "x"));
  // A destination that cannot be made gives Move's own result 1, while Make gives 2 for a path of
  // this shape. The code 2 from Move belongs to the missing source above.
  EXPECT_EQ(d.Move(dir.Path("empty").c_str(), dir.Path("file\\sub").c_str(), 1), 1u);
}

TEST(CDirectory, RemoveDeletesEntriesForReal) {
  CTestDir dir("dir_remove");
  std::string strRoot = dir.Path("r");
  ASSERT_EQ(Kestal::CDirectory::Make((strRoot + "\\sub\\deeper").c_str()), 0u);
  ASSERT_TRUE(CTestDir::WriteAll(strRoot + "\\a.txt", "a"));
  ASSERT_TRUE(CTestDir::WriteAll(strRoot + "\\.first", "dot"));
  ASSERT_TRUE(CTestDir::WriteAll(strRoot + "\\sub\\deeper\\b.txt", "b"));
  SetFileAttributesA((strRoot + "\\a.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  Kestal::CDirectory d;
  EXPECT_EQ(d.Remove(strRoot.c_str()), 0u);
  // Remove empties the folder but keeps the folder itself, so a caller who wants it gone has to
  // delete it separately.
  EXPECT_TRUE(CTestDir::Exists(strRoot));
  EXPECT_FALSE(CTestDir::Exists(strRoot + "\\a.txt"));
  EXPECT_FALSE(CTestDir::Exists(strRoot + "\\.first"));
  EXPECT_FALSE(CTestDir::Exists(strRoot + "\\sub"));
  EXPECT_EQ(d.Remove(nullptr), 901u);
  EXPECT_EQ(d.Remove(dir.Path("missing").c_str()), 2u);
}

// Sets a file's last-write time to a fixed minute of 2025, so passes compare known times.
void SetWriteTime(const std::string& strPath, WORD nMinute) {
  // The third field is the day of the week, which SystemTimeToFileTime ignores, so 0 will do; the
  // date is 1 January, 12:00 plus the given minutes.
  SYSTEMTIME st = {2025, 1, 0, 1, 12, nMinute, 0, 0};
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  HANDLE h = CreateFileA(strPath.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                         OPEN_EXISTING, 0, NULL);
  // A failed ASSERT leaves only this helper, and the calling test goes on. The file must exist
  // already, and any later write would replace the time set here.
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  SetFileTime(h, NULL, NULL, &ft);
  CloseHandle(h);
}

// Drains one pass. Pop returns 1 for each file and 0 at the end; any other value also stops the
// loop and then fails the check. The set makes the comparison independent of the order in which
// files are found.
std::set<std::string> PopPass(Kestal::CDirectoryWatch& watch) {
  std::set<std::string> names;
  int n;
  while ((n = watch.Pop()) == 1) names.insert(watch.FileName());
  EXPECT_EQ(n, 0);
  return names;
}

TEST(CDirectoryWatch, ExistingFilesFirstThenOnlyNewerOnes) {
  CTestDir dir("dir_watch");
  std::string strFolder = dir.Path("w");
  ASSERT_EQ(Kestal::CDirectory::Make(strFolder.c_str()), 0u);
  ASSERT_TRUE(CTestDir::WriteAll(strFolder + "\\one.txt", "1"));
  ASSERT_TRUE(CTestDir::WriteAll(strFolder + "\\two.txt", "22"));
  SetWriteTime(strFolder + "\\one.txt", 1);
  SetWriteTime(strFolder + "\\two.txt", 2);

  Kestal::CDirectoryWatch watch;
  EXPECT_EQ(watch.Open(nullptr, 1, 100), 902u);
  // The folder has to be given without a trailing backslash; with one it is refused.
  EXPECT_EQ(watch.Open((strFolder + "\\").c_str(), 1, 100), 903u);
  ASSERT_EQ(watch.Open(strFolder.c_str(), 1, 2000), 0u);
  EXPECT_EQ(watch.Open(strFolder.c_str(), 1, 2000), 901u);
  ASSERT_EQ(watch.Watch(), 0u);
  EXPECT_EQ(PopPass(watch), (std::set<std::string>{"one.txt", "two.txt"}));

  ASSERT_TRUE(CTestDir::WriteAll(strFolder + "\\three.txt", "333"));
  SetWriteTime(strFolder + "\\three.txt", 3);
  ASSERT_EQ(watch.Watch(), 0u);
  // Minute 3 is later than the newest time of the first pass, minute 2, so only this file is
  // reported and the two older ones stay out.
  ASSERT_EQ(watch.Pop(), 1);
  EXPECT_STREQ(watch.FileName(), "three.txt");
  EXPECT_EQ(watch.FileSz(), 3u);
  EXPECT_EQ(watch.Pop(), 0);

  // Written at a time no later than the newest seen: not reported again.
  ASSERT_TRUE(CTestDir::WriteAll(strFolder + "\\one.txt", "1 again"));
  // Minute 3 equals the time of three.txt, so this is the edge case: a file must be strictly newer
  // to be reported, even if its content has changed.
  SetWriteTime(strFolder + "\\one.txt", 3);
  ASSERT_EQ(watch.Watch(), 0u);
  EXPECT_EQ(PopPass(watch), std::set<std::string>());
  watch.Close();
  watch.Close();
}

TEST(CDirectoryWatch, NothingChangedTimesOut) {
  CTestDir dir("dir_watch_idle");
  Kestal::CDirectoryWatch watch;
  ASSERT_EQ(watch.Open(dir.Path().c_str(), 0, 50), 0u);
  // 258 is WAIT_TIMEOUT, returned here after the 50 ms given to Open.
  EXPECT_EQ(watch.Watch(), 258u);
}

}  // namespace
