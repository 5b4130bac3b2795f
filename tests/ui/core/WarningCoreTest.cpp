// The warning window's rules: the error codes' lines, the operator notice read inside its
// fields, which lines are drawn where, and the popup's chat box and state on closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WarningCore.h"

namespace {

// Expected texts are spelled as CP949 bytes, so the comparisons do not depend on the encoding this
// source is saved or compiled in.
const std::string kNumber = "\xBF\xA1\xB7\xAF \xB9\xF8\xC8\xA3";                   // 에러 번호
const std::string kUnknown = "\xBE\xCB \xBC\xF6 \xBE\xF8\xB4\xC2 \xBF\xA1\xB7\xAF";  // 알 수 없는 에러
const char kHan[] = "\xC7\xD1";                                                     // 한

// Builds the second line that carries the code itself, so Num(7001) ends in " [7001]". Codes with
// a second sentence of their own, such as 7003, do not use it.
std::string Num(int n) { return kNumber + " [" + std::to_string(n) + "]"; }

TEST(WarningLines, ErrorCodesGiveTheirTwoLines) {
  struct SCase {
    uint32_t nCode;
    std::string strLine0, strLine1;
  } cases[] = {
      {7001, "\xB5\xEE\xB7\xCF\xB5\xC7\xC1\xF6 \xBE\xCA\xC0\xBA \xBB\xE7\xBF\xEB\xC0\xDA\xC0\xD4\xB4\xCF\xB4\xD9",
       Num(7001)},  // 등록되지 않은 사용자입니다
      {7003, "\xC0\xCF\xC1\xA4\xBD\xC3\xB0\xA3 \xC0\xD4\xB7\xC2\xC0\xCC \xBE\xF8\xBE\xEE",
       "\xBC\xAD\xB9\xF6\xBF\xCD\xC0\xC7 \xC1\xA2\xBC\xD3\xC0\xCC \xC1\xBE\xB7\xE1\xB5\xCB\xB4\xCF\xB4\xD9"},  // no number
      {7005, "\xBB\xE7\xBF\xEB\xC0\xDA \xC1\xA4\xBA\xB8\xB8\xA6 \xC3\xA3\xC0\xBB\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",
       Num(7005)},  // 사용자 정보를 찾을수 없습니다.
      {7018, "\xBA\xCE\xB4\xE7\xC7\xCF\xB0\xD4 Shop\xC0\xBB \xC0\xCC\xBF\xEB\xC7\xCF\xBC\xCC\xBD\xC0\xB4\xCF\xB4\xD9.",
       Num(7018)},  // 부당하게 Shop을 이용하셨습니다.
      {7023, "\xBB\xE7\xBF\xEB\xC0\xDA\xB0\xA1 (\xC7\xD8\xB4\xE7\xBC\xAD\xB9\xF6)\xBF\xA1 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.",
       Num(7023)},
      {7024, kUnknown, Num(7024)},
      {7025, kUnknown, Num(7025)},
      {7031, "\xB4\xD0\xB3\xD7\xC0\xD3\xBA\xAF\xB0\xE6\xC1\xDF \xBF\xC0\xB7\xF9\xB0\xA1 \xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9.",
       "\xC0\xE1\xBD\xC3\xC8\xC4\xBF\xA1 \xB4\xD9\xBD\xC3 \xC0\xCC\xBF\xEB\xC7\xCF\xBC\xBC\xBF\xE4."},
      {8001, "\xBE\xCB \xBC\xF6 \xBE\xF8\xB4\xC2 \xB8\xED\xB7\xC9\xC0\xD4\xB4\xCF\xB4\xD9.", Num(8001)},
      {8003, "\xC0\xCC\xBF\xEB\xC0\xDA \xC1\xA4\xBA\xB8\xBF\xCD \xB8\xC2\xC1\xF6 \xBE\xCA\xBE\xC6",
       "\xBC\xF6\xC7\xE0\xC0\xCC \xBA\xD2\xB0\xA1\xB4\xC9\xC7\xD5\xB4\xCF\xB4\xD9."},  // 이용자 정보와 맞지 않아 / 수행이 불가능합니다.
      {9000, kUnknown, Num(9000)},
      {0, kUnknown, Num(0)},
  };
  // One object serves all the cases, so text that one code failed to replace would show up under
  // the next.
  CWarningLines lines;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.nCode);
    lines.SetLine(4, "left over from an earlier warning");
    lines.SetError(c.nCode);
    EXPECT_EQ(c.strLine0, lines.GetLine(0));
    EXPECT_EQ(c.strLine1, lines.GetLine(1));
    EXPECT_EQ(2, lines.Count());
  }
}

// The code is the four bytes at offset 8, so 12 is the shortest length that holds it.
TEST(WarningLines, ErrorCodeIsReadFromItsOffsetOnly) {
  std::vector<uint8_t> msg(16, 0);
  // 0x1B5D is 27 * 256 + 93 = 7005; bytes 10 and 11 stay zero.
  msg[8] = 0x5D;  // 7005 little-endian
  msg[9] = 0x1B;
  EXPECT_EQ(7005u, CWarningLines::ErrorCode(msg.data(), 16));
  EXPECT_EQ(7005u, CWarningLines::ErrorCode(msg.data(), 12));
  // The length argument decides, not the buffer: 11 cuts off the field's last byte, and the result
  // is 0 rather than a partial number. SetError shows 0 as an unknown error.
  EXPECT_EQ(0u, CWarningLines::ErrorCode(msg.data(), 11));
  EXPECT_EQ(0u, CWarningLines::ErrorCode(nullptr, 16));
}

// The fields start at 22, 59, 96 and 133, which makes each one 37 bytes long.
TEST(WarningLines, NoticeReadsFourFieldsAndNothingPastThem) {
  std::vector<uint8_t> msg(208, 0);
  // Copies no terminator; the zero-filled buffer supplies it for the short texts.
  auto put = [&msg](uint32_t nOff, const std::string& s) { std::copy(s.begin(), s.end(), msg.begin() + nOff); };
  put(22, "first");
  put(59, "second");
  // A field filled to its end without a terminator, its last byte a lone lead byte.
  put(96, std::string(36, 'x') + "\xC7");
  put(133, "fourth");
  CWarningLines lines;
  for (int n = 0; n < 5; ++n) lines.SetLine(n, "earlier five-line warning");
  lines.SetNotice(msg.data(), 208);
  EXPECT_STREQ("first", lines.GetLine(0));
  EXPECT_STREQ("second", lines.GetLine(1));
  // The field's 37th byte is half a character and is dropped, which leaves 36.
  EXPECT_EQ(std::string(36, 'x'), lines.GetLine(2));
  EXPECT_STREQ("fourth", lines.GetLine(3));
  EXPECT_STREQ("", lines.GetLine(4));
  EXPECT_EQ(4, lines.Count());
  // A short payload: the fields past its end stay empty.
  lines.SetNotice(msg.data(), 62);
  EXPECT_STREQ("first", lines.GetLine(0));
  // 62 - 59 leaves three bytes of the second field. The third starts at 96, past the end, so its
  // line must lose the text of the previous notice.
  EXPECT_STREQ("sec", lines.GetLine(1));
  EXPECT_STREQ("", lines.GetLine(2));
}

TEST(WarningLines, LinesDrawnAndTheirPlaces) {
  const char* apAB[] = {"a", "b", nullptr, nullptr, nullptr};
  const char* apGap[] = {"a", nullptr, "b", nullptr, nullptr};
  CWarningLines lines;
  lines.SetTexts(apAB, 5);
  EXPECT_EQ(2, lines.Count());
  lines.SetTexts(apGap, 5);
  EXPECT_EQ(0, lines.Count());  // a gap: no text at all
  lines.SetTexts(nullptr, 0);
  EXPECT_EQ(0, lines.Count());

  const std::vector<std::vector<int32_t>> vY = {
      {132}, {124, 140}, {116, 132, 148}, {108, 124, 140, 156}, {100, 116, 132, 148, 164}};
  for (int32_t k = 1; k <= 5; ++k)
    for (int32_t n = 0; n < k; ++n) EXPECT_EQ(vY[k - 1][n], CWarningLines::LineY(k, n)) << k << " lines, line " << n;
  // Each byte of text moves the start 3 pixels left of 149, so 10 bytes give 149 - 30 = 119.
  EXPECT_EQ(119, CWarningLines::LineX(10));
  EXPECT_EQ(149, CWarningLines::LineX(0));
  // The result is not clamped: the longest line starts at -616, left of the screen.
  EXPECT_EQ(149 - 3 * 255, CWarningLines::LineX(255));
}

TEST(WarningLines, LongTextIsCutOnACharacterBoundary) {
  std::string s = "ab";
  while (s.size() < 300) s += kHan;  // the 255th byte is a lead byte
  CWarningLines lines;
  lines.SetLine(0, s.c_str());
  EXPECT_EQ(s.substr(0, 254), lines.GetLine(0));
  EXPECT_EQ(254, lines.GetLength(0));
  // Single-byte text reaches the full 255 bytes, so the 254 above comes from the character
  // boundary and not from a smaller limit.
  lines.SetLine(0, std::string(400, 'z').c_str());
  EXPECT_EQ(255, lines.GetLength(0));
  // An index past the five lines is ignored on writing and reads back as an empty string, not as
  // null.
  lines.SetLine(7, "ignored");
  EXPECT_STREQ("", lines.GetLine(7));
}

// Counts the calls besides keeping the flag, because a needless Activate or Deactivate would leave
// the flag unchanged and go unnoticed.
class CChatDouble : public IWarningChatBox {
 public:
  int32_t IsActive() const override { return m_bActive; }
  void Activate() override {
    m_bActive = 1;
    ++m_nOn;
  }
  void Deactivate() override {
    m_bActive = 0;
    ++m_nOff;
  }
  int32_t m_bActive = 0, m_nOn = 0, m_nOff = 0;
};

// Keeps every state in the order it was set, so a test can also prove that no extra one was sent.
class CHostDouble : public IWarningHost {
 public:
  int32_t IsWaveOn() const override { return m_bWave; }
  void SetState(uint8_t n) override { m_vStates.push_back(n); }
  int32_t m_bWave = 0;
  std::vector<int> m_vStates;
};

TEST(WarningSwitch, ChatBoxComesBackOnlyWhenItWasActive) {
  for (int32_t bWasActive : {1, 0}) {
    SCOPED_TRACE(bWasActive);
    CChatDouble chat;
    CHostDouble host;
    chat.m_bActive = bWasActive;
    CWarningSwitch sw;
    sw.SetActive(1, &chat, &host);
    EXPECT_EQ(0, chat.m_bActive);
    EXPECT_EQ(1, sw.IsActive());
    sw.SetActive(1, &chat, &host);  // a second popup while shown remembers nothing new
    // By now the chat box is inactive because of the first call. Recording it again would store 0,
    // and closing would not bring the box back.
    EXPECT_EQ(bWasActive, sw.WasChatActive());
    sw.SetActive(0, &chat, &host);
    EXPECT_EQ(bWasActive, chat.m_bActive);
    // A box that was inactive gets neither call; one that was active gets exactly one of each.
    EXPECT_EQ(bWasActive, chat.m_nOn);
    EXPECT_EQ(bWasActive, chat.m_nOff);
    EXPECT_EQ(0, sw.IsActive());
    // Opening sends no state, so the three calls leave only the one from closing, 0 because the
    // wave is off.
    EXPECT_EQ(std::vector<int>{0}, host.m_vStates);
  }
}

TEST(WarningSwitch, ClosingReturnsToWaveOrRun) {
  CHostDouble host;
  CWarningSwitch sw;
  host.m_bWave = 1;
  // A null chat box is accepted, and the state still reaches the host on closing.
  sw.SetActive(1, nullptr, &host);
  sw.SetActive(0, nullptr, &host);
  host.m_bWave = 0;
  sw.SetActive(0, nullptr, &host);  // closing again sets Run whatever the state was
  EXPECT_EQ((std::vector<int>{20, 0}), host.m_vStates);
  // Without a host there is nobody to tell the state, but closing must still clear the active
  // flag.
  sw.SetActive(1, nullptr, nullptr);
  sw.SetActive(0, nullptr, nullptr);
  EXPECT_EQ(0, sw.IsActive());
}

}  // namespace
