// quorfix_writer <text form> <quorfix.dat>: reads "# section key value [value]" lines and
// writes the client's fixed-settings file (version byte and the 22 scrambled values).
#include <cstdio>
#include <vector>

#include "FileCommit.h"
#include "FixedSettingsData.h"
#include "TextFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: quorfix_writer <text form> <quorfix.dat>\n");
    return 2;
  }
  CTextFile text;
  if (!text.Open(argv[1])) {
    fprintf(stderr, "quorfix_writer: cannot read %s\n", argv[1]);
    return 1;
  }
  int32_t values[FixedSettings::kValueCount] = {};
  FixedSettings::SLine line;
  uint32_t nSet = 0;
  while (const char* pLine = text.ReadLine())
    if (FixedSettings::SplitLine(pLine, &line)) nSet += FixedSettings::ApplyLine(line, values);

  std::vector<uint8_t> file(FixedSettings::kFileSize);
  FixedSettings::WriteFile(values, file.data());
  // The file appears whole or not at all.
  if (!CFileCommit::WriteWhole(argv[2], file)) {
    fprintf(stderr, "quorfix_writer: cannot write %s\n", argv[2]);
    return 1;
  }
  printf("%s: %u values set\n", argv[2], nSet);
  return 0;
}
