#include "DemoInformationFiles.h"

#include "DemoStartupFiles.h"

namespace {

// A button of the four looks a button shows (normal, hover, pressed, disabled).
SDemoFile Button(const std::string& strFolder, const std::string& strFile, int32_t w, int32_t h, int32_t nColor,
                 const char* pKorean, const char* pLatin) {
  return SDemoFile{"kor/" + strFolder + "/" + strFile, DemoCaptionedButton(strFile, w, h, 4, nColor, pKorean, pLatin)};
}

SDemoFile Panel(const std::string& strFolder, const std::string& strFile, int32_t w, int32_t h, int32_t nColor) {
  return SDemoFile{"kor/" + strFolder + "/" + strFile, DemoSprite(strFile, w, h, 1, nColor, 0)};
}

}  // namespace

std::vector<SDemoFile> DemoInformationFiles() {
  std::vector<SDemoFile> v;
  // The backdrop ("back/bg.dms") and the world picture ("server/quorvelworld.dms") are the
  // server screen's.
  // The menu: the notice panel with its scroll track and thumb, the menu panel and its buttons.
  v.push_back(Panel("information", "information.dms", 528, 330, 0x0862));
  v.push_back(Panel("information", "information_roll.dms", 44, 300, 0x3186));
  v.push_back(Panel("information", "information_roll_bar.dms", 40, 25, 0xA514));
  v.push_back(Button("information", "button_information_up.dms", 30, 24, 0x4228, "UP", "UP"));
  v.push_back(Button("information", "button_information_down.dms", 30, 24, 0x4228, "DN", "DN"));
  v.push_back(Panel("information", "menu.dms", 170, 380, 0x2945));
  v.push_back(Button("information", "button_join.dms", 100, 40, 0x0340, "입장", "JOIN"));
  v.push_back(Button("information", "button_option.dms", 100, 40, 0x0208, "옵션", "OPTION"));
  v.push_back(Button("information", "button_rank.dms", 100, 40, 0x4100, "랭킹", "RANK"));
  v.push_back(Button("information", "button_notice.dms", 100, 40, 0x6180, "공지", "NOTICE"));
  // The nickname dialog and the button that opens it.
  v.push_back(Panel("information", "nickname.dms", 160, 240, 0x8C71));
  v.push_back(Button("server", "button_id_change.dms", 120, 30, 0x0210, "닉네임 변경", "NICKNAME"));
  v.push_back(Button("information", "button_nickname_ok.dms", 70, 28, 0x0340, "확인", "OK"));
  v.push_back(Button("information", "button_nickname_cancel.dms", 70, 28, 0x6000, "취소", "CANCEL"));
  // The power-user panel (loaded, never shown).
  v.push_back(Panel("information", "information_power.dms", 300, 200, 0x39E7));
  v.push_back(Panel("information", "warning_power.dms", 300, 200, 0x7800));
  v.push_back(Button("information", "button_power_cash.dms", 90, 30, 0x0340, "충전", "CASH"));
  v.push_back(Button("information", "button_power_ok.dms", 90, 30, 0x0208, "확인", "OK"));
  v.push_back(SDemoFile{"kor/banner/banner_information.dms",
                        DemoCaptionedButton("banner_information.dms", 640, 80, 1, 0x0010, "메인 메뉴", "MAIN MENU")});
  // The disconnect scene.
  v.push_back(Panel("disconnect", "bg_disconnect.dms", 800, 600, 0x2000));
  v.push_back(SDemoFile{"kor/disconnect/disconnect.dms",
                        DemoCaptionedButton("disconnect.dms", 760, 90, 1, 0x4000, "서버와의 연결이 끊어졌습니다", "CONNECTION LOST")});
  v.push_back(Button("disconnect", "button_exit.dms", 140, 40, 0x6000, "종료", "EXIT"));
  return v;
}
