// The multi-line text box: lines and offsets in CP949 bytes, the keys its parent sees,
// the drawn lines, the limit and the one-box rule.
#include <gtest/gtest.h>

#include <string>

#include "ScriptedImm.h"
#include "TextBox.h"

namespace {

// Each of the two characters is two bytes in CP949 but one UTF-16 unit in the control, so an
// offset that was not converted shows up as a wrong number.
const char kHan[] = "\xC7\xD1";  // CP949 "한"
const char kGul[] = "\xB1\xDB";  // "글"

class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(1, m_Box.Create(m_Game.Handle(), GetModuleHandleA(nullptr), 1000, 1000, 345, 228));
    m_Box.SetFont(6, 12, "GulimChe");
  }
  // Reads through a 256-byte buffer, so texts in these tests must stay shorter than that.
  std::string Text() {
    char sz[256];
    m_Box.GetText(sz, sizeof(sz));
    return sz;
  }
  // Declared before the box so that it is destroyed after it: the control never outlives its
  // parent during clean-up.
  CGameWindow m_Game;
  CTextBox m_Box;
};

TEST_F(TextBoxTest, LinesAndOffsetsAreBytes) {
  const std::string strText = std::string(kHan) + kGul + "\r\nab\r\nxyz";
  m_Box.SetText(strText.c_str());
  EXPECT_EQ(strText, Text());
  EXPECT_EQ(3, m_Box.GetLineCount());
  EXPECT_EQ(0, m_Box.LineIndex(0));
  EXPECT_EQ(6, m_Box.LineIndex(1));  // "한글" and CR LF
  EXPECT_EQ(10, m_Box.LineIndex(2));
  EXPECT_EQ(std::string(kHan) + kGul, m_Box.GetLine(0));
  EXPECT_EQ("xyz", m_Box.GetLine(2));
  EXPECT_EQ("", m_Box.GetLine(3));
  // The two line breaks are not counted. The nine bytes of text meet a bound of 9 but not one of
  // 10.
  EXPECT_EQ(1, m_Box.IsLongerThan(9));  // 4 + 2 + 3
  EXPECT_EQ(0, m_Box.IsLongerThan(10));
  // The message counts UTF-16 units, while the getters answer in bytes: unit 1 is byte 2 and unit
  // 2 is byte 4.
  SendMessageW(m_Box.GetControl(), EM_SETSEL, 1, 2);  // "글" in units
  EXPECT_EQ(2, m_Box.GetSelStart());
  EXPECT_EQ(4, m_Box.GetSelEnd());
  m_Box.PlaceCaretAt(0, 0);
  EXPECT_EQ(0, m_Box.GetSelEnd());
  EXPECT_EQ(0, m_Box.GetFirstVisibleLine());
  // Four bytes of text and the CR fill the limit, so the LF is dropped.
  m_Box.SetLimit(5);  // the text read is cut to the limit in bytes
  EXPECT_EQ(std::string(kHan) + kGul + "\r", Text());
  // The third byte would be the first half of the second character, so the cut falls back to 2
  // bytes.
  m_Box.SetLimit(3);  // never inside a character
  EXPECT_EQ(kHan, Text());
  m_Box.Clear();
  EXPECT_EQ("", Text());
  EXPECT_EQ(1, m_Box.GetLineCount());
}

TEST_F(TextBoxTest, ParentSeesTheKeysAndTabStaysOut) {
  m_Box.Activate();
  EXPECT_EQ(1, m_Box.IsActive());
  // The log is shared and already holds the messages of creation and activation, which must not
  // count as keys.
  CGameWindow::Log().clear();
  SendMessageW(m_Box.GetControl(), WM_KEYDOWN, 'A', 0);
  SendMessageW(m_Box.GetControl(), WM_CHAR, 'a', 0);
  SendMessageW(m_Box.GetControl(), WM_CHAR, '\t', 0);
  // The wide message carries U+D55C, which reads back as the bytes C7 D1.
  SendMessageW(m_Box.GetControl(), WM_CHAR, 0xD55C, 0);  // "한"
  // Windows sends no key-down for Print Screen, so the parent can learn of it from the key-up
  // alone.
  SendMessageW(m_Box.GetControl(), WM_KEYUP, VK_SNAPSHOT, 0);
  EXPECT_EQ(std::string("a") + kHan, Text());
  EXPECT_TRUE(CGameWindow::Got(WM_KEYDOWN, 'A'));
  EXPECT_TRUE(CGameWindow::Got(WM_CHAR, 'a'));
  EXPECT_FALSE(CGameWindow::Got(WM_CHAR, '\t'));
  EXPECT_TRUE(CGameWindow::Got(WM_KEYUP, VK_SNAPSHOT));
  EXPECT_EQ(0, SendMessageW(m_Box.GetControl(), WM_CONTEXTMENU, 0, 0));
  m_Box.SetReadOnly(1);
  SendMessageW(m_Box.GetControl(), WM_CHAR, 'b', 0);
  EXPECT_EQ(std::string("a") + kHan, Text());
  m_Box.Deactivate();
  EXPECT_EQ(0, m_Box.IsActive());
}

TEST_F(TextBoxTest, BlinkRestartsOnAKey) {
  std::string s;
  // The blink advances with each call and not with a clock, so a test can count it: 25 calls on,
  // 24 off, then on again.
  for (int i = 0; i < 50; ++i) s += m_Box.IsCaretOn() ? '1' : '0';
  EXPECT_EQ(std::string(25, '1') + std::string(24, '0') + "1", s);
  // The lit stretch that began with call 50 lasts about 25 calls, so the 81st call falls in the
  // dark one. Without the key the next call would be dark too.
  for (int i = 0; i < 30; ++i) m_Box.IsCaretOn();
  EXPECT_EQ(0, m_Box.IsCaretOn() ? 1 : 0);
  SendMessageW(m_Box.GetControl(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(1, m_Box.IsCaretOn());
}

TEST_F(TextBoxTest, DrawsTheVisibleLines) {
  m_Box.SetText("first\r\nsecond\r\nthird");
  HDC hScreen = GetDC(nullptr);
  HDC hDC = CreateCompatibleDC(hScreen);
  // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would give a
  // monochrome copy.
  HBITMAP hBmp = CreateCompatibleBitmap(hScreen, 100, 40);
  ReleaseDC(nullptr, hScreen);
  HGDIOBJ hOld = SelectObject(hDC, hBmp);
  // Without antialiasing the glyph pixels are pure black, which the exact comparison below relies
  // on.
  HFONT hFont = CreateFontA(12, 6, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, "GulimChe");
  HGDIOBJ hOldFont = SelectObject(hDC, hFont);
  RECT rc = {0, 0, 100, 40};
  // The bitmap's first content is not defined, and black left in it would be counted as text.
  FillRect(hDC, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(hDC, RGB(0, 0, 0));
  m_Box.DrawLines(hDC, 2, 0, 2);
  // Rows 0 to 35 give the bands 0 to 2. The last four rows of the bitmap are left out, as y / 12
  // would index past the array.
  int nDark[3] = {0, 0, 0};  // dark pixels per 12-pixel band
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 100; ++x)
      if (GetPixel(hDC, x, y) == RGB(0, 0, 0)) ++nDark[y / 12];
  EXPECT_GT(nDark[0], 0);
  EXPECT_GT(nDark[1], 0);
  EXPECT_EQ(0, nDark[2]);  // two lines asked for
  // The old objects go back first, since a font or bitmap should not be deleted while it is
  // selected into a DC.
  SelectObject(hDC, hOldFont);
  DeleteObject(hFont);
  SelectObject(hDC, hOld);
  DeleteObject(hBmp);
  DeleteDC(hDC);
}

TEST_F(TextBoxTest, OneBoxAtATime) {
  CTextBox other;
  // The box made in SetUp still exists, so a second one is refused until that is released.
  EXPECT_EQ(0, other.Create(m_Game.Handle(), GetModuleHandleA(nullptr), 2000, 1000, 380, 220));
  HWND hOld = m_Box.GetControl();
  m_Box.Release();
  EXPECT_FALSE(IsWindow(hOld));
  EXPECT_EQ(1, other.Create(m_Game.Handle(), GetModuleHandleA(nullptr), 2000, 1000, 380, 220));
  RECT rc;
  GetWindowRect(other.GetControl(), &rc);
  EXPECT_EQ(380, rc.right - rc.left);
  DestroyWindow(m_Game.Handle());  // the control goes with its parent
  EXPECT_EQ(nullptr, other.GetControl());
  // The other box was never released by a call. That this Create succeeds shows that losing the
  // control with its parent also frees the place for a new box.
  CGameWindow fresh;
  EXPECT_EQ(1, m_Box.Create(fresh.Handle(), GetModuleHandleA(nullptr), 0, 0, 10, 10));
}

}  // namespace
