// The nickname dialog's checks in their order, with the warning lines of each refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NicknameRules.h"

namespace {

using NicknameRules::ECheck;

// Runs NicknameRules::Check on a table of new names and typed passwords against one fixed nickname
// and password, then asks Texts for the warning lines of the results. Check returns a single
// result even when several rules are broken, so rows with two faults pin down the order. Length
// faults have a result of their own but no text, which makes them silent.
struct SNickCase {
  const char* s_pName;
  std::string s_strNew;
  std::string s_strTyped;
  bool s_bPasswordLogin;
  ECheck s_eResult;
};

const char* const kCurrent = "player1";
const char* const kPassword = "demo";

std::vector<SNickCase> Cases() {
  // Accepted two-byte characters have a lead from B0 to C8 and a trail from A1 up, and the rows
  // stand just outside those limits. Lengths of 2 to 12 bytes pass, so one syllable alone would be
  // long enough. Literals are split where a hex escape meets a letter or digit, as in "\xC8\xFE"
  // "99", because the escape would otherwise swallow the next hex digits.
  return {
      {"TwoLatinLetters", "ab", "demo", true, NicknameRules::eNickOk},
      {"OneLetterSilently", "a", "demo", true, NicknameRules::eNickLength},
      {"Empty", "", "demo", true, NicknameRules::eNickLength},
      {"Blank", "a b", "demo", true, NicknameRules::eNickBadChar},
      {"Punctuation", "ab!", "demo", true, NicknameRules::eNickBadChar},
      {"HangulSyllables", "\xB0\xA1\xB3\xAA\xB4\xD9", "demo", true, NicknameRules::eNickOk},
      {"HangulAndDigits", "\xC8\xFE" "99", "demo", true, NicknameRules::eNickOk},
      {"LeadBelowB0", "\xAF\xA1" "ab", "demo", true, NicknameRules::eNickBadChar},
      {"LeadAboveC8", "\xC9\xA1" "ab", "demo", true, NicknameRules::eNickBadChar},
      {"TrailBelowA1", "\xB0\x41" "ab", "demo", true, NicknameRules::eNickBadChar},
      {"LoneLeadAtTheEnd", "ab\xB0", "demo", true, NicknameRules::eNickBadChar},
      {"TwelveBytes", "abcdefghijkl", "demo", true, NicknameRules::eNickOk},
      {"ThirteenBytesSilently", "abcdefghijklm", "demo", true, NicknameRules::eNickLength},
      {"SameAsNow", "player1", "demo", true, NicknameRules::eNickSame},
      {"WrongPasswordFirst", "player1", "demo2", true, NicknameRules::eNickWrongPassword},
      {"PasswordPrefixIsWrong", "ab", "dem", true, NicknameRules::eNickWrongPassword},
      {"EmptyPasswordIsWrong", "ab", "", true, NicknameRules::eNickWrongPassword},
      {"TicketLoginAsksNoPassword", "ab", "", false, NicknameRules::eNickOk},
  };
}

class Nickname : public ::testing::TestWithParam<SNickCase> {};

TEST_P(Nickname, Check) {
  const SNickCase& c = GetParam();
  // In the row WrongPasswordFirst the name also equals the current one, so the password has to be
  // checked before the comparison. With a login that is not by password the typed text is not
  // looked at.
  EXPECT_EQ(c.s_eResult,
            NicknameRules::Check(c.s_strNew.c_str(), kCurrent, c.s_strTyped.c_str(), kPassword, c.s_bPasswordLogin));
}

// The row names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Nickname, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SNickCase>& i) { return i.param.s_pName; });

TEST(Nickname, RefusalTexts) {
  const char *p1 = nullptr, *p2 = nullptr;
  NicknameRules::Texts(NicknameRules::eNickWrongPassword, p1, p2);
  EXPECT_STREQ("\xC6\xD0\xBD\xBA\xBF\xF6\xB5\xE5\xB0\xA1 \xC6\xB2\xB7\xC8\xBD\xC0\xB4\xCF\xB4\xD9.", p1);
  EXPECT_EQ(nullptr, p2);
  // The pointers still hold the previous answer here, so Texts has to write both, setting the
  // second to null when there is one line.
  NicknameRules::Texts(NicknameRules::eNickSame, p1, p2);
  EXPECT_STREQ("\xB5\xBF\xC0\xCF\xC7\xD1 \xB4\xD0\xB3\xD7\xC0\xD3\xC0\xD4\xB4\xCF\xB4\xD9.", p1);
  EXPECT_EQ(nullptr, p2);
  NicknameRules::Texts(NicknameRules::eNickBadChar, p1, p2);
  EXPECT_STREQ("\xBA\xAF\xB0\xE6\xB5\xC9 \xC0\xCC\xB8\xA7\xBF\xA1", p1);
  EXPECT_STREQ("\xC7\xE3\xBF\xEB\xB5\xC7\xC1\xF6 \xBE\xCA\xC0\xBA \xB9\xAE\xC0\xDA\xB0\xA1 \xC0\xD6\xBD\xC0\xB4\xCF\xB4\xD9.", p2);
  // The loop starts with both lines set by the call before, so null proves that Texts clears them
  // and does not just leave them alone.
  for (ECheck e : {NicknameRules::eNickOk, NicknameRules::eNickLength}) {
    NicknameRules::Texts(e, p1, p2);
    EXPECT_EQ(nullptr, p1);
    EXPECT_EQ(nullptr, p2);
  }
}

}  // namespace
