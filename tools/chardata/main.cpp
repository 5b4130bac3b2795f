// chardata: writes the character data file cdata.dat with the demo data set's values.
//   chardata [--marker N] [--header N] [--length N] OUT   one file (marker 1, length 4052
//                                                         unless given)
//   chardata --seeds DIR                                  the reader's fuzz seeds
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CharacterDataWriter.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: chardata [--marker N] [--header N] [--length N] OUT | chardata --seeds DIR\n");
  return 2;
}

bool ParseNumber(const char* p, long long* pValue) {
  char* pEnd = 0;
  const long long v = std::strtoll(p, &pEnd, 0);
  if (pEnd == p || *pEnd != 0 || v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) return false;
  *pValue = v;
  return true;
}

// A seed per shape the reader tells apart: whole, overlong, short of its length, short
// length, wrong marker.
int WriteSeeds(const std::string& strDir) {
  struct SSeed {
    const char* s_pName;
    uint32_t s_nMarker;
    int32_t s_nLength;
  } aSeeds[] = {{"demo.dat", 1, 4052}, {"long.dat", 1, 4100}, {"half.dat", 1, 2000},
                {"marker_only.dat", 1, 4}, {"bad_marker.dat", 2, 4052}};
  for (const SSeed& s : aSeeds) {
    CCharacterDataWriter writer;
    writer.SetDemo();
    writer.SetMarker(s.s_nMarker);
    writer.SetHeaderWord(0x12345678u);
    writer.SetPayloadLength(s.s_nLength);
    const std::string strPath = strDir + "/" + s.s_pName;
    if (!writer.Write(strPath.c_str())) {
      std::fprintf(stderr, "chardata: cannot write %s\n", strPath.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--seeds") == 0) return WriteSeeds(argv[2]);
  CCharacterDataWriter writer;
  writer.SetDemo();
  int i = 1;
  for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) {
    long long v = 0;
    if (!ParseNumber(argv[i + 1], &v)) return Usage();
    if (std::strcmp(argv[i], "--marker") == 0) writer.SetMarker(static_cast<uint32_t>(v));
    else if (std::strcmp(argv[i], "--header") == 0) writer.SetHeaderWord(static_cast<uint32_t>(v));
    else if (std::strcmp(argv[i], "--length") == 0) writer.SetPayloadLength(static_cast<int32_t>(v));
    else return Usage();
  }
  if (i + 1 != argc) return Usage();
  if (!writer.Write(argv[i])) {
    std::fprintf(stderr, "chardata: cannot write %s\n", argv[i]);
    return 1;
  }
  return 0;
}
