// The seven system-information lines (labels and layout; the values are the machine's)
// and the screenshot of a window and of the screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenShot.h"
#include "SystemInfo.h"

namespace {

TEST(SystemInfo, WritesTheSevenLabelledLines) {
  char sz[4096];
  BuildSystemInfo(sz, sizeof(sz));
  std::string s = sz;
  const char* kLabels[7] = {"OS Version\t\t\t", "Internet Explorer Version\t", "DirectX\t\t\t\t", "Memory\t\t\t",
                            "Display\t\t\t\t", "CPU\t\t\t\t", "Sound\t\t\t\t"};
  size_t nPos = 0;
  for (const char* pLabel : kLabels) {
    size_t nEnd = s.find("\r\n", nPos);
    ASSERT_NE(std::string::npos, nEnd) << pLabel;
    std::string strLine = s.substr(nPos, nEnd - nPos);
    EXPECT_EQ(0u, strLine.find(pLabel)) << strLine;
    EXPECT_EQ(' ', strLine.back()) << strLine;
    nPos = nEnd + 2;
  }
  EXPECT_EQ(s.size(), nPos);
  EXPECT_NE(std::string::npos, s.find("Total Physical Memory "));
  EXPECT_NE(std::string::npos, s.find("Processor Type "));
  // A short buffer is cut, never overrun.
  char szShort[16];
  BuildSystemInfo(szShort, sizeof(szShort));
  EXPECT_EQ(15u, std::strlen(szShort));
}

std::string ReadAll(const std::string& strPath) {
  std::ifstream f(strPath, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Width and height from the SOF0 segment (after SOI, two DQT and the DHT).
void JpegSize(const std::string& s, int& w, int& h) {
  size_t n = 2 + 2 * 69 + 420;
  ASSERT_GT(s.size(), n + 9);
  ASSERT_EQ('\xC0', s[n + 1]);
  h = static_cast<uint8_t>(s[n + 5]) * 256 + static_cast<uint8_t>(s[n + 6]);
  w = static_cast<uint8_t>(s[n + 7]) * 256 + static_cast<uint8_t>(s[n + 8]);
}

TEST(ScreenShot, CapturesTheWindowItIsGivenOrTheWholeScreen) {
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  std::string strPath = std::string(szTemp) + "q7report_shot_test.jpg";
  HWND hWnd = CreateWindowExA(0, "STATIC", "shot", WS_POPUP | WS_VISIBLE, 40, 30, 200, 120, 0, 0, 0, 0);
  ASSERT_TRUE(hWnd != 0);
  ASSERT_EQ(1, TakeScreenshot(hWnd, strPath.c_str()));
  std::string s = ReadAll(strPath);
  int w = 0, h = 0;
  JpegSize(s, w, h);
  EXPECT_EQ(200, w);
  EXPECT_EQ(120, h);
  EXPECT_EQ("\xFF\xD9", s.substr(s.size() - 2));
  DestroyWindow(hWnd);
  ASSERT_EQ(1, TakeScreenshot(0, strPath.c_str()));
  JpegSize(ReadAll(strPath), w, h);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), w);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), h);
  DeleteFileA(strPath.c_str());
  // A file that cannot be written is reported.
  EXPECT_EQ(0, TakeScreenshot(0, (std::string(szTemp) + "no such folder\\shot.jpg").c_str()));
}

}  // namespace
