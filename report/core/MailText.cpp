/*
 * Reshapes mail text for transport. SplitAtCr cuts the text into lines for the quoted-printable
 * encoder and for WrapLines, which limit the length in their own ways; the remaining functions go
 * through the text byte by byte. WrapLines, NormaliseLineEnds and DotStuff clear the output before
 * they read the input, so the two must be different strings.
 */
#include "MailText.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct SLine {
  std::string s_strText;
  bool s_bBreak;  // a CR (with or without its LF) followed the line
};

// A break at the very end adds no empty line: "a\r\nb\r" gives a and b, both with s_bBreak set.
// Empty input gives no lines.
std::vector<SLine> SplitAtCr(const std::string& in) {
  std::vector<SLine> v;
  size_t nStart = 0;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\r') {
      v.push_back(SLine{in.substr(nStart, i - nStart), true});
      if (i + 1 < in.size() && in[i + 1] == '\n') {
        ++i;
      }
      nStart = i + 1;
    }
  }
  if (nStart < in.size()) {
    v.push_back(SLine{in.substr(nStart), false});
  }
  return v;
}

bool IsQpLiteral(unsigned char c) { return c == 9 || c == 10 || c == 13 || (c >= 32 && c <= 126 && c != '='); }

const char kBreaks[] = " -;.,?!";

// strchr also finds the terminating zero, so a zero byte has to be ruled out first.
bool IsBreak(char c) { return c != 0 && std::strchr(kBreaks, c) != 0; }

}  // namespace

void CQuotedPrintable::Encode(std::string& out, const std::string& in) {
  std::string escaped;
  escaped.reserve(in.size() + in.size() / 4);
  for (unsigned char c : in) {
    if (IsQpLiteral(c)) {
      escaped += static_cast<char>(c);
    } else {
      char a[4];
      std::snprintf(a, sizeof(a), "=%2.2X", c);
      escaped += a;
    }
  }
  out.clear();
  for (const SLine& line : SplitAtCr(escaped)) {
    std::string s = line.s_strText;
    for (;;) {
      // A soft break adds '=' to the 75 characters kept, which makes 76.
      if (s.size() > 76) {
        // Never split an escape: cut before an '=' at index 73 or 74.
        size_t nCut = 75;
        if (s[74] == '=') {
          nCut = 74;
        } else if (s[73] == '=') {
          nCut = 73;
        }
        out.append(s, 0, nCut);
        out += "=\r\n";
        s.erase(0, nCut);
      } else if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        // White space at a line's end can be lost in transport, so it is escaped. The line grows
        // by two and is measured again: 76 characters ending in a space become 78 and are split.
        const char* pEsc = s.back() == ' ' ? "=20" : "=09";
        s.pop_back();
        s += pEsc;
      } else {
        out += s;
        if (line.s_bBreak) {
          out += "\r\n";
        }
        break;
      }
    }
  }
}

void WrapLines(std::string& out, const std::string& in, int nWidth) {
  out.clear();
  out.reserve(in.size() + (in.size() / 60) * 2);
  // At least 1, or the cutting loop would not advance.
  size_t w = nWidth > 0 ? static_cast<size_t>(nWidth) : 1;
  for (const SLine& line : SplitAtCr(in)) {
    const std::string& s = line.s_strText;
    if (s.size() > w) {
      bool bAnyBreak = s.find_first_of(kBreaks) != std::string::npos;
      size_t nPos = 0;
      while (s.size() - nPos > w) {
        size_t nCut = w;
        // At width 10, "hello world foo" is cut into "hello " and "world foo". With no break
        // character in reach the cut falls at w.
        if (bAnyBreak) {
          // After the last break character among the next w characters.
          for (size_t k = w; k > 0; --k) {
            if (IsBreak(s[nPos + k - 1])) {
              nCut = k;
              break;
            }
          }
        }
        out.append(s, nPos, nCut);
        out += "\r\n";
        nPos += nCut;
      }
      out.append(s, nPos, std::string::npos);
    } else {
      out += s;
    }
    if (line.s_bBreak) {
      out += "\r\n";
    }
  }
}

void StripToSevenBit(std::string& out, const std::string& in) {
  out = in;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 127) {
      c = '?';
    }
  }
}

void NormaliseLineEnds(std::string& out, const std::string& in) {
  out.clear();
  out.reserve(in.size() + in.size() / 32 + 2);
  for (size_t i = 0; i < in.size(); ++i) {
    // A CR LF pair is taken as one end, so text already in that form passes unchanged.
    if (in[i] == '\r') {
      out += "\r\n";
      if (i + 1 < in.size() && in[i + 1] == '\n') {
        ++i;
      }
    } else if (in[i] == '\n') {
      out += "\r\n";
    } else {
      out += in[i];
    }
  }
}

void DotStuff(std::string& out, const std::string& in) {
  out.clear();
  out.reserve(in.size() + in.size() / 64 + 1);
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '.' && (i == 0 || in[i - 1] == '\n' || in[i - 1] == '\r')) {
      out += '.';
    }
    out += in[i];
  }
}
