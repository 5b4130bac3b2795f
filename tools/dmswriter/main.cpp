// dmswriter <description> <output>: writes one .dms, .pal or .smp file from a text
// description (the statements are listed in DmsDescription.h).
#include <cstdio>
#include <fstream>
#include <string>

#include "DmsDescription.h"

namespace {

int Fail(const std::string& s) {
  std::fprintf(stderr, "dmswriter: %s\n", s.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: dmswriter <description> <output>");
  std::ifstream file(argv[1]);
  if (!file) return Fail(std::string("cannot read ") + argv[1]);
  SDmsJob job;
  std::string strBad;
  const int nBad = ReadDmsDescription(file, job, &strBad);
  if (nBad != 0) return Fail("bad line " + std::to_string(nBad) + ": " + strBad);
  CDmsBytes out = WriteDmsJob(job);
  if (out.empty()) return Fail("nothing to write (no dms/pal/smp line, or a row that cannot be encoded)");
  if (!WriteFileBytes(argv[2], out)) return Fail(std::string("cannot write ") + argv[2]);
  return 0;
}
