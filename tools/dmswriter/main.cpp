// dmswriter <description> <output>: writes one .dms, .pal or .smp file from a text
// description, one statement a line ('#' starts a comment):
//   dms <8|15|16> <name> [sound <wave> <delay>]
//   palette <index> <r> <g> <b>                    (8-bit sets and .pal files)
//   frame <w> <h> <origin x> <origin y> [ticks n] [angle n] [a x y] [b x y] [c x y]
//         [boxa l t r b] [boxb l t r b] [bound l t r b] <rect|disc|checker> <value> [value]
//   pal                                            (the palette lines become a .pal file)
//   smp <name> then start <i> <x> <y>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "DmsWriter.h"

namespace {

int Fail(const std::string& s) {
  std::fprintf(stderr, "dmswriter: %s\n", s.c_str());
  return 1;
}

bool ReadFrame(std::istringstream& in, SDmsFrameDesc& f) {
  if (!(in >> f.s_nWidth >> f.s_nHeight >> f.s_nOriginX >> f.s_nOriginY)) return false;
  if (f.s_nWidth < 0 || f.s_nHeight < 0 || f.s_nWidth > 4096 || f.s_nHeight > 4096) return false;
  std::string w;
  while (in >> w) {
    int32_t a = 0, b = 0;
    if (w == "ticks") { in >> f.s_nTicks; }
    else if (w == "angle") { in >> a; f.s_nAngle = uint8_t(a); }
    else if (w == "a") { in >> f.s_PointA.s_nX >> f.s_PointA.s_nY; }
    else if (w == "b") { in >> f.s_PointB.s_nX >> f.s_PointB.s_nY; }
    else if (w == "c") { in >> f.s_PointC.s_nX >> f.s_PointC.s_nY; }
    else if (w == "boxa" || w == "boxb" || w == "bound") {
      SDmsBox& x = w == "boxa" ? f.s_BoxA : w == "boxb" ? f.s_BoxB : f.s_Bound;
      in >> x.s_nLeft >> x.s_nTop >> x.s_nRight >> x.s_nBottom;
    } else if (w == "rect" && in >> a) { FillRect(f, a); return true; }
    else if (w == "disc" && in >> a) { FillDisc(f, a); return true; }
    else if (w == "checker" && in >> a >> b) { FillChecker(f, a, b); return true; }
    else return false;
    if (!in) return false;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: dmswriter <description> <output>");
  std::ifstream file(argv[1]);
  if (!file) return Fail(std::string("cannot read ") + argv[1]);
  SDmsDesc d;
  d.s_vPalette.assign(kDmsPaletteBytes, 0);
  std::string strKind, strSmpName;
  std::vector<SDmsPoint> starts(16, SDmsPoint{0, 0});
  std::string line;
  for (int nLine = 1; std::getline(file, line); ++nLine) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::string w;
    if (!(in >> w)) continue;
    bool bOk = true;
    if (w == "dms") {
      strKind = w;
      bOk = bool(in >> d.s_nFormat >> d.s_strName);
      std::string s;
      if (bOk && in >> s) bOk = s == "sound" && bool(in >> d.s_strSound >> d.s_nSoundDelay);
    } else if (w == "palette") {
      int i, r, g, b;
      bOk = bool(in >> i >> r >> g >> b) && i >= 0 && i < 256;
      if (bOk) {
        d.s_vPalette[size_t(i) * 4] = uint8_t(b);
        d.s_vPalette[size_t(i) * 4 + 1] = uint8_t(g);
        d.s_vPalette[size_t(i) * 4 + 2] = uint8_t(r);
      }
    } else if (w == "frame") {
      d.s_vFrames.emplace_back();
      bOk = ReadFrame(in, d.s_vFrames.back());
    } else if (w == "pal") {
      strKind = w;
    } else if (w == "smp") {
      strKind = w;
      bOk = bool(in >> strSmpName);
    } else if (w == "start") {
      int i;
      bOk = bool(in >> i) && i >= 0 && i < 16 && bool(in >> starts[size_t(i)].s_nX >> starts[size_t(i)].s_nY);
    } else {
      bOk = false;
    }
    if (!bOk) return Fail("bad line " + std::to_string(nLine) + ": " + line);
  }
  CDmsBytes out = strKind == "dms" ? WriteDms(d) : strKind == "pal" ? WritePal(d.s_vPalette)
                : strKind == "smp" ? WriteSmp(strSmpName, starts) : CDmsBytes();
  if (out.empty()) return Fail("nothing to write (no dms/pal/smp line, or a row that cannot be encoded)");
  if (!WriteFileBytes(argv[2], out)) return Fail(std::string("cannot write ") + argv[2]);
  return 0;
}
