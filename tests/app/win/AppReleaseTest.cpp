// The teardown's order: everything that draws through the blitter or owns sound buffers
// goes before the sound device, the music, the movie player, the blitter and the display;
// the end-of-game page opens last, and only for launch mode 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "AppShell.h"

namespace {

// Stands in for the call that opens a page and keeps the file argument of each call, a null one as
// an empty string. It returns 33 because ShellExecute reports success with values above 32.
struct SShell {
  std::vector<std::string> s_vFiles;
  static int Hook(void* pCtx, HWND, const char*, const char* pFile, const char*, int) {
    static_cast<SShell*>(pCtx)->s_vFiles.push_back(pFile ? pFile : "");
    return 33;
  }
};

void Record(void* pCtx, const char* pWhat) { static_cast<std::vector<std::string>*>(pCtx)->push_back(pWhat); }

class CAppRelease : public CAppFixture {
 protected:
  void SetUp() override {
    CAppFixture::SetUp();
    SetAppShellHook(&SShell::Hook, &m_Shell);
    CApp::SetReleaseTrace(&Record, &m_vOrder);
  }
  // The base goes first because its TearDown ends a client that is still running. That teardown
  // may still report its steps and open the end page, so the trace and the hook must stay set
  // until it is over.
  void TearDown() override {
    CAppFixture::TearDown();
    CApp::SetReleaseTrace(nullptr, nullptr);
    SetAppShellHook(nullptr, nullptr);
  }
  // Gives the place of the first such step, or the size of the list if it never happened. A
  // missing drawer therefore fails the "less than" checks, and a place equal to the size proves
  // absence.
  size_t At(const char* pWhat) const {
    return size_t(std::find(m_vOrder.begin(), m_vOrder.end(), pWhat) - m_vOrder.begin());
  }
  SShell m_Shell;
  std::vector<std::string> m_vOrder;
};

TEST_F(CAppRelease, DrawersAndSoundOwnersGoBeforeTheDevices) {
  ASSERT_EQ(1, StartApp()) << Boxes();
  g_pApp->SetLaunchMode(1);
  Ticks(12);
  EndApp();
  ASSERT_EQ(nullptr, g_pApp);
  const size_t nFirstDevice = std::min({At("sound device"), At("music"), At("movie player"), At("blitter"), At("display")});
  // If no device was recorded, the minimum would be the list's size and the comparisons below
  // would mean nothing.
  ASSERT_LT(nFirstDevice, m_vOrder.size());
  for (const char* p : {"scene", "evolution", "load queue", "windows", "edit boxes", "cursors", "emoticons",
                        "level panel", "banner", "ticker", "guide mascot", "sound list"})
    EXPECT_LT(At(p), nFirstDevice) << p;
  EXPECT_LT(At("sound device"), At("music"));
  EXPECT_LT(At("music"), At("blitter"));
  EXPECT_LT(At("blitter"), At("display"));
  EXPECT_LT(At("display"), At("network"));
  EXPECT_EQ(m_vOrder.size(), At("end page")) << "launch mode 1 opens no page";
  EXPECT_TRUE(m_Shell.s_vFiles.empty());
}

TEST_F(CAppRelease, LaunchModeZeroOpensTheEndPageLast) {
  ASSERT_EQ(1, StartApp()) << Boxes();
  g_pApp->SetLaunchMode(0);
  EndApp();
  ASSERT_FALSE(m_vOrder.empty());
  EXPECT_EQ("end page", m_vOrder.back());
  // Exactly one page may open; a second call would be caught here even if the trace looked right.
  ASSERT_EQ(1u, m_Shell.s_vFiles.size());
  EXPECT_NE(std::string::npos, m_Shell.s_vFiles[0].find("/GIS/endgame.aspx?gameid=quorvelonline"));
}

}  // namespace
