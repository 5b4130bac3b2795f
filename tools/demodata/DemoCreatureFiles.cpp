#include "DemoCreatureFiles.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

#include "CreatureWriter.h"
#include "LineSpriteTables.h"
#include "PixelFont.h"

using namespace LineSprites;

namespace {

// A body frame: small, its origin at the feet (bottom centre).
enum { kWidth = 28, kHeight = 40, kOriginX = 14, kOriginY = 39 };
// Palette indices of the bodies: 1 the line's colour, 2 the number, 3 the outline.
enum { eBody = 1, eText = 2, eEdge = 3 };

std::string Lower(std::string s) {
  for (char& c : s) {
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c == '\\') c = '/';
  }
  return s;
}

std::string PathOf(const char* pFolder, const char* pName) { return "kor/" + Lower(std::string(pFolder) + pName); }

// The lines' colours (r, g, b), one each.
const uint8_t kColour[kLines][3] = {{200, 60, 40},  {60, 140, 220}, {120, 200, 255}, {230, 200, 40},
                                    {80, 180, 80},  {240, 150, 220}, {160, 110, 60}, {250, 130, 30}};

std::vector<uint8_t> LinePalette(int32_t nLine) {
  std::vector<uint8_t> v(1024, 0);
  auto put = [&v](int i, int r, int g, int b) {
    v[4 * i] = uint8_t(b);
    v[4 * i + 1] = uint8_t(g);
    v[4 * i + 2] = uint8_t(r);
  };
  put(eBody, kColour[nLine][0], kColour[nLine][1], kColour[nLine][2]);
  put(eText, 255, 255, 255);
  put(eEdge, 20, 20, 30);
  return v;
}

// A status palette: the line's own with the body tinted towards (r, g, b).
std::vector<uint8_t> TintPalette(int32_t nLine, int r, int g, int b) {
  std::vector<uint8_t> v = LinePalette(nLine);
  v[4 * eBody] = uint8_t((v[4 * eBody] + b) / 2);
  v[4 * eBody + 1] = uint8_t((v[4 * eBody + 1] + g) / 2);
  v[4 * eBody + 2] = uint8_t((v[4 * eBody + 2] + r) / 2);
  for (int i = 4; i < 256; ++i) v[4 * i] = uint8_t(b), v[4 * i + 1] = uint8_t(g), v[4 * i + 2] = uint8_t(r);
  return v;
}

// The line's shape inside the body box (x, y relative to its top-left, w x h).
bool Inside(int32_t nLine, int32_t x, int32_t y, int32_t w, int32_t h) {
  const int32_t cx = 2 * x - (w - 1), cy = 2 * y - (h - 1);  // doubled, from the centre
  const int32_t ax = std::abs(cx), ay = std::abs(cy);
  switch (nLine) {
    case 0: return true;                                                         // block
    case 1: return cx * cx * h * h + cy * cy * w * w <= w * w * h * h;           // disc
    case 2: return ax * h + ay * w <= w * h;                                     // diamond
    case 3: return ax * h <= w * (y + 1);                                        // triangle up
    case 4: {                                                                    // ring
      const int32_t d = cx * cx * h * h + cy * cy * w * w;
      return d <= w * w * h * h && d * 4 >= w * w * h * h;
    }
    case 5: return ax * h <= w * (h - y);                                        // triangle down
    case 6: return ax * 3 <= w || ay * 3 <= h;                                   // cross
    default: return (y / 4) % 2 == 0 || ax * 2 <= w;                             // stripes
  }
}

// What the body slots show: the action that starts each (the first of its actions).
int32_t SlotAction(int32_t nSlot) {
  static const int16_t kActions[53] = {0,   2,   3,   4,   5,   6,   7,   8,   9,   11,  12,  14,  15,  16,
                                       17,  18,  24,  25,  27,  28,  29,  200, 201, 202, 203, 204, 205, 30,
                                       31,  32,  33,  206, 34,  600, 601, 698, 211, 212, -1,  99,  400, 401,
                                       402, 403, 300, 301, 303, 304, 305, 306, 307, 308, 309};
  return nSlot >= 0 && nSlot < 53 ? kActions[nSlot] : -1;
}

bool HasStrike(const std::string& strName) {
  for (const char* p : {"_DAttack_02.dms", "_DAttack_03.dms", "_dattack_02.dms", "_dattack_03.dms",
                        "Ozz_Extra_A_03.dms", "Ozz_Extra_B_03.dms"}) {
    const std::string s(p);
    if (strName.size() >= s.size() && strName.compare(strName.size() - s.size(), s.size(), s) == 0) return true;
  }
  return false;
}

// A body or attack sprite of line nLine: its frames bob by one pixel; every frame has its
// bound (bottom at the feet), box A, points A, B and C and the aim radius, frame n's A one
// pixel lower than frame n - 1's; only the strikes have a box B (on every frame but the first).
SDmsDesc Body(int32_t nLine, int32_t nSlot, const std::string& strName) {
  SDmsDesc d;
  d.s_nFormat = eDmsPal8;
  d.s_strName = Lower(strName);
  d.s_vPalette = LinePalette(nLine);
  const bool bStrike = HasStrike(strName);
  const bool bJump = strName.size() > 10 && strName.compare(strName.size() - 10, 10, "_Jp_01.dms") == 0;
  const int32_t nFrames = bStrike || bJump ? 3 : 2;
  const int32_t nAction = SlotAction(nSlot);
  const std::string strText = nAction >= 0 ? std::to_string(nAction) : "X" + std::to_string(nSlot - kBaseSlots + 1);
  for (int32_t n = 0; n < nFrames; ++n) {
    SDmsFrameDesc f;
    f.s_nWidth = kWidth;
    f.s_nHeight = kHeight;
    f.s_nOriginX = kOriginX;
    f.s_nOriginY = kOriginY;
    std::vector<uint16_t> v(kWidth * kHeight, 0);
    const int32_t nTop = 6 + n, w = kWidth - 4, h = kHeight - nTop - 1;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (Inside(nLine, x, y, w, h)) v[(nTop + y) * kWidth + 2 + x] = eBody;
    for (int32_t x = 4; x < kWidth - 4; ++x) v[(kHeight - 1) * kWidth + x] = eEdge;
    DrawPixelText(v.data(), kWidth, kHeight, (kWidth - PixelTextWidth(strText.c_str(), 1)) / 2, 18, strText.c_str(),
                  eText, 1);
    f.s_vPixels.assign(v.begin(), v.end());
    for (int32_t& p : f.s_vPixels)
      if (p == 0) p = -1;
    // Boxes and points in frame pixels (the loader makes them relative to the origin);
    // the bound and box A end at the feet's row, as the test creature's do.
    f.s_Bound = SDmsBox{2, nTop, kWidth - 2, kHeight};
    f.s_BoxA = SDmsBox{4, nTop + 2, kWidth - 4, kHeight};
    f.s_BoxB = bStrike && n > 0 ? SDmsBox{-6, nTop + 8, 8, nTop + 20} : SDmsBox{kOriginX, kOriginY, kOriginX, kOriginY};
    f.s_PointA = SDmsPoint{kOriginX, 16 + n};
    f.s_PointB = SDmsPoint{2, nTop + 12};
    f.s_PointC = SDmsPoint{kOriginX, 24};
    f.s_nAngle = uint8_t(24 + nLine + n);
    f.s_nTicks = bJump ? 2 : 3;
    d.s_vFrames.push_back(f);
  }
  return d;
}

// The shared sprites and the arrow: the test creature's, under the sets' names.
SDmsDesc Shared(int32_t nSlot, const std::string& strName) {
  // Made once: every line's animation slots and the common ones ask for it.
  static const std::vector<SCreatureFile> kCreature = MakeTestCreature();
  for (const SCreatureFile& f : kCreature)
    if (f.s_nSlot == nSlot) {
      SDmsDesc d = f.s_Desc;
      d.s_strName = Lower(strName);
      return d;
    }
  return SDmsDesc();
}

// A flight sprite pointing along the slot's direction, or a gate.
SDmsDesc Flight(const std::string& strName, int32_t nSlot, uint8_t nColour) {
  static const double kAngle[9] = {0, 22.5, -22.5, 45, -45, 67.5, -67.5, 90, -90};
  SDmsDesc d;
  d.s_nFormat = eDmsPal8;
  d.s_strName = Lower(strName);
  d.s_vPalette = LinePalette(0);
  d.s_vPalette[4 * nColour] = uint8_t(255 - 20 * nSlot);
  d.s_vPalette[4 * nColour + 1] = uint8_t(40 + 20 * nSlot);
  for (int32_t n = 0; n < 2; ++n) {
    SDmsFrameDesc f;
    f.s_nWidth = f.s_nHeight = 15;
    f.s_nOriginX = f.s_nOriginY = 7;
    f.s_nTicks = 2;
    f.s_Bound = SDmsBox{0, 0, 15, 15};
    f.s_vPixels.assign(15 * 15, -1);
    const double a = kAngle[nSlot % 9] * 3.14159265358979 / 180;
    for (int32_t r = -7; r <= 7; ++r)
      for (int32_t t = -1 - n; t <= 1 + n; ++t) {
        const int32_t x = 7 + int32_t(std::lround(-std::cos(a) * r - std::sin(a) * t * (7 - r) / 14.0));
        const int32_t y = 7 + int32_t(std::lround(-std::sin(a) * r + std::cos(a) * t * (7 - r) / 14.0));
        if (x >= 0 && y >= 0 && x < 15 && y < 15) f.s_vPixels[y * 15 + x] = nColour;
      }
    d.s_vFrames.push_back(f);
  }
  return d;
}

// An 8-bit crater mask: a disc of nRadius about its origin.
SDmsDesc Crack(const std::string& strName, int32_t nRadius) {
  SDmsDesc d;
  d.s_nFormat = eDmsPal8;
  d.s_strName = Lower(strName);
  d.s_vPalette.assign(1024, 0);
  SDmsFrameDesc f;
  f.s_nWidth = f.s_nHeight = 2 * nRadius + 1;
  f.s_nOriginX = f.s_nOriginY = nRadius;
  FillDisc(f, 50);
  d.s_vFrames.push_back(f);
  return d;
}

void AddLine(int32_t nLine, std::set<std::string>& seen, std::vector<SDemoSprite>& v) {
  const SLine& line = *Line(nLine);
  for (const SList* pList : {&line.s_Body, &line.s_Attack, &line.s_Extra})
    for (int32_t i = 0; i < pList->s_nCount; ++i) {
      const SEntry& e = pList->s_pEntries[i];
      char szName[kNameSize];
      MakeLineName(szName, sizeof(szName), line, e.s_pName);
      const std::string strPath = PathOf(line.s_pFolder, szName);
      if (!seen.insert(strPath).second) continue;
      v.push_back(SDemoSprite{strPath, e.s_nKind == eKindAni ? Shared(e.s_nSlot, szName) : Body(nLine, e.s_nSlot, szName)});
    }
}

void AddFixed(const ShotSprites::SFixed& list, uint8_t nColour, std::vector<SDemoSprite>& v) {
  for (int32_t k = 0; k < list.s_nNames; ++k)
    v.push_back(SDemoSprite{PathOf(list.s_pFolder, list.s_ppNames[k]), Flight(list.s_ppNames[k], k, nColour)});
  if (list.s_pCrack) v.push_back(SDemoSprite{PathOf(list.s_pFolder, list.s_pCrack), Crack(list.s_pCrack, 6)});
}

void AddCracks(const ShotSprites::SCracks& c, std::vector<SDemoSprite>& v) {
  v.push_back(SDemoSprite{PathOf(c.s_pSmallFolder, c.s_pSmall), Crack(c.s_pSmall, 5)});
  v.push_back(SDemoSprite{PathOf(c.s_pLargeFolder, c.s_pLarge), Crack(c.s_pLarge, 12)});
}

}  // namespace

std::vector<SDemoSprite> DemoCreatureSprites() {
  std::vector<SDemoSprite> v;
  std::set<std::string> seen;
  for (int32_t n = 0; n < kLines; ++n) AddLine(n, seen, v);
  for (int32_t i = 0; i < kCommonCount; ++i) {
    const SCommon& c = Common()[i];
    v.push_back(SDemoSprite{PathOf(c.s_pFolder, c.s_pName), Shared(c.s_nSlot, c.s_pName)});
  }
  AddFixed(ShotSprites::kZimbrola, 4, v);
  AddFixed(ShotSprites::kVaskorin, 5, v);
  AddCracks(ShotSprites::kVaskorinCracks, v);
  AddCracks(ShotSprites::kVaskorinBlackCracks, v);
  AddFixed(ShotSprites::kHolyGate, 6, v);
  return v;
}

namespace {

struct SPaletteFile {
  std::string s_strPath;
  std::vector<uint8_t> s_vEntries;
};

std::vector<SPaletteFile> Palettes() {
  std::vector<SPaletteFile> v;
  // Burning red, the two curse purples, the two power golds: a tint of their own each.
  static const int kTint[5][3] = {{255, 40, 0}, {150, 0, 200}, {90, 0, 130}, {255, 220, 0}, {255, 160, 0}};
  for (int32_t n = 0; n < kLines; ++n) {
    const SLine& line = *Line(n);
    for (int k = 0; k < 5; ++k) {
      if (line.s_apPalette[k] == nullptr) continue;
      char szName[kNameSize];
      MakeLineName(szName, sizeof(szName), line, line.s_apPalette[k]);
      v.push_back(SPaletteFile{PathOf((std::string(line.s_pFolder) + kPaletteFolder).c_str(), szName),
                               TintPalette(n, kTint[k][0], kTint[k][1], kTint[k][2])});
    }
  }
  int nShade = 0;
  for (const char* p : {ShotSprites::kBlack2B, ShotSprites::kBlack4B, ShotSprites::kBlack5B, ShotSprites::kBlack6B})
    v.push_back(SPaletteFile{PathOf(p, ShotSprites::kBlackPalette), TintPalette(0, 20 * nShade, 10, 40 + 10 * nShade++)});
  return v;
}

}  // namespace

std::vector<std::string> DemoCreaturePalettePaths() {
  std::vector<std::string> v;
  for (const SPaletteFile& p : Palettes()) v.push_back(p.s_strPath);
  return v;
}

std::vector<SDemoFile> DemoCreatureFiles() {
  std::vector<SDemoFile> v;
  for (const SDemoSprite& s : DemoCreatureSprites()) v.push_back(SDemoFile{s.s_strPath, WriteDms(s.s_Desc)});
  for (const SPaletteFile& p : Palettes()) v.push_back(SDemoFile{p.s_strPath, WritePal(p.s_vEntries)});
  return v;
}
