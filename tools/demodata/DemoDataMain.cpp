// demodata OUTDIR: writes the demo data set into OUTDIR, laid out as the client's folder
// (svr.info and quorfix.dat at the top, the rest under kor/); names and captions in the
// NanumGothic font through FreeType where the build has it.
#include <cstdio>

#include "DemoDataSet.h"
#ifdef Q7_DEMO_FREETYPE
#include "FreeTypeText.h"
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demodata OUTDIR\n");
    return 2;
  }
#ifdef Q7_DEMO_FREETYPE
  // Names and Korean captions in the installed NanumGothic font.
  CFreeTypeText font;
  if (font.Open(Q7_DEMO_FONT))
    font.Install();
  else
    std::fprintf(stderr, "demodata: cannot open %s; names stay in the pixel font\n", Q7_DEMO_FONT);
#endif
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
