/*
 * Parses a line-based description into a sprite set, palette or stage header and turns it into
 * file bytes. Read splits each line into a CWords, and ReadLine hands it to the reader of its
 * statement, which takes typed words in order. Errors from both classes meet in Fail, whose false
 * result travels back up and stops the loop. The dms, pal or smp line must come before the other
 * statements, since they check the kind and the pixel format it set. Build gives bytes only after
 * a Read that succeeded to the end.
 */
#include "DmsDescReader.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

// The int64_t bounds let Number check a value before Int32 narrows it, so that cast loses nothing.
const int64_t kInt32Min = -2147483647LL - 1;
const int64_t kInt32Max = 2147483647LL;

std::string Range(int64_t nMin, int64_t nMax) { return std::to_string(nMin) + ".." + std::to_string(nMax); }

}  // namespace

// The words of one line, taken in order; every taker reports what is wrong through the
// reader's Fail.
class CDmsDescReader::CWords {
 public:
  CWords(CDmsDescReader& reader, const std::string& strLine) : m_Reader(reader) {
    // Without a '#', find gives npos and substr keeps the whole line. Extraction skips all white
    // space, so a carriage return at the line's end does not become part of a word.
    std::istringstream in(strLine.substr(0, strLine.find('#')));
    std::string w;
    while (in >> w) m_vWords.push_back(w);
    m_nAt = 0;
  }

  bool AtEnd() const { return m_nAt >= m_vWords.size(); }
  // Only valid while AtEnd is false; there is no check here.
  const std::string& Peek() const { return m_vWords[m_nAt]; }

  // The next word; false when the line ends (a missing value for pWhat).
  bool Word(const char* pWhat, std::string& out) {
    // Fail returns false, so recording the error and leaving are one statement here and in the
    // other takers.
    if (AtEnd()) return m_Reader.Fail(std::string("missing ") + pWhat);
    out = m_vWords[m_nAt++];
    return true;
  }

  // The next word as a whole decimal number within nMin .. nMax.
  bool Number(const char* pWhat, int64_t nMin, int64_t nMax, int64_t& out) {
    std::string w;
    if (!Word(pWhat, w)) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* pEnd = 0;
    const long long v = std::strtoll(w.c_str(), &pEnd, 10);
    // The whole word must be used up: '12x' stops at the x and is refused, as is a word with no
    // digits.
    if (pEnd == w.c_str() || *pEnd != 0) return m_Reader.Fail(std::string(pWhat) + ": '" + w + "' is not a number");
    // On overflow strtoll returns its nearest limit, which ERANGE tells apart from a real value. A
    // sound delay of 70000 converts well but fails the range 0..65535.
    if (errno == ERANGE || v < nMin || v > nMax)
      return m_Reader.Fail(std::string(pWhat) + ": " + w + " is out of range " + Range(nMin, nMax));
    out = v;
    return true;
  }

  bool Int32(const char* pWhat, int32_t& out) {
    int64_t v = 0;
    if (!Number(pWhat, kInt32Min, kInt32Max, v)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }

  // The && stops at the first bad coordinate, so p may be half filled when this returns false.
  bool Point(const char* pWhat, SDmsPoint& p) { return Int32(pWhat, p.s_nX) && Int32(pWhat, p.s_nY); }
  bool Box(const char* pWhat, SDmsBox& b) {
    return Int32(pWhat, b.s_nLeft) && Int32(pWhat, b.s_nTop) && Int32(pWhat, b.s_nRight) && Int32(pWhat, b.s_nBottom);
  }

  // A name that must fit a field of nField bytes with its terminator.
  bool Name(const char* pWhat, size_t nField, std::string& out) {
    if (!Word(pWhat, out)) return false;
    if (out.size() >= nField)
      return m_Reader.Fail(std::string(pWhat) + " '" + out + "' is longer than " + std::to_string(nField - 1) + " bytes");
    // A NUL would cut the stored name short and the writer refuses it; control bytes are
    // no part of a file name either.
    for (unsigned char c : out)
      if (c < 0x20 || c == 0x7F) return m_Reader.Fail(std::string(pWhat) + " holds a control byte");
    return true;
  }

  // Fails on a word left over after the statement.
  bool End() {
    // Statements with a fixed number of values finish with this, so that extra words are an error
    // and not silently ignored.
    if (AtEnd()) return true;
    return m_Reader.Fail("unexpected word '" + Peek() + "'");
  }

 private:
  // Refers to the reader that made it; Read creates one CWords for each line and drops it before
  // the next.
  CDmsDescReader& m_Reader;
  std::vector<std::string> m_vWords;
  size_t m_nAt;
};

CDmsDescReader::CDmsDescReader() : m_eKind(eKindNone), m_bRead(false), m_nLine(0), m_nErrorLine(0) { Clear(); }

void CDmsDescReader::Clear() {
  ClearDesc();
  m_nLine = 0;
  m_nErrorLine = 0;
  m_strError.clear();
}

// Leaves the line counter and the error alone, so that a failed Read can drop the description and
// still report what went wrong. The palette and the 16 starts get their full size here, which lets
// the statement readers index them directly.
void CDmsDescReader::ClearDesc() {
  m_eKind = eKindNone;
  m_bRead = false;
  m_Desc = SDmsDesc();
  m_Desc.s_vPalette.assign(kDmsPaletteBytes, 0);
  m_strSmpName.clear();
  m_vStarts.assign(16, SDmsPoint{0, 0});
}

bool CDmsDescReader::Fail(const std::string& strText) {
  // The first error is the one reported.
  if (m_strError.empty()) {
    // Takes the line Read is working on, so the takers need not know their position.
    m_nErrorLine = m_nLine;
    m_strError = strText;
  }
  return false;
}

bool CDmsDescReader::Read(const std::string& strText) {
  Clear();
  std::istringstream in(strText);
  std::string strLine;
  bool bOk = true;
  while (bOk && std::getline(in, strLine)) {
    // Blank and comment lines are counted too, which keeps the reported number equal to the line
    // in the text.
    ++m_nLine;
    CWords w(*this, strLine);
    if (!w.AtEnd()) bOk = ReadLine(w);
  }
  if (bOk && m_eKind == eKindNone) {
    m_nLine = 0;
    bOk = Fail("no dms, pal or smp line");
  }
  // A description that failed anywhere makes nothing.
  if (!bOk) {
    ClearDesc();
    return false;
  }
  // Set last, since Build relies on it to mean that every line was accepted.
  m_bRead = true;
  return true;
}

bool CDmsDescReader::ReadLine(CWords& w) {
  std::string strWord;
  // Cannot fail, as Read passes on only lines with at least one word.
  w.Word("statement", strWord);
  // ReadKind comes first in the && chain, so a second kind line is refused before its values can
  // overwrite the first one's.
  if (strWord == "dms") return ReadKind(eKindDms) && ReadDms(w);
  if (strWord == "pal") return ReadKind(eKindPal) && w.End();
  if (strWord == "smp")
    return ReadKind(eKindSmp) && w.Name("stage name", sizeof(SSmpHeader::s_szName), m_strSmpName) && w.End();
  if (m_eKind == eKindNone) return Fail("'" + strWord + "' before the dms, pal or smp line");
  if (strWord == "palette") return ReadPalette(w);
  if (strWord == "frame") return ReadFrame(w);
  if (strWord == "start") return ReadStart(w);
  return Fail("unknown statement '" + strWord + "'");
}

bool CDmsDescReader::ReadKind(EKind eKind) {
  if (m_eKind != eKindNone) return Fail("a second dms, pal or smp line");
  m_eKind = eKind;
  return true;
}

bool CDmsDescReader::ReadDms(CWords& w) {
  int64_t nFormat = 0;
  if (!w.Number("pixel format", 0, 65535, nFormat)) return false;
  // The range above only makes the number fit 16 bits; this picks out the formats that exist.
  if (!IsDmsFormat(static_cast<uint32_t>(nFormat)))
    return Fail("pixel format " + std::to_string(nFormat) + " is not one of 8, 15, 16");
  m_Desc.s_nFormat = static_cast<uint16_t>(nFormat);
  if (!w.Name("set name", sizeof(SDmsHeader::s_szName), m_Desc.s_strName)) return false;
  if (w.AtEnd()) return true;
  // Any other word here is left over, so End is sure to fail and names it in the message.
  if (w.Peek() != "sound") return w.End();
  std::string strSound;
  w.Word("sound", strSound);
  int64_t nDelay = 0;
  if (!w.Name("sound file", sizeof(SDmsHeader::s_szSound), m_Desc.s_strSound)) return false;
  if (!w.Number("sound delay", 0, 65535, nDelay)) return false;
  m_Desc.s_nSoundDelay = static_cast<uint16_t>(nDelay);
  return w.End();
}

bool CDmsDescReader::ReadPalette(CWords& w) {
  // The format is already known for a dms set, because ReadLine refuses palette lines before the
  // kind line.
  if (m_eKind == eKindSmp || (m_eKind == eKindDms && m_Desc.s_nFormat != eDmsPal8))
    return Fail("'palette' belongs to 8-bit sets and .pal files");
  int64_t i = 0, r = 0, g = 0, b = 0;
  if (!w.Number("palette index", 0, 255, i) || !w.Number("red", 0, 255, r) || !w.Number("green", 0, 255, g) ||
      !w.Number("blue", 0, 255, b))
    return false;
  // Entries are four bytes in the order blue, green, red, with the fourth left at 0. 'palette 2 10
  // 20 30' writes 30, 20, 10 at bytes 8, 9 and 10.
  uint8_t* e = &m_Desc.s_vPalette[static_cast<size_t>(i) * 4];
  e[0] = static_cast<uint8_t>(b);
  e[1] = static_cast<uint8_t>(g);
  e[2] = static_cast<uint8_t>(r);
  return w.End();
}

// Builds the frame in a local and appends it only after all options are read and its rows have
// passed a trial encoding. The size comes first because the picture words fill the pixels at once.
bool CDmsDescReader::ReadFrame(CWords& w) {
  if (m_eKind != eKindDms) return Fail("'frame' belongs to dms files");
  SDmsFrameDesc f;
  int64_t nWidth = 0, nHeight = 0;
  if (!w.Number("width", 0, kDmsMaxSide, nWidth) || !w.Number("height", 0, kDmsMaxSide, nHeight)) return false;
  f.s_nWidth = static_cast<int32_t>(nWidth);
  f.s_nHeight = static_cast<int32_t>(nHeight);
  if (!IsFrameShapeGood(f)) return Fail("a frame of width 0 cannot have rows");
  if (!w.Int32("origin x", f.s_nOriginX) || !w.Int32("origin y", f.s_nOriginY)) return false;
  // An 8-bit pixel is a palette index, so its limit is lower than that of the 16-bit formats.
  const int64_t nMaxPixel = m_Desc.s_nFormat == eDmsPal8 ? 255 : 65535;
  std::vector<std::string> vSeen;
  bool bPicture = false;
  while (!w.AtEnd()) {
    std::string strWord;
    w.Word("option", strWord);
    const bool bPictureWord = strWord == "rect" || strWord == "disc" || strWord == "checker";
    // Tested before the search for repeats, so 'rect 1 disc 2' is refused although the two words
    // differ.
    if (bPictureWord && bPicture) return Fail("a second picture '" + strWord + "'");
    for (const std::string& s : vSeen)
      if (s == strWord) return Fail("'" + strWord + "' given twice");
    // Remembers the word before its values are read, so each option can appear once in a frame
    // line.
    vSeen.push_back(strWord);
    int64_t a = 0, b = 0;
    if (bPictureWord) {
      bPicture = true;
      if (!w.Number("pixel value", -1, nMaxPixel, a)) return false;
      if (strWord == "checker" && !w.Number("second pixel value", -1, nMaxPixel, b)) return false;
      if (strWord == "rect") FillRect(f, static_cast<int32_t>(a));
      else if (strWord == "disc") FillDisc(f, static_cast<int32_t>(a));
      else FillChecker(f, static_cast<int32_t>(a), static_cast<int32_t>(b));
    } else if (strWord == "ticks") {
      if (!w.Number("ticks", 0, 0xFFFFFFFFLL, a)) return false;
      f.s_nTicks = static_cast<uint32_t>(a);
    } else if (strWord == "angle") {
      if (!w.Number("angle", 0, 255, a)) return false;
      f.s_nAngle = static_cast<uint8_t>(a);
    } else if (strWord == "a" || strWord == "b" || strWord == "c") {
      SDmsPoint& p = strWord == "a" ? f.s_PointA : strWord == "b" ? f.s_PointB : f.s_PointC;
      // Puts the letter into the message, for example 'missing point a'.
      if (!w.Point(("point " + strWord).c_str(), p)) return false;
    } else if (strWord == "boxa" || strWord == "boxb" || strWord == "bound") {
      SDmsBox& x = strWord == "boxa" ? f.s_BoxA : strWord == "boxb" ? f.s_BoxB : f.s_Bound;
      if (!w.Box(strWord.c_str(), x)) return false;
    } else {
      return Fail("unknown frame option '" + strWord + "'");
    }
  }
  if (!bPicture) return Fail("the frame has no picture (rect, disc or checker)");
  // A row of many short runs can need more runs than an 8-bit count holds.
  std::vector<uint8_t> v8;
  std::vector<uint16_t> v16;
  // The encoded rows are thrown away. The trial makes the failure show up here, with the frame's
  // line number, where Build could only return bytes.
  const bool bEncoded = m_Desc.s_nFormat == eDmsPal8 ? EncodeRows8(f, v8) : EncodeRows16(f, v16);
  if (!bEncoded) return Fail("the frame's rows cannot be encoded (too many runs in a row)");
  m_Desc.s_vFrames.push_back(f);
  return true;
}

bool CDmsDescReader::ReadStart(CWords& w) {
  if (m_eKind != eKindSmp) return Fail("'start' belongs to smp files");
  int64_t i = 0;
  SDmsPoint p = {0, 0};
  // The index range matches the 16 entries made by ClearDesc. Indices not named keep 0, 0, and a
  // repeated index replaces the earlier position.
  if (!w.Number("start index", 0, 15, i) || !w.Point("start position", p)) return false;
  m_vStarts[static_cast<size_t>(i)] = p;
  return w.End();
}

CDmsBytes CDmsDescReader::Build() const {
  // Covers both a reader that has not read yet and one whose last Read failed.
  if (!m_bRead) return CDmsBytes();
  switch (m_eKind) {
    case eKindDms: return WriteDms(m_Desc);
    case eKindPal: return WritePal(m_Desc.s_vPalette);
    case eKindSmp: return WriteSmp(m_strSmpName, m_vStarts);
    case eKindNone: break;
  }
  return CDmsBytes();
}
