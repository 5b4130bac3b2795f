// Kestal::CWsaBuf: the byte block one overlapped socket operation reads into or sends
// from, with the WSABUF window handed to the socket call and an optional file handle;
// it owns both. CWsaBufPacket: a stream of framed packets (12-byte envelope) in one block.
// One owner thread, at most one pending operation; Open, then Reset/PlusLng/SetHeader/
// Remove per operation, Close (the destructor closes). Counts never leave the block.
#ifndef KESTAL_WSABUF_H
#define KESTAL_WSABUF_H

#include <winsock2.h>
#include <windows.h>

#include "ErrorList.h"
#include "KestalApi.h"

namespace Kestal {

class KESTAL_API CWsaBuf {
 public:
  CWsaBuf();
  virtual ~CWsaBuf();

  // Allocates a zeroed block of nCapacity bytes (an open buffer's block is freed first),
  // then as Reset(bReceive). 0; 901 nCapacity 0; eBufNoMemory (1) no memory (the buffer
  // is closed).
  virtual DWORD Open(DWORD nCapacity, int bReceive);
  // Frees the block and closes the file handle; idempotent; 0.
  virtual DWORD Close();
  // Empties the buffer and closes the file handle; the window covers the whole block
  // when bReceive is non-zero, else it is empty (to be filled for a send). 0.
  virtual DWORD Reset(int bReceive);
  // bPartial non-zero: drops the first n bytes (at most all held) and points the window
  // at the free tail; else empties the buffer with an empty window. Returns bytes held.
  virtual DWORD Remove(int bPartial, DWORD n);
  // The block start (0 while closed).
  virtual BYTE* GetData();
  // Bytes free behind those held.
  virtual DWORD GetFreeSz();
  // Bytes held.
  virtual DWORD GetDataLng();
  // n more bytes written at the block start are to be sent with hFile (owned from now):
  // the window covers all bytes held. 0; 901 n above the free size (nothing changes).
  virtual DWORD SetHeader(DWORD n, HANDLE hFile);
  // Frame::eFrontOk (-1) when bytes are held, Frame::eFrontWait (0) when empty.
  virtual int IsInvalid();
  // Non-zero when bytes are held.
  virtual int IsComplete();

  // The block start (0 while closed).
  BYTE* GetRawData() { return _pBlock; }
  // A receive completed with n bytes (at most the free size count): the window moves to
  // the free tail so the next receive appends. Returns bytes held.
  DWORD PlusLng(DWORD n);
  // Non-zero when a file handle travels with the buffer.
  int IsFile() const { return _hFile != INVALID_HANDLE_VALUE; }
  HANDLE GetFile() const { return _hFile; }
  // The window that the next socket call is handed (never null; length 0 when empty).
  WSABUF* GetWsaBuf() { return &_wsaBuf; }

 protected:
  void _SetWindow(DWORD nOffset, DWORD nLength);
  void _CloseFile();

  WSABUF _wsaBuf;
  BYTE* _pBlock;
  DWORD _nCapacity;
  DWORD _nDataLng;
  HANDLE _hFile;

 private:
  void __Reset(int bReceive);

  CWsaBuf(const CWsaBuf&);
  CWsaBuf& operator=(const CWsaBuf&);
};

class KESTAL_API CWsaBufPacket : public CWsaBuf {
 public:
  // Frames carry the signature (nMajor << 16) + nMinor; the game uses (9, 8).
  CWsaBufPacket(WORD nMajor, WORD nMinor);
  virtual ~CWsaBufPacket();

  // A block for one frame of nMaxPayload bytes plus the 12-byte envelope, then as
  // Reset(bReceive). 0; 901 nMaxPayload 0 or too large for a block; eBufNoMemory (1).
  virtual DWORD Open(DWORD nMaxPayload, int bReceive);
  // Forgets the front packet's length, then as CWsaBuf::Reset. 0.
  virtual DWORD Reset(int bReceive);
  // bPartial non-zero: drops the front packet of payload length n (12 + n bytes, at most
  // all held); else empties the buffer. Returns bytes held.
  virtual DWORD Remove(int bPartial, DWORD n);
  // Where the front packet's payload begins, and where a sender writes its payload
  // (0 while closed).
  virtual BYTE* GetData();
  // Maximum payload minus the front packet's payload length.
  virtual DWORD GetFreeSz();
  // The front packet's payload length (0 until its header was read).
  virtual DWORD GetDataLng();
  // Frames the n-byte payload standing at GetData(): header rotated by a fresh shift,
  // reserved bytes 0, the window covers the whole frame; hFile owned from now.
  // 0; 901 n above the maximum payload, 65535 or the free room (nothing changes).
  virtual DWORD SetHeader(DWORD n, HANDLE hFile);
  // The front of the received stream: -1 header read (also when read before); 0 fewer
  // than 12 bytes held; 1 wrong signature or shift byte; 2 length above the maximum.
  virtual int IsInvalid();
  // Non-zero when the front packet is held whole (false with fewer than 12 bytes).
  virtual int IsComplete();

  DWORD GetSignature() const { return _nSignature; }
  DWORD GetMaxPayload() const { return _nMaxPayload; }

 private:
  DWORD _nSignature;
  DWORD _nMaxPayload;
  DWORD _nCurPayload;
  BYTE* _pPacket;
};

}  // namespace Kestal

#endif
