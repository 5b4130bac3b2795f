// Whole-file writes: a committed file replaces the old one, an abandoned or failed one
// leaves neither a temporary nor a changed target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FileCommit.h"
#ifdef _WIN32
#include "TestDir.h"
#endif

namespace {

namespace fs = std::filesystem;

// Exercises CFileCommit on real files in a scratch folder that the fixture provides for each test.
// Each test writes through the class and then looks at the disk: the target's bytes are read back,
// and the same name with ".part" added is probed for a temporary left behind. A return of 1 means
// that the step worked, 0 that it was refused.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class FileCommit : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    m_pDir.reset(new CTestDir("filecommit"));
    m_Root = m_pDir->Path();
#else
    // This name is fixed, unlike a fresh folder per run, so what an aborted run left is removed
    // before the folder is made. Two runs from one working directory would share it.
    m_Root = fs::current_path() / "filecommit_scratch";
    fs::remove_all(m_Root);
    fs::create_directories(m_Root);
#endif
  }
  void TearDown() override {
#ifndef _WIN32
    fs::remove_all(m_Root);
#endif
  }

  fs::path m_Root;
#ifdef _WIN32
  std::unique_ptr<CTestDir> m_pDir;
#endif
};

TEST_F(FileCommit, ReplacesTheOldFileAndMakesFolders) {
  // Neither "a" nor "b" exists yet, so the first write has to create both; the second one meets an
  // existing file.
  const fs::path target = m_Root / "a" / "b" / "out.bin";
  ASSERT_EQ(1, CFileCommit::WriteWhole(target.string(), Bytes("first")));
  ASSERT_EQ(1, CFileCommit::WriteWhole(target.string(), Bytes("second")));
  EXPECT_EQ("second", ReadText(target));
  EXPECT_FALSE(fs::exists(target.string() + ".part"));
}

TEST_F(FileCommit, AnAbandonedWriteLeavesNothing) {
  const fs::path target = m_Root / "out.bin";
  ASSERT_EQ(1, CFileCommit::WriteWhole(target.string(), Bytes("kept")));
  {
    // The inner block ends without a Commit, so it is the destructor that has to drop the
    // temporary.
    CFileCommit file;
    ASSERT_EQ(1, file.Open(target.string()));
    ASSERT_EQ(1, file.Write("half", 4));
    EXPECT_TRUE(fs::exists(target.string() + ".part"));
  }
  EXPECT_FALSE(fs::exists(target.string() + ".part"));
  EXPECT_EQ("kept", ReadText(target));
}

TEST_F(FileCommit, RefusesWhatCannotBeWritten) {
  CFileCommit file;
  EXPECT_EQ(0, file.Open(""));
  EXPECT_EQ(0, file.Write("x", 1));
  EXPECT_EQ(0, file.Commit());
  // A folder where the file should go: neither the temporary nor the file appear.
  const fs::path target = m_Root / "taken";
  fs::create_directories(target);
  EXPECT_EQ(0, CFileCommit::WriteWhole(target.string(), Bytes("x")));
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_FALSE(fs::exists(target.string() + ".part"));
  file.Release();
  file.Release();
}

}  // namespace
