// Writers of the small media files the tests play: PCM and WAVE_FORMAT_EXTENSIBLE waves,
// a format-0 MIDI file and an uncompressed AVI. Platform-free; every writer returns the
// whole file as bytes (little-endian records, big-endian where MIDI wants it).
#ifndef Q7_TOOLS_MEDIAFIXTURES_H
#define Q7_TOOLS_MEDIAFIXTURES_H

#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> CBytes;

// 44-byte header (RIFF, 16-byte fmt, data) and the samples.
CBytes MakePcmWave(uint16_t nChannels, uint32_t nRate, uint16_t nBits, const CBytes& samples);
// 68-byte header: a 40-byte fmt chunk of tag 0xFFFE with 22 extra bytes (PCM subformat).
CBytes MakeExtensibleWave(uint16_t nChannels, uint32_t nRate, uint16_t nBits, const CBytes& samples);
// nBytes of a square wave of 8-bit unsigned samples.
CBytes SquareSamples(uint32_t nBytes);

struct SMidiNote {
  uint32_t s_nStart;     // ticks
  uint32_t s_nLength;    // ticks
  uint8_t s_nKey;
  uint8_t s_nVelocity;
};
// Format 0, one track on channel 0: tempo, program change, the notes, end of track.
CBytes MakeMidiFormat0(uint16_t nDivision, uint32_t nTempo, uint8_t nProgram,
                       const std::vector<SMidiNote>& notes);

// Uncompressed 24-bit bottom-up video, one '00db' chunk per frame and an idx1 index;
// frame i is filled with a colour of its own.
CBytes MakeUncompressedAvi(uint32_t nWidth, uint32_t nHeight, uint32_t nFrames, uint32_t nFps);

// Writes the bytes to the path; false when the file cannot be written whole.
bool WriteFixture(const std::string& path, const CBytes& bytes);

#endif
