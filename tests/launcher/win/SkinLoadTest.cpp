// LoadSkin over archives the skin writer made: each failing step's number, the last of two
// bitmaps kept, an empty archive loading nothing; on every path no "~xs" file stays in the
// temporary folder and the archive is closed again (it can be deleted).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkinCanvas.h"
#include "SkinImage.h"
#include "SkinWriter.h"
#include "TestDir.h"
#include "ZipWriter.h"

namespace {

std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::vector<uint8_t> Picture(SkinRgb nColour) {
  CSkinCanvas c;
  c.Init(3, 2, nColour);
  return c.EncodeBmp();
}

// The archive's bytes with the n-th central directory entry's signature broken.
std::vector<uint8_t> BreakCentralEntry(std::vector<uint8_t> v, int n) {
  for (size_t i = 0; i + 4 <= v.size(); ++i)
    if (v[i] == 'P' && v[i + 1] == 'K' && v[i + 2] == 1 && v[i + 3] == 2 && n-- == 0) {
      v[i + 2] = 7;
      break;
    }
  return v;
}

// An archive without entries. minizip cannot open a bare 22-byte end record (it takes an end
// record at offset 0 for none found), so a few bytes lie before it, as when a tool leaves
// the data of a removed entry behind.
std::vector<uint8_t> EmptyArchive() {
  std::vector<uint8_t> v = {0, 0, 0, 0, 0, 0, 0, 0, 'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0};
  return v;
}

int CountTempFiles(const std::string& strFolder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((strFolder + "\\~xs*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do ++n;
  while (FindNextFileA(h, &fd));
  FindClose(h);
  return n;
}

COLORREF TopLeft(const CSkinImage& image) { return image.m_hDC ? GetPixel(image.m_hDC, 0, 0) : CLR_INVALID; }

class SkinLoad : public ::testing::Test {
 protected:
  SkinLoad() : m_dir("skinload") {
    CreateDirectoryA(m_dir.Path("temp").c_str(), 0);
    char sz[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("TMP", sz, sizeof(sz));
    m_strOldTmp = n && n < sizeof(sz) ? sz : "";
    SetTmp(m_dir.Path("temp"));
  }
  ~SkinLoad() override { SetTmp(m_strOldTmp); }
  static void SetTmp(const std::string& s) {
    SetEnvironmentVariableA("TMP", s.empty() ? 0 : s.c_str());
    SetEnvironmentVariableA("TEMP", s.empty() ? 0 : s.c_str());
  }
  std::string Archive(const std::vector<uint8_t>& v) {
    std::string strPath = m_dir.Path("default.zip");
    EXPECT_TRUE(CTestDir::WriteAll(strPath, AsString(v)));
    return strPath;
  }
  CTestDir m_dir;
  std::string m_strOldTmp;
};

TEST_F(SkinLoad, EachStepReportsItsNumberAndLeavesNoTemporaryFile) {
  CZipWriter one, two, text, method, broken2;
  one.Add("default.bmp", Picture(0x0000FF));
  two.Add("first.bmp", Picture(0xFF0000));
  two.Add("second.bmp", Picture(0x00FF00));
  text.Add("readme.txt", {'n', 'o', ' ', 'b', 'm', 'p'});
  method.Add("default.bmp", Picture(0x0000FF), 99);
  broken2.Add("a.bmp", Picture(0xFF0000));
  broken2.Add("b.bmp", Picture(0x00FF00));
  struct SCase {
    const char* s_pName;
    std::vector<uint8_t> s_vArchive;
    int s_nWant;
    COLORREF s_nPixel;  // the image's top-left pixel after the load; CLR_INVALID: empty
  } aCases[] = {
      {"one bitmap", one.Finish(), eSkinLoadOk, RGB(0, 0, 0xFF)},
      {"two bitmaps keep the second", two.Finish(), eSkinLoadOk, RGB(0, 0xFF, 0)},
      {"empty archive", EmptyArchive(), eSkinLoadOk, CLR_INVALID},
      {"no bitmap", text.Finish(), eSkinLoadBitmap, CLR_INVALID},
      {"unknown method", method.Finish(), eSkinLoadEntryOpen, CLR_INVALID},
      {"damaged directory", BreakCentralEntry(one.Finish(), 0), eSkinLoadEntryInfo, CLR_INVALID},
      {"damaged second entry", BreakCentralEntry(broken2.Finish(), 1), eSkinLoadNextEntry, RGB(0xFF, 0, 0)},
      {"not a zip", {'B', 'M', 0, 0}, eSkinLoadOpen, CLR_INVALID},
  };
  for (const SCase& c : aCases) {
    CSkinImage image;
    std::string strPath = Archive(c.s_vArchive);
    EXPECT_EQ(LoadSkinArchive(strPath.c_str(), image), c.s_nWant) << c.s_pName;
    EXPECT_EQ(TopLeft(image), c.s_nPixel) << c.s_pName;
    EXPECT_EQ(CountTempFiles(m_dir.Path("temp")), 0) << c.s_pName;
    EXPECT_TRUE(DeleteFileA(strPath.c_str())) << c.s_pName << ": the archive is still open";
  }
}

// Each entry is read within the size cap: one at the cap loads, one a byte above it stops
// the load before anything is written; the real cap holds the generated atlas.
TEST_F(SkinLoad, AnEntryAboveTheSizeCapIsRefused) {
  const std::vector<uint8_t> vSmall = Picture(0x0000FF);
  CSkinCanvas big;
  ASSERT_EQ(1, big.Init(40, 40, 0x00FF00));
  const std::vector<uint8_t> vBig = big.EncodeBmp();
  ASSERT_GT(vBig.size(), vSmall.size());
  CZipWriter atCap, overCap;
  atCap.Add("a.bmp", vSmall);
  overCap.Add("a.bmp", vSmall);
  overCap.Add("b.bmp", vBig);
  CSkinImage image;
  std::string strPath = Archive(atCap.Finish());
  EXPECT_EQ(eSkinLoadOk, LoadSkinArchive(strPath.c_str(), image, vSmall.size()));
  EXPECT_EQ(RGB(0, 0, 0xFF), TopLeft(image));
  EXPECT_TRUE(DeleteFileA(strPath.c_str()));
  strPath = Archive(overCap.Finish());
  EXPECT_EQ(eSkinLoadTooLarge, LoadSkinArchive(strPath.c_str(), image, vBig.size() - 1));
  EXPECT_EQ(RGB(0, 0, 0xFF), TopLeft(image));  // the first entry's picture stays
  EXPECT_EQ(0, CountTempFiles(m_dir.Path("temp")));
  EXPECT_TRUE(DeleteFileA(strPath.c_str()));
  const uint64_t nAtlas = uint64_t(SkinWriter::kAtlasWidth) * SkinWriter::kAtlasHeight * 3;
  EXPECT_GT(uint64_t(kSkinEntryMax), nAtlas);
}

TEST_F(SkinLoad, AMissingArchiveAndAMissingTemporaryFolderFail) {
  CSkinImage image;
  EXPECT_EQ(LoadSkinArchive(m_dir.Path("skin\\default.zip").c_str(), image), eSkinLoadOpen);
  CZipWriter one;
  one.Add("default.bmp", Picture(0x0000FF));
  std::string strPath = Archive(one.Finish());
  SetTmp(m_dir.Path("no such folder"));
  EXPECT_EQ(LoadSkinArchive(strPath.c_str(), image), eSkinLoadTempFile);
  EXPECT_TRUE(DeleteFileA(strPath.c_str()));
}

TEST_F(SkinLoad, TheAtlasComesFromTheSkinFolderBesideTheProgram) {
  std::string strSkin = CTestDir::ExeFolder() + "\\skin";
  ASSERT_FALSE(CTestDir::Exists(strSkin)) << "a skin folder lies beside the test program";
  EXPECT_EQ(LoadSkin(), eSkinLoadOpen);
  ASSERT_EQ(SkinWriter::WriteLauncherSkin(CTestDir::ExeFolder()), 1);
  EXPECT_EQ(LoadSkin(), eSkinLoadOk);
  BITMAP bm = BITMAP();
  ASSERT_TRUE(GetObjectA(SkinAtlas().m_hBitmap, sizeof(bm), &bm));
  EXPECT_EQ(bm.bmWidth, SkinWriter::kAtlasWidth);
  EXPECT_EQ(bm.bmBitsPixel, 24);  // a DIB section of the file's own depth
  SkinAtlas().Release();
  SkinAtlas().Release();  // idempotent
  EXPECT_TRUE(SkinAtlas().m_hDC == 0);
  DeleteFileA((strSkin + "\\default.zip").c_str());
  RemoveDirectoryA(strSkin.c_str());
  EXPECT_EQ(CountTempFiles(m_dir.Path("temp")), 0);
}

}  // namespace
