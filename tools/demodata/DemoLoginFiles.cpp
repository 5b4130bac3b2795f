/*
 * Draws the pictures of the server select and login screens in memory and returns them as paths
 * with finished sprite bytes. A picture starts as a list of looks; these become pixel frames, the
 * frames one named set, and the DMS writer turns the set into bytes. The covers and the count-down
 * make their frames directly, since size or caption changes from frame to frame. A file name is
 * given twice, in the path and inside the set, so a rename must change both.
 */
#include "DemoLoginFiles.h"

#include <cstdio>
#include <string>

#include "DemoText.h"
#include "DmsWriter.h"

namespace {

// Packs channels of 0 to 255 into RGB565 by dropping their low bits: Rgb(60, 60, 60) keeps 7, 15
// and 7, which makes 0x39E7. A green or blue above 255 would spill into the next channel.
uint16_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }


// How one frame looks. The caption is borrowed, not copied, so it must live until Frame has drawn
// it; without a caption s_nText is ignored.
struct SLook {
  uint16_t s_nFill;
  uint16_t s_nEdge;
  const char* s_pText;  // drawn centred, may be null
  uint16_t s_nText;
};

SDmsFrameDesc Frame(int32_t w, int32_t h, const SLook& look, uint32_t nTicks, int32_t nTextSize) {
  SDmsFrameDesc f;
  f.s_nWidth = w;
  f.s_nHeight = h;
  f.s_Bound = SDmsBox{0, 0, w, h};
  f.s_nTicks = nTicks;
  f.s_vPixels.assign(static_cast<size_t>(w * h), look.s_nFill);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) f.s_vPixels[y * w + x] = look.s_nEdge;
  if (look.s_pText) {
    // The text routine draws on 16-bit pixels and the frame has its own pixel type, hence the copy
    // out and back. Fill and edge are 16-bit colours, so the copy loses nothing.
    std::vector<uint16_t> v(f.s_vPixels.begin(), f.s_vPixels.end());
    const int32_t nWidth = DemoTextWidth(look.s_pText, nTextSize);
    // At height 24 and text size 10 the caption starts at row 7.
    DrawDemoText(v.data(), w, h, (w - nWidth) / 2, (h - nTextSize) / 2, look.s_pText, look.s_nText, nTextSize);
    f.s_vPixels.assign(v.begin(), v.end());
  }
  return f;
}

std::vector<uint8_t> Set(const std::string& strName, const std::vector<SDmsFrameDesc>& vFrames) {
  SDmsDesc d;
  d.s_nFormat = eDmsRgb565;
  d.s_strName = strName;
  d.s_vFrames = vFrames;
  return WriteDms(d);
}

// One look per frame, all of one size.
std::vector<uint8_t> Looks(const std::string& strName, int32_t w, int32_t h, const std::vector<SLook>& vLooks,
                           uint32_t nTicks, int32_t nTextSize) {
  std::vector<SDmsFrameDesc> v;
  for (const SLook& look : vLooks) v.push_back(Frame(w, h, look, nTicks, nTextSize));
  return Set(strName, v);
}

// A button's four looks: normal, pointer over, pressed, off.
std::vector<uint8_t> Button(const std::string& strName, int32_t w, int32_t h, uint16_t nFill, const char* pText) {
  const uint16_t nEdge = Rgb(250, 250, 250), nText = Rgb(255, 255, 255);
  // The pointer-over look sets extra bits in the fill, so no channel gets darker. The pressed look
  // halves the channels with one shift; the mask 0x7BEF clears the bits that slid from one channel
  // into the top of the next, or from red into the unused top bit. Rgb(40, 110, 40) holds 5, 27, 5
  // and becomes 2, 13, 2. The order here fixes the frame numbers.
  return Looks(strName, w, h,
               {{nFill, nEdge, pText, nText}, {uint16_t(nFill | Rgb(60, 60, 60)), Rgb(255, 230, 0), pText, nText},
                {uint16_t((nFill >> 1) & 0x7BEF), nEdge, pText, Rgb(255, 230, 0)},
                {Rgb(90, 90, 90), Rgb(130, 130, 130), pText, Rgb(150, 150, 150)}},
               0, h >= 20 ? 10 : 7);
}

// The cover over the login box: four frames from closed to open (or the other way), the
// open end leaving the box free.
std::vector<uint8_t> Cover(const std::string& strName, bool bOpening) {
  std::vector<SDmsFrameDesc> v;
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t nStep = bOpening ? i : 3 - i;  // 0 closed .. 3 open
    // Heights run 300, 205, 110, then 8, a thin strip in place of the 15 the formula would give.
    // The closing set has the same frames in reverse, so the two must stay mirror images for one
    // to end where the other begins.
    const int32_t w = 190, h = nStep == 3 ? 8 : 300 - 95 * nStep;
    v.push_back(Frame(w, h, SLook{Rgb(70, 90, 140), Rgb(200, 210, 255), nStep == 0 ? "LOGIN" : nullptr, Rgb(255, 255, 255)},
                      3, 14));
  }
  return Set(strName, v);
}

// The count-down of the waiting picture: 10 to 1, one second (30 ticks) each.
std::vector<uint8_t> CountDown(const std::string& strName) {
  std::vector<SDmsFrameDesc> v;
  char sz[4];
  for (int32_t n = 10; n >= 1; --n) {
    // One buffer serves all ten frames because Frame draws the caption before the next number
    // overwrites it. Four bytes hold "10" and its terminator. Frame 0 shows 10 and frame 9 shows
    // 1.
    std::snprintf(sz, sizeof sz, "%d", static_cast<int>(n));
    v.push_back(Frame(40, 24, SLook{Rgb(0, 0, 0), Rgb(255, 80, 80), sz, Rgb(255, 255, 255)}, 30, 14));
  }
  return Set(strName, v);
}

}  // namespace

std::vector<SDemoFile> DemoLoginFiles() {
  std::vector<SDemoFile> v;
  const uint16_t nPanel = Rgb(30, 50, 90), nEdge = Rgb(160, 190, 255);
  // Edge and fill are the same colour, so the backdrop has no visible border. The main menu uses
  // this file too.
  v.push_back({"kor/back/bg.dms", Looks("bg.dms", 800, 600, {{Rgb(10, 20, 40), Rgb(10, 20, 40), nullptr, 0}}, 0, 10)});
  v.push_back({"kor/server/server_com.dms", Looks("server_com.dms", 440, 400, {{nPanel, nEdge, nullptr, 0}}, 0, 10)});
  v.push_back({"kor/server/server_select.dms",
               Looks("server_select.dms", 290, 390, {{Rgb(40, 40, 70), nEdge, "SERVER LIST", Rgb(255, 230, 120)}}, 0, 10)});
  v.push_back({"kor/server/quorvelworld.dms",
               Looks("quorvelworld.dms", 200, 120,
                     {{Rgb(20, 90, 60), nEdge, "QUORVEL", Rgb(255, 255, 255)},
                      {Rgb(30, 110, 70), nEdge, "QUORVEL", Rgb(255, 255, 160)},
                      {Rgb(40, 130, 80), nEdge, "WORLD", Rgb(255, 255, 255)},
                      {Rgb(30, 110, 70), nEdge, "WORLD", Rgb(255, 255, 160)}},
                     8, 14)});
  // Edge equals fill here as well: at 4 pixels wide, a border of another colour would leave two
  // columns of fill.
  v.push_back({"kor/server/server_ping.dms",
               Looks("server_ping.dms", 4, 12,
                     {{Rgb(60, 230, 60), Rgb(60, 230, 60), nullptr, 0}, {Rgb(140, 255, 140), Rgb(140, 255, 140), nullptr, 0},
                      {Rgb(30, 140, 30), Rgb(30, 140, 30), nullptr, 0}, {Rgb(90, 90, 90), Rgb(90, 90, 90), nullptr, 0}},
                     0, 7)});
  v.push_back({"kor/server/status_on.dms",
               Looks("status_on.dms", 12, 8, {{Rgb(40, 60, 40), Rgb(0, 0, 0), nullptr, 0}, {Rgb(60, 255, 60), Rgb(0, 0, 0), nullptr, 0}}, 6, 7)});
  v.push_back({"kor/server/status_off.dms",
               Looks("status_off.dms", 12, 8, {{Rgb(60, 40, 40), Rgb(0, 0, 0), nullptr, 0}, {Rgb(255, 60, 60), Rgb(0, 0, 0), nullptr, 0}}, 6, 7)});
  v.push_back({"kor/server/button_id_make.dms", Button("button_id_make.dms", 100, 24, Rgb(40, 120, 60), "JOIN")});
  v.push_back({"kor/server/button_id_find.dms", Button("button_id_find.dms", 100, 24, Rgb(40, 90, 120), "FIND ID")});
  // A null caption leaves all four looks blank.
  v.push_back({"kor/server/button_server_select.dms", Button("button_server_select.dms", 230, 26, Rgb(50, 60, 110), nullptr)});
  v.push_back({"kor/server/button_refresh.dms", Button("button_refresh.dms", 90, 24, Rgb(90, 70, 30), "REFRESH")});
  v.push_back({"kor/server/button_up.dms", Button("button_up.dms", 24, 24, Rgb(70, 70, 90), "UP")});
  v.push_back({"kor/server/button_down.dms", Button("button_down.dms", 24, 24, Rgb(70, 70, 90), "DN")});
  v.push_back({"kor/login/loginbox.dms",
               Looks("loginbox.dms", 300, 170, {{Rgb(200, 200, 210), Rgb(40, 40, 60), nullptr, 0}}, 0, 10)});
  v.push_back({"kor/login/button_ok.dms", Button("button_ok.dms", 40, 24, Rgb(40, 110, 40), "OK")});
  v.push_back({"kor/login/button_cancel.dms", Button("button_cancel.dms", 52, 20, Rgb(120, 40, 40), "CANCEL")});
  v.push_back({"kor/login/cover_open.dms", Cover("cover_open.dms", true)});
  v.push_back({"kor/login/cover_close.dms", Cover("cover_close.dms", false)});
  v.push_back({"kor/login/cover_effect.dms",
               Looks("cover_effect.dms", 300, 170,
                     {{Rgb(255, 255, 255), Rgb(255, 230, 0), "WELCOME", Rgb(40, 40, 40)},
                      {Rgb(255, 240, 160), Rgb(255, 230, 0), "WELCOME", Rgb(40, 40, 40)}},
                     5, 21)});
  v.push_back({"kor/login/check.dms", Looks("check.dms", 10, 8, {{Rgb(230, 30, 30), Rgb(120, 0, 0), nullptr, 0}}, 0, 7)});
  v.push_back({"kor/login/warning.dms",
               Looks("warning.dms", 150, 40,
                     {{Rgb(200, 40, 40), Rgb(255, 255, 255), "REFUSED", Rgb(255, 255, 255)},
                      {Rgb(150, 20, 20), Rgb(255, 255, 255), "REFUSED", Rgb(255, 230, 0)}},
                     8, 14)});
  v.push_back({"kor/login/waiting_warning.dms",
               Looks("waiting_warning.dms", 150, 40,
                     {{Rgb(40, 40, 120), Rgb(255, 255, 255), "WAITING", Rgb(255, 255, 255)},
                      {Rgb(20, 20, 90), Rgb(255, 255, 255), "WAITING", Rgb(255, 230, 0)}},
                     8, 14)});
  v.push_back({"kor/login/waiting_number.dms", CountDown("waiting_number.dms")});
  v.push_back({"kor/banner/banner_server.dms",
               Looks("banner_server.dms", 640, 80, {{Rgb(60, 30, 90), nEdge, "SERVER SELECT", Rgb(255, 255, 255)}}, 0, 21)});
  // Nothing is checked here: a set the writer refused stays in the list under its path, with no
  // bytes.
  return v;
}
