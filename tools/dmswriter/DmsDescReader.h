// CDmsDescReader: reads the text description of one sprite set, palette or stage header
// and builds the file's bytes with the writers of DmsWriter.h. Every word of every line is
// read; the first unknown word, missing value or value out of range stops the reading
// with its line number and a message. Holds only the description; platform-free.
// Read (each Read starts afresh), then Build.
//
// Statements, one a line ('#' starts a comment; words are separated by blanks):
//   dms <8|15|16> <name> [sound <wave> <delay>]
//   palette <index> <r> <g> <b>                    (8-bit sets and .pal files)
//   frame <w> <h> <origin x> <origin y> then, in any order, one picture
//         (rect <v> | disc <v> | checker <v> <v2>) and the options
//         ticks <n>, angle <n>, a|b|c <x> <y>, boxa|boxb|bound <l> <t> <r> <b>
//   pal                                            (the palette lines become a .pal file)
//   smp <name>, then start <i> <x> <y>
#ifndef Q7_TOOLS_DMSDESCREADER_H
#define Q7_TOOLS_DMSDESCREADER_H

#include <cstdint>
#include <string>
#include <vector>

#include "DmsWriter.h"

class CDmsDescReader {
 public:
  enum EKind { eKindNone = 0, eKindDms, eKindPal, eKindSmp };

  CDmsDescReader();

  // Reads a whole description; false at the first bad line (GetErrorLine, GetError).
  bool Read(const std::string& strText);
  // Forgets the description and the error.
  void Clear();

  // The file's bytes; empty before a successful Read.
  CDmsBytes Build() const;

  EKind GetKind() const { return m_eKind; }
  const SDmsDesc& GetDesc() const { return m_Desc; }
  const std::string& GetSmpName() const { return m_strSmpName; }
  const std::vector<SDmsPoint>& GetStarts() const { return m_vStarts; }
  // Line (from 1) and text of the error; 0 and empty when there is none.
  int GetErrorLine() const { return m_nErrorLine; }
  const std::string& GetError() const { return m_strError; }

 private:
  class CWords;

  bool ReadLine(CWords& w);
  bool ReadKind(EKind eKind);
  bool ReadDms(CWords& w);
  bool ReadPalette(CWords& w);
  bool ReadFrame(CWords& w);
  bool ReadStart(CWords& w);
  bool Fail(const std::string& strText);
  void ClearDesc();

  EKind m_eKind;
  bool m_bRead;
  SDmsDesc m_Desc;
  std::string m_strSmpName;
  std::vector<SDmsPoint> m_vStarts;
  int m_nLine;
  int m_nErrorLine;
  std::string m_strError;
};

#endif
