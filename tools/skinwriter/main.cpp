// skinwriter <folder>: writes the launcher's skin archive "<folder>/skin/default.zip".
#include <cstdio>

#include "SkinWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skinwriter <folder>\n");
    return 2;
  }
  if (!SkinWriter::WriteLauncherSkin(argv[1])) {
    std::fprintf(stderr, "skinwriter: cannot write %s/skin/default.zip\n", argv[1]);
    return 1;
  }
  return 0;
}
