/*
 * Builds media files in memory by appending fields to a byte vector, which WriteFixture then
 * saves. The wave and AVI writers nest chunks: OpenChunk leaves a zero size and returns its
 * position, and CloseChunk fills it in, so inner chunks must be closed before outer ones. The MIDI
 * writer uses the big-endian helpers and builds its track in a separate buffer, because the
 * track's length goes in front of it.
 */
#include "MediaFixtures.h"

#include <cstdio>
#include <cstring>

namespace {

void Put16(CBytes& b, uint32_t n) {
  b.push_back(uint8_t(n));
  b.push_back(uint8_t(n >> 8));
}
void Put32(CBytes& b, uint32_t n) {
  Put16(b, n & 0xFFFF);
  Put16(b, n >> 16);
}
void PutId(CBytes& b, const char* pId) { b.insert(b.end(), pId, pId + 4); }
void Patch32(CBytes& b, size_t nAt, uint32_t n) {
  for (int i = 0; i < 4; ++i) b[nAt + i] = uint8_t(n >> (8 * i));
}
void PutBe16(CBytes& b, uint32_t n) {
  b.push_back(uint8_t(n >> 8));
  b.push_back(uint8_t(n));
}
void PutBe32(CBytes& b, uint32_t n) {
  PutBe16(b, n >> 16);
  PutBe16(b, n & 0xFFFF);
}
// Writes a MIDI variable-length number: seven bits per byte, highest group first, the top bit set
// on all bytes but the last. The groups are collected lowest first and sent out backwards, so 384
// gives groups 0 and 3 and the bytes 0x83 0x00. Five groups hold any 32-bit value, and the do loop
// makes 0 yield one byte.
void PutVarLen(CBytes& b, uint32_t n) {
  uint8_t groups[5];
  int nCount = 0;
  do {
    groups[nCount++] = uint8_t(n & 0x7F);
    n >>= 7;
  } while (n != 0);
  while (nCount > 1) b.push_back(uint8_t(groups[--nCount] | 0x80));
  b.push_back(groups[0]);
}

// Opens a chunk: id and a size patched by CloseChunk.
size_t OpenChunk(CBytes& b, const char* pId) {
  PutId(b, pId);
  size_t nAt = b.size();
  Put32(b, 0);
  return nAt;
}
// The size leaves out the id and the size field itself, hence the 4. An odd chunk gets a zero byte
// that its own size omits but its parent's includes. Chunks start at even offsets, so the whole
// buffer's length tells the chunk's parity.
void CloseChunk(CBytes& b, size_t nSizeAt) {
  Patch32(b, nSizeAt, uint32_t(b.size() - nSizeAt - 4));
  if (b.size() & 1) b.push_back(0);
}

void PutPcmFormat(CBytes& b, uint16_t nTag, uint16_t nChannels, uint32_t nRate, uint16_t nBits) {
  // Bits are rounded up to whole bytes: two 16-bit channels give blocks of 4 bytes, and at 22050
  // Hz a rate of 88200 bytes per second.
  uint16_t nAlign = uint16_t(nChannels * ((nBits + 7) / 8));
  Put16(b, nTag);
  Put16(b, nChannels);
  Put32(b, nRate);
  Put32(b, nRate * nAlign);
  Put16(b, nAlign);
  Put16(b, nBits);
}

CBytes MakeWave(bool bExtensible, uint16_t nChannels, uint32_t nRate, uint16_t nBits, const CBytes& samples) {
  CBytes b;
  size_t nRiff = OpenChunk(b, "RIFF");
  PutId(b, "WAVE");
  size_t nFmt = OpenChunk(b, "fmt ");
  PutPcmFormat(b, bExtensible ? 0xFFFE : 1, nChannels, nRate, nBits);
  if (bExtensible) {
    static const uint8_t kPcmSubformat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                              0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    // Counts what follows in this chunk: 2 bytes of valid bits, 4 of speaker mask and 16 of
    // subformat.
    Put16(b, 22);                                  // extra bytes
    Put16(b, nBits);                               // valid bits per sample
    Put32(b, nChannels == 1 ? 0x4 : 0x3);          // speaker mask: centre, or left and right
    b.insert(b.end(), kPcmSubformat, kPcmSubformat + 16);
  }
  CloseChunk(b, nFmt);
  size_t nData = OpenChunk(b, "data");
  b.insert(b.end(), samples.begin(), samples.end());
  CloseChunk(b, nData);
  CloseChunk(b, nRiff);
  return b;
}

}  // namespace

CBytes MakePcmWave(uint16_t nChannels, uint32_t nRate, uint16_t nBits, const CBytes& samples) {
  return MakeWave(false, nChannels, nRate, nBits, samples);
}

CBytes MakeExtensibleWave(uint16_t nChannels, uint32_t nRate, uint16_t nBits, const CBytes& samples) {
  return MakeWave(true, nChannels, nRate, nBits, samples);
}

CBytes SquareSamples(uint32_t nBytes) {
  CBytes b(nBytes);
  // The level changes every 20 bytes, so a period is 40: bytes 0 to 19 are 0x40 and 20 to 39 are
  // 0xC0. Played as 8-bit mono at 22050 Hz that is about 551 Hz.
  for (uint32_t i = 0; i < nBytes; ++i) b[i] = (i / 20) % 2 ? 0xC0 : 0x40;
  return b;
}

CBytes MakeMidiFormat0(uint16_t nDivision, uint32_t nTempo, uint8_t nProgram,
                       const std::vector<SMidiNote>& notes) {
  // Note-on and note-off events in time order (an off sorts before an on at the same tick).
  struct SEvent {
    uint32_t s_nTime;
    uint8_t s_nStatus, s_nKey, s_nVelocity;
  };
  std::vector<SEvent> events;
  for (const SMidiNote& n : notes) {
    events.push_back(SEvent{n.s_nStart, 0x90, n.s_nKey, n.s_nVelocity});
    events.push_back(SEvent{n.s_nStart + n.s_nLength, 0x80, n.s_nKey, 0});
  }
  // Insertion sort that swaps only on strict disorder, so equal events keep the order of the
  // notes. Status 0x80 sorts below 0x90, so a key that ends and starts again on one tick is
  // released before it is struck anew.
  for (size_t i = 1; i < events.size(); ++i) {
    for (size_t j = i; j > 0; --j) {
      const SEvent& a = events[j - 1];
      const SEvent& c = events[j];
      bool bSwap = a.s_nTime > c.s_nTime || (a.s_nTime == c.s_nTime && a.s_nStatus > c.s_nStatus);
      if (!bSwap) break;
      SEvent t = events[j - 1];
      events[j - 1] = events[j];
      events[j] = t;
    }
  }

  CBytes track;
  PutVarLen(track, 0);
  track.push_back(0xFF);
  track.push_back(0x51);
  track.push_back(3);
  // Microseconds per quarter note in 24 bits, high byte first: 500000 becomes 0x07 0xA1 0x20,
  // which is 120 beats per minute.
  track.push_back(uint8_t(nTempo >> 16));
  track.push_back(uint8_t(nTempo >> 8));
  track.push_back(uint8_t(nTempo));
  PutVarLen(track, 0);
  track.push_back(0xC0);
  track.push_back(nProgram & 0x7F);
  uint32_t nNow = 0;
  for (const SEvent& e : events) {
    // Times are stored as gaps from the event before, which relies on the sort above: an earlier
    // time here would wrap the unsigned difference into a huge delay.
    PutVarLen(track, e.s_nTime - nNow);
    nNow = e.s_nTime;
    track.push_back(e.s_nStatus);
    track.push_back(e.s_nKey & 0x7F);
    track.push_back(e.s_nVelocity & 0x7F);
  }
  PutVarLen(track, 0);
  track.push_back(0xFF);
  track.push_back(0x2F);
  track.push_back(0);

  CBytes b;
  PutId(b, "MThd");
  PutBe32(b, 6);
  PutBe16(b, 0);  // format 0
  PutBe16(b, 1);  // one track
  PutBe16(b, nDivision);
  PutId(b, "MTrk");
  PutBe32(b, uint32_t(track.size()));
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

CBytes MakeUncompressedAvi(uint32_t nWidth, uint32_t nHeight, uint32_t nFrames, uint32_t nFps) {
  // Bitmap rows are padded to a multiple of 4 bytes: width 32 gives 96 with no padding, width 33
  // gives 99 rounded up to 100.
  uint32_t nStride = (nWidth * 3 + 3) & ~3u;
  uint32_t nFrameBytes = nStride * nHeight;
  CBytes b;
  size_t nRiff = OpenChunk(b, "RIFF");
  PutId(b, "AVI ");

  size_t nHdrl = OpenChunk(b, "LIST");
  PutId(b, "hdrl");
  size_t nAvih = OpenChunk(b, "avih");
  // An integer division, so nFps must not be 0; 10 frames per second give 100000.
  Put32(b, 1000000 / nFps);        // microseconds per frame
  Put32(b, nFrameBytes * nFps);    // max bytes per second
  Put32(b, 0);                     // padding granularity
  Put32(b, 0x10);                  // AVIF_HASINDEX
  Put32(b, nFrames);
  Put32(b, 0);                     // initial frames
  Put32(b, 1);                     // streams
  Put32(b, nFrameBytes);           // suggested buffer size
  Put32(b, nWidth);
  Put32(b, nHeight);
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  CloseChunk(b, nAvih);

  size_t nStrl = OpenChunk(b, "LIST");
  PutId(b, "strl");
  size_t nStrh = OpenChunk(b, "strh");
  PutId(b, "vids");
  PutId(b, "DIB ");
  Put32(b, 0);                     // flags
  Put16(b, 0);                     // priority
  Put16(b, 0);                     // language
  Put32(b, 0);                     // initial frames
  Put32(b, 1);                     // scale
  Put32(b, nFps);                  // rate
  Put32(b, 0);                     // start
  Put32(b, nFrames);               // length
  Put32(b, nFrameBytes);           // suggested buffer size
  Put32(b, 0xFFFFFFFFu);           // quality: default
  Put32(b, 0);                     // sample size: varies
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, nWidth);
  Put16(b, nHeight);
  CloseChunk(b, nStrh);
  size_t nStrf = OpenChunk(b, "strf");
  Put32(b, 40);                    // BITMAPINFOHEADER
  Put32(b, nWidth);
  Put32(b, nHeight);               // positive: bottom-up
  Put16(b, 1);                     // planes
  Put16(b, 24);                    // bits per pixel
  Put32(b, 0);                     // BI_RGB
  Put32(b, nFrameBytes);
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  CloseChunk(b, nStrf);
  CloseChunk(b, nStrl);
  CloseChunk(b, nHdrl);

  size_t nMovi = OpenChunk(b, "LIST");
  // Index offsets count from the 'movi' id and not from the start of the file, so the first
  // frame's offset is 4.
  size_t nMoviId = b.size();
  PutId(b, "movi");
  std::vector<uint32_t> offsets;
  for (uint32_t f = 0; f < nFrames; ++f) {
    offsets.push_back(uint32_t(b.size() - nMoviId));
    size_t nChunk = OpenChunk(b, "00db");
    // Blue rises and green falls by 40 per frame while red stays put: frame 0 is 0, 255, 128 and
    // frame 1 is 40, 215, 128.
    const uint8_t bgr[3] = {uint8_t(40 * f), uint8_t(255 - 40 * f), uint8_t(0x80)};
    for (uint32_t y = 0; y < nHeight; ++y) {
      for (uint32_t x = 0; x < nWidth; ++x) b.insert(b.end(), bgr, bgr + 3);
      for (uint32_t p = nWidth * 3; p < nStride; ++p) b.push_back(0);
    }
    CloseChunk(b, nChunk);
  }
  CloseChunk(b, nMovi);

  size_t nIdx = OpenChunk(b, "idx1");
  for (uint32_t f = 0; f < nFrames; ++f) {
    PutId(b, "00db");
    Put32(b, 0x10);                // AVIIF_KEYFRAME
    Put32(b, offsets[f]);
    // The size of the pixels alone, without the chunk's 8-byte header. The padded rows make it a
    // multiple of 4, so CloseChunk adds no byte to a frame.
    Put32(b, nFrameBytes);
  }
  CloseChunk(b, nIdx);
  CloseChunk(b, nRiff);
  return b;
}

bool WriteFixture(const std::string& path, const CBytes& bytes) {
  FILE* pFile = std::fopen(path.c_str(), "wb");
  if (pFile == nullptr) return false;
  // An empty vector may have a null data pointer, so fwrite is skipped; the result is an empty
  // file and counts as success.
  size_t nDone = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), pFile);
  bool bClosed = std::fclose(pFile) == 0;
  return bClosed && nDone == bytes.size();
}
