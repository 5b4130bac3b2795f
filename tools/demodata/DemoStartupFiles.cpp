/*
 * Makes the files of the start-up services, and supplies the plain and captioned pictures that
 * other screens' demo files are built from. Sprites are flat colour frames whose shade steps up
 * with the frame number, so the looks of a button or the frames of an animation can be told apart.
 * The dictionary comes from its own tool and the banner links from a text constant; the rest goes
 * through the DMS writer. Results are not checked here, so a refused file stays in the list with
 * empty bytes.
 */
#include "DemoStartupFiles.h"

#include <cctype>
#include <string>

#include "AbuseDicTool.h"
#include "DemoText.h"
#include "DmsWriter.h"
#include "EmoticonTable.h"

namespace {

// The banner link file: one line a screen kind, "# link <key> <address>".
const char kBannerLinks[] =
    "# link banner_server http://www.quorvel.example/server\r\n"
    "# link banner_information http://www.quorvel.example/information\r\n"
    "# link banner_notice http://www.quorvel.example/notice\r\n"
    "# link banner_option http://www.quorvel.example/option\r\n"
    "# link banner_rank http://www.quorvel.example/rank\r\n"
    "# link banner_waitroom http://www.quorvel.example/waitroom\r\n"
    "# link banner_result http://www.quorvel.example/result\r\n"
    "# link banner_room http://www.quorvel.example/room\r\n";

// The cast matters: tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A set of n frames of w x h in one colour each (RGB565), hot spot at the top left.
std::vector<uint8_t> Sprite(const std::string& strName, int32_t w, int32_t h, int32_t nFrames, int32_t nColor,
                            uint32_t nTicks) {
  SDmsDesc d;
  d.s_nFormat = eDmsRgb565;
  d.s_strName = Lower(strName);
  for (int32_t i = 0; i < nFrames; ++i) {
    SDmsFrameDesc f;
    f.s_nWidth = w;
    f.s_nHeight = h;
    f.s_Bound = SDmsBox{0, 0, w, h};
    f.s_nTicks = nTicks;
    // Adding 0x0841 raises red by 1, green by 2 and blue by 1, a small step towards white: 0x2000
    // gives 0x2000, 0x2841, 0x3082, 0x38C3. A channel that is already full carries into the one
    // above it, and the mask keeps the sum within 16 bits.
    FillRect(f, (nColor + 0x0841 * i) & 0xFFFF);
    d.s_vFrames.push_back(f);
  }
  return WriteDms(d);
}

// A button of n looks with its caption centred on each (Korean where the writer has a font).
std::vector<uint8_t> CaptionedButton(const std::string& strName, int32_t w, int32_t h, int32_t nFrames, int32_t nColor,
                                     const char* pKorean, const char* pLatin) {
  SDmsDesc d;
  d.s_nFormat = eDmsRgb565;
  d.s_strName = Lower(strName);
  // Chosen once, so all frames carry the same caption. The chosen text is measured without a null
  // check, so callers pass both strings.
  const char* pCaption = HasDemoTextFont() ? pKorean : pLatin;
  for (int32_t i = 0; i < nFrames; ++i) {
    SDmsFrameDesc f;
    f.s_nWidth = w;
    f.s_nHeight = h;
    f.s_Bound = SDmsBox{0, 0, w, h};
    FillRect(f, (nColor + 0x0841 * i) & 0xFFFF);
    std::vector<uint16_t> v(f.s_vPixels.begin(), f.s_vPixels.end());
    // The text is half as high as the button: height 60 gives size 30, starting at row 15.
    const int32_t nSize = h / 2;
    DrawDemoText(v.data(), w, h, (w - DemoTextWidth(pCaption, nSize)) / 2, (h - nSize) / 2, pCaption, 0xFFFF, nSize);
    f.s_vPixels.assign(v.begin(), v.end());
    d.s_vFrames.push_back(f);
  }
  return WriteDms(d);
}

}  // namespace

std::vector<SDemoFile> DemoStartupFiles() {
  std::vector<SDemoFile> v;
  v.push_back(SDemoFile{"kor/public/cryp.dat", AbuseDicTool::DemoDictionary()});
  // The size less one leaves the string's terminating zero out of the file.
  v.push_back(SDemoFile{"kor/banner/banner.dat", std::vector<uint8_t>(kBannerLinks, kBannerLinks + sizeof(kBannerLinks) - 1)});
  v.push_back(SDemoFile{"kor/banner/banner_up.dms", Sprite("banner_up.dms", 780, 14, 1, 0x4208, 0)});
  v.push_back(SDemoFile{"kor/banner/banner_down.dms", Sprite("banner_down.dms", 640, 80, 1, 0x2104, 0)});
  // The exit button: normal, hover, pressed and the disabled look (Select 3).
  v.push_back(SDemoFile{"kor/banner/button_exit.dms", CaptionedButton("button_exit.dms", 120, 60, 4, 0xF800, "나가기", "EXIT")});
  v.push_back(SDemoFile{"kor/ticker/ticker_1.dms", Sprite("ticker_1.dms", 788, 24, 1, 0x39E7, 0)});
  v.push_back(SDemoFile{"kor/ticker/ticker_2.dms", Sprite("ticker_2.dms", 800, 90, 1, 0x0000, 0)});
  for (int32_t k = 0; k < CEmoticonTable::kKinds; ++k) {
    const std::string strFile = CEmoticonTable::SpriteFile(k), strIcon = CEmoticonTable::IconFile(k);
    // Green stays full while red rises from 0 to 7 with k % 8, so base colours run from 0x07E0 to
    // 0x3FE0 and repeat every eight kinds. A kind's icon below has the same base colour as its
    // sprite.
    v.push_back(SDemoFile{"kor/data/emoticon/" + strFile, Sprite(strFile, 64, 64, 4, 0x07E0 + 0x0800 * (k % 8), 4)});
    v.push_back(SDemoFile{"kor/data/emoticon/icon/" + strIcon, Sprite(strIcon, 24, 24, 1, 0x07E0 + 0x0800 * (k % 8), 0)});
  }
  v.push_back(SDemoFile{"kor/data/emoticon/lvup.dms", Sprite("lvup.dms", 96, 48, 4, 0xFFE0, 4)});
  // These names have capitals. The path is lowered below and Sprite lowers the name inside the
  // set, so both follow the lower-case rule.
  const char* const kMascot[] = {"plimsy_A.dms", "plimsy_B.dms", "plimsy_C1.dms", "plimsy_C2.dms"};
  for (int32_t i = 0; i < 4; ++i)
    v.push_back(SDemoFile{"kor/data/etc_dms/" + Lower(kMascot[i]), Sprite(kMascot[i], 60, 80, 4, 0x001F + 0x1000 * i, 3)});
  // Starts one shade step below white, at 0xF7BE, so that the second frame lands exactly on 0xFFFF
  // instead of wrapping round.
  v.push_back(SDemoFile{"kor/data/etc_dms/pongsil_speak.dms", Sprite("pongsil_speak.dms", 180, 110, 2, 0xFFFF - 0x0841, 8)});
  v.push_back(SDemoFile{"kor/data/ceffect/item/item_explan.dms", Sprite("item_explan.dms", 180, 120, 1, 0x18E3, 0)});
  // The warning window's dialog: light gray, wide enough for lines centred on x 149.
  v.push_back(SDemoFile{"kor/windows/warning/warning_dialog.dms", Sprite("warning_dialog.dms", 298, 220, 1, 0xC618, 0)});
  // The messenger: its body, list marks and the 22 four-look buttons, each in a colour of its own.
  const char* const kMessengerButtons[] = {
      "button_close",        "button_friend_up",   "button_friend_down",  "button_tab_friend",
      "button_tab_guild",    "button_untab_friend", "button_untab_guild", "button_refresh",
      "button_ok",           "button_next",        "button_send",         "button_reply",
      "button_registration", "button_delete",      "button_find",         "button_message",
      "button_friend_a",     "button_friend_b",    "button_friend_c",     "button_friend_a_ani",
      "button_friend_b_ani", "button_friend_c_ani"};
  int32_t nButton = 0;
  for (const char* pName : kMessengerButtons) {
    const std::string strFile = std::string(pName) + ".dms";
    // The counter moves once per button, and with 22 names the % 24 does not wrap yet; from a 25th
    // name on, colours would repeat. Neighbours are one shade step apart, so a button's second
    // look has the colour of the next button's first.
    v.push_back(SDemoFile{"kor/windows/messenger/" + strFile, Sprite(strFile, 34, 14, 4, 0x2000 + 0x0841 * (nButton++ % 24), 0)});
  }
  v.push_back(SDemoFile{"kor/windows/messenger/messenger.dms", Sprite("messenger.dms", 240, 410, 1, 0x18C6, 0)});
  v.push_back(SDemoFile{"kor/windows/messenger/id_select.dms", Sprite("id_select.dms", 70, 16, 1, 0xFFE0, 0)});
  v.push_back(SDemoFile{"kor/windows/messenger/read.dms", Sprite("read.dms", 184, 110, 1, 0x3186, 0)});
  v.push_back(SDemoFile{"kor/windows/messenger/icon_friend_open.dms", Sprite("icon_friend_open.dms", 16, 16, 1, 0x07E0, 0)});
  v.push_back(SDemoFile{"kor/windows/messenger/icon_friend_close.dms", Sprite("icon_friend_close.dms", 16, 16, 1, 0xF800, 0)});
  v.push_back(SDemoFile{"kor/windows/messenger/scroll_back.dms", Sprite("scroll_back.dms", 400, 15, 1, 0x0000, 0)});
  v.push_back(SDemoFile{"kor/public/rank_icon.dms", Sprite("rank_icon.dms", 14, 14, 3, 0xF800, 0)});
  v.push_back(SDemoFile{"kor/waiting_room/icon_guild.dms", Sprite("icon_guild.dms", 14, 14, 1, 0x07E0, 0)});
  return v;
}

// Gives other files access to the file-local Sprite. It lowers the name stored in the set, but the
// path is the caller's, who must write it in lower case.
std::vector<uint8_t> DemoSprite(const std::string& strName, int32_t w, int32_t h, int32_t nFrames, int32_t nColor,
                                uint32_t nTicks) {
  return Sprite(strName, w, h, nFrames, nColor, nTicks);
}

// The same access for captioned pictures; nFrames is 4 for a button's looks, or 1 for a still
// banner with a caption.
std::vector<uint8_t> DemoCaptionedButton(const std::string& strName, int32_t w, int32_t h, int32_t nFrames,
                                         int32_t nColor, const char* pKorean, const char* pLatin) {
  return CaptionedButton(strName, w, h, nFrames, nColor, pKorean, pLatin);
}
