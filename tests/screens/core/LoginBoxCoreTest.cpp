// The login box's field rules: cuts to 12 bytes on a character boundary, the mask, the
// focus, the hit areas, the tick's press latch and the saved ID's forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LoginBoxCore.h"

namespace {

// Feeds texts, saved records and pointer positions to LoginFields and CLoginBoxCore and reads back
// what they keep. The static rules in LoginFields (cut, hit areas) are tested on their own, then
// through a box that holds the ID, the password, its mask, the focus and the tick. Reset comes
// before any other call on a box, and TakeText goes to the field that has the focus.
const char kHangul7[] = "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1";  // 7 syllables, 14 bytes

TEST(LoginFields, CutsOnCharacterBoundaries) {
  struct {
    const char* pText;
    int32_t nLen;
    const char* pKept;
  } const aCase[] = {
      {"abcdefghijklmn", 14, "abcdefghijkl"},
      {kHangul7, 14, "\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1\xB0\xA1"},
      {"abcdefghijk\xB0\xA1", 13, "abcdefghijk"},  // the syllable would end at byte 13
      {"abc\xB0", 4, "abc"},                       // a lone lead byte at the end
      {"short", 5, "short"},
      {"", 0, ""},
      {nullptr, 5, ""},
  };
  for (const auto& c : aCase) {
    char sz[LoginFields::kLimit + 1];
    // The buffer is filled with x so that a missing terminator shows: Cut has to end the text
    // itself, also for an empty or null source.
    std::memset(sz, 'x', sizeof sz);
    LoginFields::Cut(c.pText, c.nLen, sz);
    EXPECT_STREQ(c.pKept, sz) << (c.pText ? c.pText : "(null)");
  }
}

TEST(LoginFields, SavedIdForms) {
  struct {
    const char* pName;
    uint32_t bSave;
    // Built with an explicit length so that the zero byte counts: "tester\0" with 7 is seven
    // bytes, as in a saved record that includes its terminator.
    std::string strRaw;
    const char* pId;
    ELoginField eFocus;
  } const aCase[] = {
      {"ticked", 1, std::string("tester\0", 7), "tester", eFieldPassword},
      {"unticked", 0, std::string("tester\0", 7), "", eFieldId},
      {"unterminated 1000 bytes", 1, std::string(1000, 'q'), "qqqqqqqqqqqq", eFieldPassword},
      {"cut inside a syllable", 1, std::string("abcdefghijk\xB0\xA1", 13), "abcdefghijk", eFieldPassword},
      {"empty", 1, std::string(), "", eFieldPassword},
  };
  for (const auto& c : aCase) {
    CLoginBoxCore box;
    box.Reset();
    // The data goes in with its length and may have no zero byte within it; 1000 letters must
    // still come out as 12.
    box.LoadSaved(c.bSave, c.strRaw.data(), static_cast<uint32_t>(c.strRaw.size()));
    EXPECT_STREQ(c.pId, box.GetId()) << c.pName;
    // The flag alone decides the focus: a ticked box with an empty ID still starts in the password
    // field, an unticked one in the ID field.
    EXPECT_EQ(c.eFocus, box.GetFocus()) << c.pName;
    EXPECT_EQ(c.bSave, box.IsSaveId()) << c.pName;
  }
}

TEST(LoginBoxCore, TextsFocusAndMask) {
  CLoginBoxCore box;
  box.Reset();
  box.TakeText("abcdefghijklmn");
  EXPECT_STREQ("abcdefghijkl", box.GetId());
  EXPECT_STREQ("", box.Tab());  // the password field's text for the edit box
  EXPECT_EQ(eFieldPassword, box.GetFocus());
  box.TakeText("secret");
  EXPECT_STREQ("secret", box.GetPassword());
  EXPECT_STREQ("******", box.GetMask());
  // The new text replaces "secret" instead of adding to it. Its 16 characters are cut to 12, and
  // the mask follows the kept length, not the typed one.
  box.TakeText("0123456789abcdef");
  EXPECT_STREQ("************", box.GetMask());
  EXPECT_STREQ("abcdefghijkl", box.Focus(eFieldId));
  box.TakeText("new");
  EXPECT_STREQ("new", box.GetId());
  EXPECT_STREQ("0123456789ab", box.GetPassword());
  // Wipe(false) empties the password together with its mask and leaves the ID alone.
  box.Wipe(false);
  EXPECT_STREQ("", box.GetPassword());
  EXPECT_STREQ("", box.GetMask());
  EXPECT_STREQ("new", box.GetId());
}

// The edges are tested from both sides. The ID field includes x 117 and 262 and starts at y 265;
// the tick box runs from 117,334 to 129,344 inclusive, so x 130 and y 345 are already outside. A
// point in the tick box belongs to no field.
TEST(LoginFields, HitAreas) {
  struct {
    int32_t x, y;
    ELoginField eField;
    bool bCheck;
  } const aCase[] = {
      {117, 265, eFieldId, false},       {262, 278, eFieldId, false},      {116, 270, eFieldNone, false},
      {263, 270, eFieldNone, false},     {200, 264, eFieldNone, false},    {200, 310, eFieldPassword, false},
      {200, 329, eFieldNone, false},     {117, 334, eFieldNone, true},     {129, 344, eFieldNone, true},
      {130, 340, eFieldNone, false},     {120, 345, eFieldNone, false},
  };
  for (const auto& c : aCase) {
    EXPECT_EQ(c.eField, LoginFields::FieldAt(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(c.bCheck, LoginFields::InCheckBox(c.x, c.y)) << c.x << "," << c.y;
  }
}

TEST(LoginBoxCore, HeldPressFlipsTheTickOnce) {
  CLoginBoxCore box;
  box.Reset();
  // Five polls with the button down are one press. Only a release arms the next flip, as the
  // second press below shows by taking the tick off again.
  for (int i = 0; i < 5; ++i) box.Press(true, 120, 340);
  EXPECT_EQ(1u, box.IsSaveId());
  box.Press(false, 120, 340);
  box.Press(true, 120, 340);
  EXPECT_EQ(0u, box.IsSaveId());
  // A press begun outside that slides in does not count.
  box.Press(false, 0, 0);
  // This press starts at 10,10 and uses up the latch there, so reaching the box while still held
  // changes nothing.
  box.Press(true, 10, 10);
  box.Press(true, 120, 340);
  EXPECT_EQ(0u, box.IsSaveId());
}

}  // namespace
