// CFont: one GDI font, remade at will.
#include <gtest/gtest.h>

#include "Font.h"

namespace {

TEST(Font, CreateTwiceDeletesTheFirstFont) {
  CFont font;
  EXPECT_EQ(font.GetHandle(), nullptr);
  HFONT hFirst = font.Create(6, 12, 0, "GulimChe");
  ASSERT_NE(hFirst, nullptr);
  EXPECT_EQ(GetObjectType(hFirst), static_cast<DWORD>(OBJ_FONT));
  HFONT hSecond = font.Create(7, 14, 1, "GulimChe");
  ASSERT_NE(hSecond, nullptr);
  EXPECT_EQ(font.GetHandle(), hSecond);
  // GDI may hand out the freed handle value again. Then hFirst names the live second font, and the
  // deletion can't be seen through it.
  if (hSecond != hFirst) {
    EXPECT_EQ(GetObjectType(hFirst), 0u);
  }

  LOGFONTA lf = {};
  ASSERT_EQ(GetObjectA(hSecond, sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  EXPECT_EQ(lf.lfHeight, 14);
  // Create was given a width of 7, but the font is made with 0, which lets GDI choose the width
  // that suits the height.
  EXPECT_EQ(lf.lfWidth, 0);
  EXPECT_EQ(lf.lfWeight, 900);
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_STREQ(lf.lfFaceName, "GulimChe");

  font.Release();
  EXPECT_EQ(font.GetHandle(), nullptr);
  EXPECT_EQ(GetObjectType(hSecond), 0u);
  // Releasing with no font held must pass quietly.
  font.Release();
}

TEST(Font, NormalWeightWithoutBold) {
  CFont font;
  LOGFONTA lf = {};
  // A null face name must still give a usable font.
  ASSERT_EQ(GetObjectA(font.Create(6, 12, 0, nullptr), sizeof(lf), &lf), static_cast<int>(sizeof(lf)));
  EXPECT_EQ(lf.lfWeight, 400);
}

}  // namespace
