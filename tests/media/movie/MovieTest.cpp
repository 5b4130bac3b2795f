/*
 * Plays short clips from the fixture folder into a private 800x600 memory surface and checks
 * placement, state and clean-up. CTestDisplay stands in for the screen: the movie classes draw
 * into its back buffer, RowDrawn reads the pixels back, and m_nPresents counts what was shown.
 * Both CMoviePlayer and CMovieStream take the display by pointer, so the tests declare it first
 * and it is destroyed after the movie. The CMovieStream tests run under a fixture that starts COM,
 * while the CMoviePlayer tests leave that to the player.
 */
#include <gtest/gtest.h>

#include "MoviePlayer.h"
#include "MovieStream.h"
#include "MediaTestSupport.h"

namespace {

// A display of the test's own: DirectDraw in the normal cooperative level and an
// 800x600 back buffer in system memory, cleared to 0.
class CTestDisplay : public CMovieDisplay {
 public:
  // Any failure leaves m_pBack null instead of throwing, so a test that needs pixels has to check
  // m_pBack first.
  CTestDisplay() {
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&m_pDirectDraw), IID_IDirectDraw7, nullptr))) {
      return;
    }
    // DirectDraw refuses CreateSurface until a cooperative level is set, so this comes before the
    // surface request.
    m_pDirectDraw->SetCooperativeLevel(m_window.m_hWnd, DDSCL_NORMAL);
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.dwWidth = 800;
    desc.dwHeight = 600;
    if (FAILED(m_pDirectDraw->CreateSurface(&desc, &m_pBack, nullptr))) m_pBack = nullptr;
    if (m_pBack != nullptr) {
      // The zeroed structure also makes the fill colour 0, which is the value RowDrawn takes as
      // "not drawn".
      DDBLTFX fx = {};
      fx.dwSize = sizeof(fx);
      m_pBack->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    }
  }
  ~CTestDisplay() override {
    // The surface goes before the DirectDraw object that made it. m_window is a member, so its
    // window outlives both.
    if (m_pBack != nullptr) m_pBack->Release();
    if (m_pDirectDraw != nullptr) m_pDirectDraw->Release();
  }
  IDirectDraw7* GetDirectDraw() override { return m_pDirectDraw; }
  IDirectDrawSurface7* GetBackSurface() override { return m_pBack; }
  void Present() override { ++m_nPresents; }

  // Whether the row y of the back buffer holds any non-zero pixel.
  bool RowDrawn(int y) {
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof(desc);
    if (FAILED(m_pBack->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) return false;
    // lPitch is the distance between rows in bytes and may exceed the visible width, so the row
    // start is computed from it and not from 800 pixels.
    const uint8_t* pRow = static_cast<const uint8_t*>(desc.lpSurface) + y * desc.lPitch;
    bool bDrawn = false;
    // Only the visible bytes are scanned, not the padding up to the pitch: at 16 bits per pixel
    // that is 800 * 2 = 1600 bytes.
    for (DWORD i = 0; i < 800 * (desc.ddpfPixelFormat.dwRGBBitCount / 8); ++i) bDrawn |= pRow[i] != 0;
    m_pBack->Unlock(nullptr);
    return bDrawn;
  }

  CHiddenWindow m_window;
  IDirectDraw7* m_pDirectDraw = nullptr;
  IDirectDrawSurface7* m_pBack = nullptr;
  // Counts Present calls only; nothing is copied to the window.
  int m_nPresents = 0;
};

// The application keeps COM started (the movie player does); the cut-scene tests do too.
class MovieStream : public ::testing::Test {
 protected:
  // CoInitialize also succeeds with S_FALSE when COM already runs on the thread, and that success
  // needs its own CoUninitialize too, hence SUCCEEDED and not a comparison with S_OK.
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override { CoUninitialize(); }
};

// Shared by the end-of-clip and failed-start tests: in both cases the four interface pointers must
// be null again, so that a later close finds nothing to release.
void ExpectCleared(const SMovieSample& sample) {
  EXPECT_EQ(nullptr, sample.s_pVideoStream);
  EXPECT_EQ(nullptr, sample.s_pDirectDrawStream);
  EXPECT_EQ(nullptr, sample.s_pSample);
  EXPECT_EQ(nullptr, sample.s_pSurface);
}

}  // namespace

TEST(MoviePlayer, PlaysTheClipToItsEnd) {
  CTestDisplay display;
  ASSERT_NE(nullptr, display.m_pBack);
  CMoviePlayer player;
  player.SetDisplay(&display);
  // The arguments run top, bottom, left, right: rows 100 to 199 over the full width. That is why
  // row 150 is drawn and row 250 stays clear below.
  player.SetDestSpan(100, 200, 0, 800);
  EXPECT_EQ(100, player.GetDestRect().top);
  EXPECT_EQ(800, player.GetDestRect().right);
  ASSERT_EQ(1, player.Start((FixtureDir() + "clip.avi").c_str()));
  EXPECT_EQ(1, player.GetState());
  EXPECT_EQ(32, player.GetSample().s_rcSource.right);
  EXPECT_EQ(18, player.GetSample().s_rcSource.bottom);
  EXPECT_EQ(1, player.DrawFrame());
  EXPECT_TRUE(display.RowDrawn(150));
  EXPECT_FALSE(display.RowDrawn(250));
  player.Update();  // the other frames, each presented
  // DrawFrame above took the first of the clip's four frames without presenting it, so Update
  // presents the remaining three.
  EXPECT_EQ(3, display.m_nPresents);
  EXPECT_EQ(2, player.GetState());
  EXPECT_EQ(nullptr, player.GetStream());
  ExpectCleared(player.GetSample());
  player.Close();  // closing again releases nothing twice
}

// A failed start leaves the player in state 0, not in the ended state 2, and DrawFrame then
// reports 0 instead of touching a stream.
TEST(MoviePlayer, MissingFileClearsEveryInterface) {
  CTestDisplay display;
  CMoviePlayer player;
  player.SetDisplay(&display);
  EXPECT_EQ(0, player.Start((FixtureDir() + "absent.avi").c_str()));
  EXPECT_EQ(0, player.GetState());
  EXPECT_EQ(nullptr, player.GetStream());
  ExpectCleared(player.GetSample());
  EXPECT_EQ(0, player.DrawFrame());
  // Without SetDisplay even a playable clip is refused, because there is no surface to draw to.
  CMoviePlayer noDisplay;
  EXPECT_EQ(0, noDisplay.Start((FixtureDir() + "clip.avi").c_str()));
}

TEST_F(MovieStream, LetterboxesAndEnds) {
  CTestDisplay display;
  CMovieStream movie((FixtureDir() + "clip.avi").c_str(), &display);
  movie.Play();
  ASSERT_EQ(1, movie.GetState());
  ASSERT_EQ(1, movie.DrawFrame());
  // The 32x18 clip is scaled to the full width: 800 * 18 / 32 = 450 rows, leaving (600 - 450) / 2
  // = 75 above and below, so it spans 75 to 525. The bottom is exclusive: row 524 is the last one
  // drawn.
  const RECT& rc = movie.GetDestRect();
  EXPECT_EQ(0, rc.left);
  EXPECT_EQ(75, rc.top);
  EXPECT_EQ(800, rc.right);
  EXPECT_EQ(525, rc.bottom);
  EXPECT_TRUE(display.RowDrawn(75));
  EXPECT_TRUE(display.RowDrawn(524));
  EXPECT_FALSE(display.RowDrawn(74));
  EXPECT_FALSE(display.RowDrawn(525));
  // Starts at 1 for the frame already drawn above; the loop ends on the call that finds no further
  // frame, which also moves the state to 2.
  int nFrames = 1;
  while (movie.DrawFrame()) ++nFrames;
  EXPECT_EQ(4, nFrames);
  EXPECT_EQ(2, movie.GetState());
  EXPECT_EQ(nullptr, movie.GetStream());
  ExpectCleared(movie.GetSample());
  EXPECT_EQ(0, movie.DrawFrame());
}

TEST_F(MovieStream, FourByThreeCoversTheScreen) {
  CTestDisplay display;
  CMovieStream movie((FixtureDir() + "wide.avi").c_str(), &display);
  movie.Play();
  ASSERT_EQ(1, movie.DrawFrame());
  // A 4:3 picture at 800 wide needs 800 * 3 / 4 = 600 rows, so no bars remain.
  EXPECT_EQ(0, movie.GetDestRect().top);
  EXPECT_EQ(600, movie.GetDestRect().bottom);
  EXPECT_TRUE(display.RowDrawn(0));
  EXPECT_TRUE(display.RowDrawn(599));
}

TEST_F(MovieStream, UnplayableFileEndsAtOnce) {
  CTestDisplay display;
  CMovieStream movie((FixtureDir() + "absent.avi").c_str(), &display);
  movie.Play();
  // Unlike CMoviePlayer, a stream that cannot open reports state 2, the same as a finished clip,
  // so a caller waiting for the end does not wait forever.
  EXPECT_EQ(2, movie.GetState());
  EXPECT_EQ(nullptr, movie.GetStream());
  EXPECT_EQ(0, movie.DrawFrame());
  // The cast gives the null a window type, which selects the constructor taking a window and not
  // the one taking a display. With no window to play in, the clip ends at once as well.
  CMovieStream windowOnly((FixtureDir() + "clip.avi").c_str(), HWND(nullptr));
  windowOnly.Play();
  EXPECT_EQ(2, windowOnly.GetState());
}
