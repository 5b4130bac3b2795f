// Text conversion under the test environment's ANSI code page 949, the library's
// message box (recorded, never shown) and the process priority.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BoxRecorder.h"
#include "KestalFunc.h"

namespace {

// "한글 테스트" in CP949 and in UTF-16.
const char kKoreanAnsi[] = "\xC7\xD1\xB1\xDB \xC5\xD7\xBD\xBA\xC6\xAE";
// Six characters and the terminating 0, seven units in all, so a loop over the whole array also
// checks that the terminator was written. The ANSI form takes 11 bytes plus its terminator: two
// for each of the five Korean characters, one for the space.
const WORD kKoreanWide[] = {0xD55C, 0xAE00, 0x0020, 0xD14C, 0xC2A4, 0xD2B8, 0};

// The byte strings below are Korean only under code page 949; if this fails, failures in the other
// conversion tests follow from the environment.
TEST(Conversion, AnsiCodePageIsKorean) { EXPECT_EQ(GetACP(), 949u); }

TEST(Conversion, KoreanAnsiToWide) {
  WORD aWide[16];
  // A non-zero fill, so that a terminator that was never written cannot pass for one.
  std::memset(aWide, 0xCC, sizeof(aWide));
  // The size counts WORD units here, while CnvWideToAnsi below is given bytes.
  ASSERT_EQ(Kestal::CnvAnsiToWide(kKoreanAnsi, aWide, 16), 0u);
  for (size_t i = 0; i < sizeof(kKoreanWide) / sizeof(WORD); ++i) EXPECT_EQ(aWide[i], kKoreanWide[i]) << i;
}

TEST(Conversion, KoreanWideToAnsi) {
  char aAnsi[32];
  std::memset(aAnsi, 0x55, sizeof(aAnsi));
  ASSERT_EQ(Kestal::CnvWideToAnsi(kKoreanWide, aAnsi, sizeof(aAnsi)), 0u);
  EXPECT_STREQ(aAnsi, kKoreanAnsi);
}

TEST(Conversion, ArgumentErrors) {
  WORD aWide[4] = {0x1111, 0x2222, 0x3333, 0x4444};
  char aAnsi[4] = {'w', 'x', 'y', 'z'};
  // 901 stands for a null source and 902 for a null destination, in both directions.
  EXPECT_EQ(Kestal::CnvAnsiToWide(nullptr, aWide, 4), 901u);
  EXPECT_EQ(Kestal::CnvAnsiToWide("a", nullptr, 4), 902u);
  EXPECT_EQ(Kestal::CnvWideToAnsi(nullptr, aAnsi, 4), 901u);
  EXPECT_EQ(Kestal::CnvWideToAnsi(kKoreanWide, nullptr, 4), 902u);
  // A refused conversion leaves the destination as it was, terminator and all.
  const WORD aWideWas[4] = {0x1111, 0x2222, 0x3333, 0x4444};
  EXPECT_EQ(std::memcmp(aWide, aWideWas, sizeof(aWide)), 0);
  EXPECT_EQ(std::memcmp(aAnsi, "wxyz", 4), 0);
  EXPECT_EQ(Kestal::CnvAnsiToWide("a", aWide, 0), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(Kestal::CnvWideToAnsi(kKoreanWide, aAnsi, 0), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::memcmp(aWide, aWideWas, sizeof(aWide)), 0);
  EXPECT_EQ(std::memcmp(aAnsi, "wxyz", 4), 0);
}

TEST(Conversion, TooSmallBufferFailsWithTheSystemError) {
  WORD aWide[3];
  char aAnsi[3];
  // Three is too little either way: the text needs 7 wide units or 12 ANSI bytes, terminators
  // included.
  EXPECT_EQ(Kestal::CnvAnsiToWide(kKoreanAnsi, aWide, 3), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(Kestal::CnvWideToAnsi(kKoreanWide, aAnsi, 3), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // Size 0 would otherwise ask the system for the needed size and report success.
  EXPECT_EQ(Kestal::CnvAnsiToWide("a", aWide, 0), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(Kestal::CnvWideToAnsi(kKoreanWide, aAnsi, 0), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(MsgBox, FormatsIntoABoxWithItsCaption) {
  CBoxRecorder rec(IDOK);
  EXPECT_EQ(Kestal::MsgBox("code %d in %s", 42, "Open"), IDOK);
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, "code 42 in Open");
  EXPECT_EQ(rec.m_vBoxes[0].s_strCaption, "^MsgBox^");
  EXPECT_EQ(rec.m_vBoxes[0].s_nType, static_cast<unsigned>(MB_OK));
}

TEST(MsgBox, LongTextIsCutTo255Bytes) {
  CBoxRecorder rec;
  std::string strLong(300, 'x');
  Kestal::MsgBox("%s!", strLong.c_str());
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  // The formatted text is 301 bytes, 300 times x and the exclamation mark, so the cut drops 45 of
  // the x and the mark.
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, std::string(255, 'x'));
}

TEST(MsgBox, LongKoreanTextIsNotCutInsideACharacter) {
  CBoxRecorder rec;
  std::string strLong = "a";  // one byte, so two-byte characters straddle byte 255
  for (int i = 0; i < 200; ++i) strLong += "\xC7\xD1";
  Kestal::MsgBox("%s", strLong.c_str());
  ASSERT_EQ(rec.m_vBoxes.size(), 1u);
  // The leading byte and 127 two-byte characters make exactly 255 bytes, so the limit falls
  // between characters and the full length is kept.
  EXPECT_EQ(rec.m_vBoxes[0].s_strText, strLong.substr(0, 255));
  strLong.clear();
  for (int i = 0; i < 200; ++i) strLong += "\xC7\xD1";
  Kestal::MsgBox("%s", strLong.c_str());
  ASSERT_EQ(rec.m_vBoxes.size(), 2u);
  // Without the leading byte, byte 255 would be the first half of the 128th character. The cut
  // steps back to 254 bytes, which is 127 whole characters.
  EXPECT_EQ(rec.m_vBoxes[1].s_strText, strLong.substr(0, 254));
}

TEST(MsgBox, FailedBoxReportsTheSystemError) {
  CBoxRecorder rec(0);
  // With a box result of 0, MsgBox returns the thread's last error. The value set here must
  // therefore survive until the box call has returned.
  SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(Kestal::MsgBox("x"), ERROR_NOT_ENOUGH_MEMORY);
}

TEST(Priority, SetsTheProcessClass) {
  // The priority class belongs to the whole process, so the old one is kept and put back at the
  // end for the tests that follow.
  DWORD nOld = GetPriorityClass(GetCurrentProcess());
  EXPECT_EQ(Kestal::SetPriorityProcess(BELOW_NORMAL_PRIORITY_CLASS), 0u);
  EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(BELOW_NORMAL_PRIORITY_CLASS));
  EXPECT_EQ(Kestal::SetPriorityProcess(0x12345), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(Kestal::SetPriorityProcess(nOld), 0u);
}

}  // namespace
