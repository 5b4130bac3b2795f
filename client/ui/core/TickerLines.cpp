/*
 * Keeps four fixed-size text lines, moves them between memory and a file, and scrolls one of them
 * across the screen. Read or SetDefaults fills the lines through SetLine, Select points m_pCurrent
 * at one and measures it, and Scroll moves the x that the getters hand out. The current line is a
 * pointer into the array, not a copy, so a SetLine on it changes the text at once, while its width
 * stays as measured until the next Select.
 */
#include "TickerLines.h"

#include <cstdio>
#include <cstring>

#include "TextFile.h"

namespace {

// CP949 bytes.
const char* const kDefaultLines[CTickerLines::kLines] = {
    // 쿼르벨 온라인에 오신것을 환영합니다. 게임을 시작할 서버를 골라주세요. 문의사항은 홈페이지에 문의해 주십시오.
    "\xC4\xF5\xB8\xA3\xBA\xA7 \xBF\xC2\xB6\xF3\xC0\xCE\xBF\xA1 \xBF\xC0\xBD\xC5\xB0\xCD\xC0\xBB \xC8\xAF\xBF\xB5"
    "\xC7\xD5\xB4\xCF\xB4\xD9. \xB0\xD4\xC0\xD3\xC0\xBB \xBD\xC3\xC0\xDB\xC7\xD2 \xBC\xAD\xB9\xF6\xB8\xA6 \xB0\xF1"
    "\xB6\xF3\xC1\xD6\xBC\xBC\xBF\xE4. \xB9\xAE\xC0\xC7\xBB\xE7\xC7\xD7\xC0\xBA \xC8\xA8\xC6\xE4\xC0\xCC\xC1\xF6"
    "\xBF\xA1 \xB9\xAE\xC0\xC7\xC7\xD8 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0.",
    // 자유롭게 이야기하는 공간입니다. 타인을 비방하는 글이나 욕은 삼가해주세요.
    "\xC0\xDA\xC0\xAF\xB7\xD3\xB0\xD4 \xC0\xCC\xBE\xDF\xB1\xE2\xC7\xCF\xB4\xC2 \xB0\xF8\xB0\xA3\xC0\xD4\xB4\xCF"
    "\xB4\xD9. \xC5\xB8\xC0\xCE\xC0\xBB \xBA\xF1\xB9\xE6\xC7\xCF\xB4\xC2 \xB1\xDB\xC0\xCC\xB3\xAA \xBF\xE5\xC0\xBA"
    " \xBB\xEF\xB0\xA1\xC7\xD8\xC1\xD6\xBC\xBC\xBF\xE4.",
    // 현재 순위를 확인하는 공간입니다. 내 순위를 알고 싶을때에는 찾기 기능을 이용해 주세요.
    "\xC7\xF6\xC0\xE7 \xBC\xF8\xC0\xA7\xB8\xA6 \xC8\xAE\xC0\xCE\xC7\xCF\xB4\xC2 \xB0\xF8\xB0\xA3\xC0\xD4\xB4\xCF"
    "\xB4\xD9. \xB3\xBB \xBC\xF8\xC0\xA7\xB8\xA6 \xBE\xCB\xB0\xED \xBD\xCD\xC0\xBB\xB6\xA7\xBF\xA1\xB4\xC2 \xC3\xA3"
    "\xB1\xE2 \xB1\xE2\xB4\xC9\xC0\xBB \xC0\xCC\xBF\xEB\xC7\xD8 \xC1\xD6\xBC\xBC\xBF\xE4.",
    // 쿼르벨 온라인에 대한 정보가 게시되는 공간입니다.
    "\xC4\xF5\xB8\xA3\xBA\xA7 \xBF\xC2\xB6\xF3\xC0\xCE\xBF\xA1 \xB4\xEB\xC7\xD1 \xC1\xA4\xBA\xB8\xB0\xA1 \xB0\xD4"
    "\xBD\xC3\xB5\xC7\xB4\xC2 \xB0\xF8\xB0\xA3\xC0\xD4\xB4\xCF\xB4\xD9.",
};

}  // namespace

const char* const CTickerLines::kFileName = "ticker.txt";

CTickerLines::CTickerLines() : m_pCurrent(0), m_nTextWidth(0), m_nTextX(kStartX) {
  std::memset(m_aszLine, 0, sizeof(m_aszLine));
  // Points at an empty line with width 0, so GetCurrent is valid and Scroll stands still before
  // the first Select.
  m_pCurrent = m_aszLine[0];
}

const char* CTickerLines::DefaultLine(int32_t k) { return k >= 0 && k < kLines ? kDefaultLines[k] : 0; }

void CTickerLines::SetDefaults() {
  for (int32_t k = 0; k < kLines; ++k) SetLine(k, kDefaultLines[k]);
}

int CTickerLines::Read(const char* pPath) {
  CTextFile file;
  if (!pPath || !file.Open(pPath)) {
    SetDefaults();
    return 0;
  }
  // ReadLine reuses one buffer, so each line is copied before the next is read. Past the end it
  // gives null, which empties the line: an empty file still returns 1, with four empty lines.
  for (int32_t k = 0; k < kLines; ++k) SetLine(k, file.ReadLine());
  return 1;
}

int CTickerLines::Save(const char* pPath) const {
  if (!pPath) return 0;
  // Binary mode keeps the CR LF written below from being translated. Opening also empties an
  // existing file, so a later failure does not bring the old text back.
  std::FILE* f = std::fopen(pPath, "wb");
  if (!f) return 0;
  bool bOk = true;
  for (int32_t k = 0; k < kLines; ++k) {
    const size_t n = std::strlen(m_aszLine[k]);
    // After the first short write, bOk skips the remaining writes.
    bOk = bOk && std::fwrite(m_aszLine[k], 1, n, f) == n && std::fwrite("\r\n", 1, 2, f) == 2;
  }
  // fclose comes first in the test so that it runs after a failed write too; its own result counts
  // because buffered bytes may reach the disk only here.
  return std::fclose(f) == 0 && bOk ? 1 : 0;
}

void CTickerLines::SetLine(int32_t k, const char* pText) {
  if (k < 0 || k >= kLines) return;
  // Cleared before pText is read, so the text must not be line k itself.
  m_aszLine[k][0] = 0;
  if (pText) {
    std::strncpy(m_aszLine[k], pText, kLineSize - 1);
    // strncpy leaves no terminator when the text fills the space it is given.
    m_aszLine[k][kLineSize - 1] = 0;
  }
}

void CTickerLines::Select(int32_t k) {
  // Static, because m_pCurrent keeps pointing at it after the return.
  static const char kEmpty[1] = {0};
  m_pCurrent = k >= 0 && k < kLines ? m_aszLine[k] : kEmpty;
  const int32_t nLen = int32_t(std::strlen(m_pCurrent));
  // Counts bytes, so a two-byte CP949 character takes 12 pixels.
  m_nTextWidth = nLen * kCharWidth;
  m_nTextX = nLen > 0 ? kStartX : 0;
}

void CTickerLines::Scroll() {
  if (m_nTextWidth == 0) return;  // an empty line does not move
  // A 10-byte line is 60 wide: x runs from 800 down to -59, and the step to -60 becomes 800 again,
  // a round of 860 ticks.
  if (--m_nTextX <= -m_nTextWidth) m_nTextX = kStartX;
}
