/*
 * Prepares the files and the window that the media tests share. The first call of FixtureDir
 * creates the folder and writes the standard fixtures; later calls return the remembered path.
 * WriteTestFile goes through FixtureDir, so the folder exists before an extra file is written. The
 * window is created without WS_VISIBLE and lives as long as its object.
 */
#include "MediaTestSupport.h"

#include <gtest/gtest.h>

#include "TestDir.h"

const std::string& FixtureDir() {
  static std::string dir;
  if (dir.empty()) {
    char szNow[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, szNow);
    // One folder per test program: media and media_movie run side by side in one folder.
    std::string path = std::string(szNow) + "\\media_fixtures_" + CTestDir::ProgramName();
    // The result is ignored because the folder may remain from an earlier run.
    CreateDirectoryA(path.c_str(), nullptr);
    dir = path + "\\";
    std::vector<SMidiNote> notes = {{0, 384, 60, 100}, {384, 384, 64, 90}};
    // The chain stops at the first failed write. Since dir is already set, later calls return the
    // folder without trying again.
    bool bOk = WriteFixture(dir + "pcm8.wav", MakePcmWave(1, 22050, 8, SquareSamples(2205))) &&
               WriteFixture(dir + "ext16.wav", MakeExtensibleWave(2, 22050, 16, SquareSamples(4410))) &&
               WriteFixture(dir + "tune.mid", MakeMidiFormat0(768, 500000, 0, notes)) &&
               WriteFixture(dir + "clip.avi", MakeUncompressedAvi(32, 18, 4, 10)) &&
               WriteFixture(dir + "wide.avi", MakeUncompressedAvi(32, 24, 2, 10));
    EXPECT_TRUE(bOk) << "fixtures in " << dir;
  }
  return dir;
}

std::string WriteTestFile(const std::string& name, const CBytes& bytes) {
  std::string path = FixtureDir() + name;
  EXPECT_TRUE(WriteFixture(path, bytes)) << path;
  return path;
}

CHiddenWindow::CHiddenWindow()
    : m_hWnd(CreateWindowExA(0, "STATIC", "media test", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr)) {}

CHiddenWindow::~CHiddenWindow() {
  if (m_hWnd != nullptr) DestroyWindow(m_hWnd);
}
