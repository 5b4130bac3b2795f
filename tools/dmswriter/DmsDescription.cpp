/*
 * Fills a job from a line-based description using plain stream extraction, then writes the job as
 * a set, palette or stage file. ReadDmsDescription stops at the first bad line and returns its
 * number; the kind word it stores decides which writer WriteDmsJob calls.
 */
#include "DmsDescription.h"

#include <sstream>

namespace {

// Options must stand before the picture word: filling the picture ends the reading with success. A
// line that runs out without a picture is refused.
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
    // Catches a missing or malformed value of the option just read.
    if (!in) return false;
  }
  return false;
}

}  // namespace

int ReadDmsDescription(std::istream& file, SDmsJob& job, std::string* pBadLine) {
  SDmsDesc& d = job.s_Desc;
  // Only the palette and starts are reset; frames are added to those already in the job, so pass a
  // fresh one.
  d.s_vPalette.assign(kDmsPaletteBytes, 0);
  job.s_vStarts.assign(16, SDmsPoint{0, 0});
  std::string line;
  // Counting from 1 leaves 0 free to mean success.
  for (int nLine = 1; std::getline(file, line); ++nLine) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::string w;
    if (!(in >> w)) continue;
    bool bOk = true;
    if (w == "dms") {
      job.s_strKind = w;
      bOk = bool(in >> d.s_nFormat >> d.s_strName);
      std::string s;
      // The sound part is optional: when no word follows the name, bOk stays true.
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
      // Appended before it is read, so after a failure the job's last frame may be incomplete.
      d.s_vFrames.emplace_back();
      bOk = ReadFrame(in, d.s_vFrames.back());
    } else if (w == "pal") {
      job.s_strKind = w;
    } else if (w == "smp") {
      job.s_strKind = w;
      bOk = bool(in >> job.s_strSmpName);
    } else if (w == "start") {
      int i;
      // The index is checked before the second extraction uses it.
      bOk = bool(in >> i) && i >= 0 && i < 16 &&
            bool(in >> job.s_vStarts[size_t(i)].s_nX >> job.s_vStarts[size_t(i)].s_nY);
    } else {
      bOk = false;
    }
    if (!bOk) {
      if (pBadLine) *pBadLine = line;
      return nLine;
    }
  }
  return 0;
}

CDmsBytes WriteDmsJob(const SDmsJob& job) {
  if (job.s_strKind == "dms") return WriteDms(job.s_Desc);
  if (job.s_strKind == "pal") return WritePal(job.s_Desc.s_vPalette);
  if (job.s_strKind == "smp") return WriteSmp(job.s_strSmpName, job.s_vStarts);
  // A job whose description named no kind ends here with empty bytes.
  return CDmsBytes();
}
