// The upgrader's command line: "<anything>=name=id=parameter", split at the first three "="
// signs (the launcher passes "=Wexhop=12="). Platform-free; called once by UpgraderMain.
#ifndef Q7_UPGRADER_CORE_UPGRADERCOMMANDLINE_H
#define Q7_UPGRADER_CORE_UPGRADERCOMMANDLINE_H

#include <cstdint>

// Results of ParseCommandLine.
enum ECommandLine {
  eCommandLineTooLong = -1,  // the name or the parameter does not fit its 260-byte field
  eCommandLineDefaults = 0,  // fewer than three "=": use kDefaultApp*
  eCommandLineParsed = 1,
};

extern const char kDefaultAppName[];  // "q7launcher"
enum { kDefaultAppId = 2 };

// Splits pLine (cut in place at the separators): text before the first "=" is ignored, the
// name lies between the first and second, the id (decimal, leading blanks and a sign, up to
// the first other character, 0 without a number, clamped to 32 bits) between the second
// and third, the parameter is the whole rest. The out fields hold 260 bytes each; they are
// filled only with eCommandLineParsed, never cut: a field of 260 bytes or more is refused.
int ParseCommandLine(char* pLine, char* pName, int32_t* pId, char* pParam);

// The decimal number at the start of the text, as described above.
int32_t ParseDecimal(const char* p);

#endif
