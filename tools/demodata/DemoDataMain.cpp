// demodata OUTDIR: writes the demo data set into OUTDIR, laid out as the client's folder
// (svr.info and quorfix.dat at the top, the rest under kor/).
#include <cstdio>

#include "DemoDataSet.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demodata OUTDIR\n");
    return 2;
  }
  CDemoDataSet set;
  if (!set.Init()) {
    std::fprintf(stderr, "demodata: the writer of %s refused its description\n", set.GetFailedPath().c_str());
    return 1;
  }
  if (!set.Write(argv[1])) {
    std::fprintf(stderr, "demodata: cannot write %s/%s\n", argv[1], set.GetFailedPath().c_str());
    return 1;
  }
  return 0;
}
