// The patch library's rules without the platform: the configuration text (trimmed lines,
// comments dropped, "key = value" pairs with case-blind keys), server and file versions
// packed into one number, the HTTP status to error code table with its source lines, the
// error location text, and the check of file names from the configuration. No state.
#ifndef Q7_PU_CORE_PATCHCONFIG_H
#define Q7_PU_CORE_PATCHCONFIG_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

const uint32_t PATCH_E_NOT_FOUND = 0xE0010003u;
const uint32_t PATCH_E_BAD_PATH = 0xE0010004u;
const uint32_t PATCH_E_HTTP_400 = 0xE0020001u;
const uint32_t PATCH_E_HTTP_404 = 0xE0020002u;
const uint32_t PATCH_E_HTTP_405 = 0xE0020003u;
const uint32_t PATCH_E_HTTP_500 = 0xE0020004u;
const uint32_t PATCH_E_HTTP_503 = 0xE0020005u;
const uint32_t PATCH_E_HTTP_4XX = 0xE0020006u;
const uint32_t PATCH_E_HTTP_5XX = 0xE0020007u;

// The set every line, key and value is trimmed of.
extern const char kPatchTrimSet[];
std::string TrimSet(const std::string& s, const char* pSet = kPatchTrimSet);

// Response bytes to lines: carriage returns dropped, a line feed ends a line (an empty one
// too); Finish keeps a last line that has no line feed.
class CLineSplitter {
 public:
  explicit CLineSplitter(std::vector<std::string>* pLines) : m_pLines(pLines), m_strLine() {}
  void Feed(const char* p, size_t n);
  void Finish();

 private:
  std::vector<std::string>* m_pLines;
  std::string m_strLine;
};

// The configuration lines: trimmed, without empty lines and those starting with ";" or "#".
void ParseConfigLines(const std::vector<std::string>& vRaw, std::vector<std::string>* pOut);
// The non-empty values of key, in the order of the text; keys compare without case.
size_t GetConfigValues(const std::vector<std::string>& vLines, const std::string& strKey,
                       std::vector<std::string>* pOut);

// 1000000 a + 10000 b + 100 c + d over the low 16 bits of each part, wrapping.
uint32_t PackVersion(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
// A file's fixed version (most and least significant double words) packed as above.
uint32_t PackFileVersion(uint32_t nMs, uint32_t nLs);
// A server version: four numbers "a.b.c.d" packed when the text holds a ".", else one
// number as it stands. 0 when it does not read.
int ParseServerVersion(const std::string& s, uint32_t* pVersion);

// The code of an HTTP status that is not 200 and the source line it records in "Download"
// (0: the code alone, the stored location stays).
uint32_t HttpStatusError(int32_t nStatus, int32_t* pLine);

// "%s(%d)" of the source's base name (no folder, no extension) and the line.
std::string ErrorLocText(const std::string& strSource, int32_t nLine);
std::string SourceBaseName(const char* pFile);
// At most nSize - 1 bytes of the text and a NUL: the bytes written, or -1 when cut (or when
// there is no room at all).
int32_t CopyErrorLoc(const std::string& strText, char* pBuffer, int32_t nSize);

// A file name from the configuration may name a file below the current folder only, by the
// rule for names from outside (Kestal::RelativeName): no "..", drive, stream, root or share,
// no device, no part the system trims, not empty.
bool IsSafeRelativeName(const std::string& s);

#endif
