// mediafixtures OUTDIR: writes the tests' media files into OUTDIR.
#include <cstdio>
#include <string>

#include "MediaFixtures.h"
#include "ReverbFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  std::string dir = std::string(argv[1]) + "/";
  // Each note starts where the one before ends. At 768 ticks per quarter note and 500000
  // microseconds per quarter, the 1536 ticks last one second.
  std::vector<SMidiNote> notes = {{0, 384, 60, 100}, {384, 384, 64, 90}, {768, 768, 67, 80}};
  SReverbParams reverb = {-3.0f, -10.0f, 1000.0f, 0.001f};
  // Sized beforehand, since EncodeReverbFile is given only a pointer.
  CBytes reverbFile(kReverbFileSize);
  EncodeReverbFile(reverb, reverbFile.data());
  // The chain stops at the first file that fails, and those written before it stay in the folder.
  bool bOk = WriteFixture(dir + "pcm8.wav", MakePcmWave(1, 22050, 8, SquareSamples(2205))) &&
             WriteFixture(dir + "ext16.wav", MakeExtensibleWave(2, 22050, 16, SquareSamples(4410))) &&
             WriteFixture(dir + "tune.mid", MakeMidiFormat0(768, 500000, 0, notes)) &&
             WriteFixture(dir + "reverb.dat", reverbFile) &&
             WriteFixture(dir + "clip.avi", MakeUncompressedAvi(32, 18, 4, 10));
  if (!bOk) {
    std::fprintf(stderr, "mediafixtures: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
