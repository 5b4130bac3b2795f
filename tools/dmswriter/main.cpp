// dmswriter <description> <output>: writes one .dms, .pal or .smp file from a text
// description (the statements are listed in DmsDescReader.h). A bad description is
// reported with its line number and writes nothing; the output appears whole or not at all.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "DmsDescReader.h"
#include "FileCommit.h"

namespace {

int Fail(const std::string& s) {
  std::fprintf(stderr, "dmswriter: %s\n", s.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: dmswriter <description> <output>");
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) return Fail(std::string("cannot read ") + argv[1]);
  std::ostringstream text;
  text << file.rdbuf();
  CDmsDescReader reader;
  if (!reader.Read(text.str())) {
    const std::string strAt = reader.GetErrorLine() > 0 ? ":" + std::to_string(reader.GetErrorLine()) : "";
    return Fail(std::string(argv[1]) + strAt + ": " + reader.GetError());
  }
  const CDmsBytes out = reader.Build();
  if (out.empty()) return Fail(std::string(argv[1]) + ": the description makes no file");
  if (!CFileCommit::WriteWhole(argv[2], out)) return Fail(std::string("cannot write ") + argv[2]);
  return 0;
}
