/*
 * Keeps bytes at the front of one heap block and re-aims a WSABUF at the part the next socket call
 * may touch: the free tail for a receive, the held bytes for a send. The packet class adds
 * framing: a receiver goes through PlusLng, IsInvalid, IsComplete and Remove, while a sender
 * writes its payload at GetData and then calls SetHeader. The base counts the raw bytes held and
 * the packet class remembers the front payload length, which has to be cleared before another
 * header can be read.
 */
#include "WsaBuf.h"

#include <cstring>
#include <new>

#include "Encryption.h"
#include "ErrorList.h"
#include "PacketFrame.h"

namespace Kestal {

// --- CWsaBuf

CWsaBuf::CWsaBuf() : _pBlock(0), _nCapacity(0), _nDataLng(0), _hFile(INVALID_HANDLE_VALUE) {
  _wsaBuf.len = 0;
  _wsaBuf.buf = 0;
}

CWsaBuf::~CWsaBuf() { CWsaBuf::Close(); }

DWORD CWsaBuf::Open(DWORD nCapacity, int bReceive) {
  if (nCapacity == 0) return eErrArg1;
  CWsaBuf::Close();
  // Zeroed: reserved bytes of a frame go out as the block holds them.
  _pBlock = new (std::nothrow) BYTE[nCapacity]();
  if (!_pBlock) return eBufNoMemory;
  _nCapacity = nCapacity;
  __Reset(bReceive);
  return 0;
}

DWORD CWsaBuf::Close() {
  _CloseFile();
  delete[] _pBlock;
  _pBlock = 0;
  _nCapacity = 0;
  _nDataLng = 0;
  _SetWindow(0, 0);
  return 0;
}

DWORD CWsaBuf::Reset(int bReceive) {
  __Reset(bReceive);
  return 0;
}

// Not virtual, so the base Open can use it without entering a derived Reset.
void CWsaBuf::__Reset(int bReceive) {
  _nDataLng = 0;
  _CloseFile();
  _SetWindow(0, bReceive ? _nCapacity : 0);
}

DWORD CWsaBuf::Remove(int bPartial, DWORD n) {
  if (!bPartial) {
    _nDataLng = 0;
    _SetWindow(0, 0);
    _CloseFile();
    return 0;
  }
  if (n > _nDataLng) n = _nDataLng;
  _nDataLng -= n;
  // The two ranges can overlap, hence memmove. With capacity 100, 30 held and n = 12, 18 bytes
  // move down and the window becomes offset 18, length 82.
  if (_nDataLng) std::memmove(_pBlock, _pBlock + n, _nDataLng);
  _SetWindow(_nDataLng, _nCapacity - _nDataLng);
  return _nDataLng;
}

BYTE* CWsaBuf::GetData() { return _pBlock; }

DWORD CWsaBuf::GetFreeSz() { return _nCapacity - _nDataLng; }

DWORD CWsaBuf::GetDataLng() { return _nDataLng; }

DWORD CWsaBuf::SetHeader(DWORD n, HANDLE hFile) {
  if (n > _nCapacity - _nDataLng) return eErrArg1;
  _nDataLng += n;
  _SetWindow(0, _nDataLng);
  // Passing the handle already held keeps it open; a different one, or null, closes the old handle
  // first.
  if (hFile != _hFile) _CloseFile();
  _hFile = hFile ? hFile : INVALID_HANDLE_VALUE;
  return 0;
}

int CWsaBuf::IsInvalid() { return _nDataLng ? Frame::eFrontOk : Frame::eFrontWait; }

int CWsaBuf::IsComplete() { return _nDataLng ? 1 : 0; }

DWORD CWsaBuf::PlusLng(DWORD n) {
  if (n > _nCapacity - _nDataLng) n = _nCapacity - _nDataLng;
  _nDataLng += n;
  _SetWindow(_nDataLng, _nCapacity - _nDataLng);
  return _nDataLng;
}

void CWsaBuf::_SetWindow(DWORD nOffset, DWORD nLength) {
  _wsaBuf.buf = _pBlock ? reinterpret_cast<char*>(_pBlock + nOffset) : 0;
  _wsaBuf.len = _pBlock ? nLength : 0;
}

void CWsaBuf::_CloseFile() {
  if (_hFile != INVALID_HANDLE_VALUE) CloseHandle(_hFile);
  _hFile = INVALID_HANDLE_VALUE;
}

// --- CWsaBufPacket

CWsaBufPacket::CWsaBufPacket(WORD nMajor, WORD nMinor)
    : CWsaBuf(),
      _nSignature((static_cast<DWORD>(nMajor) << 16) + nMinor),
      _nMaxPayload(0),
      _nCurPayload(0),
      _pPacket(0) {}

CWsaBufPacket::~CWsaBufPacket() {}

DWORD CWsaBufPacket::Open(DWORD nMaxPayload, int bReceive) {
  // The upper bound keeps the sum with the envelope size from wrapping to a tiny block.
  if (nMaxPayload == 0 || nMaxPayload > 0xFFFFFFFFu - Frame::kOverhead) return eErrArg1;
  DWORD nResult = CWsaBuf::Open(nMaxPayload + Frame::kOverhead, bReceive);
  _nCurPayload = 0;
  if (nResult) {
    _nMaxPayload = 0;
    _pPacket = 0;
    return nResult;
  }
  _pPacket = _pBlock;
  _nMaxPayload = nMaxPayload;
  return 0;
}

DWORD CWsaBufPacket::Reset(int bReceive) {
  _nCurPayload = 0;
  return CWsaBuf::Reset(bReceive);
}

DWORD CWsaBufPacket::Remove(int bPartial, DWORD n) {
  _nCurPayload = 0;
  if (!bPartial) return CWsaBuf::Remove(0, 0);
  // The envelope size is tested first because the unsigned subtraction would wrap with fewer bytes
  // held. With 50 held and n = 20, 32 bytes go and 18 stay.
  const DWORD nFrame = (_nDataLng < Frame::kOverhead || n > _nDataLng - Frame::kOverhead)
                           ? _nDataLng
                           : n + Frame::kOverhead;
  return CWsaBuf::Remove(1, nFrame);
}

BYTE* CWsaBufPacket::GetData() { return _pPacket ? _pPacket + Frame::kPayloadOffset : 0; }

DWORD CWsaBufPacket::GetFreeSz() {
  return _nCurPayload < _nMaxPayload ? _nMaxPayload - _nCurPayload : 0;
}

DWORD CWsaBufPacket::GetDataLng() { return _nCurPayload; }

DWORD CWsaBufPacket::SetHeader(DWORD n, HANDLE hFile) {
  if (!_pBlock || n > _nMaxPayload || n > Frame::kMaxLengthField) return eErrArg1;
  // The frame is built at the block start: the bytes held before it must leave room.
  if (_nDataLng > _nCapacity - Frame::kOverhead - n) return eErrArg1;
  BYTE aHeader[Frame::kHeaderSize];
  Frame::BuildHeader(n, _nSignature, aHeader);
  CEncryption::Encode(aHeader, Frame::kHeaderSize, _pBlock, _pBlock + Frame::kShiftOffset);
  // The envelope continues behind the payload, where the block may still hold bytes of earlier
  // traffic.
  std::memset(_pBlock + Frame::kPayloadOffset + n, 0, Frame::kOverhead - Frame::kPayloadOffset);
  // Cannot fail: the room test above already covers payload plus envelope.
  CWsaBuf::SetHeader(n + Frame::kOverhead, hFile);
  _nCurPayload = n;
  return 0;
}

int CWsaBufPacket::IsInvalid() {
  if (_nCurPayload) return Frame::eFrontOk;
  if (_nDataLng < Frame::kOverhead) return Frame::eFrontWait;
  _pPacket = _pBlock;
  uint32_t nPayload = 0;
  Frame::EFront eFront = Frame::ReadFront(_pPacket, _nDataLng, _nSignature, _nMaxPayload, &nPayload);
  // An over-long length is stored too, so GetDataLng can report it while GetFreeSz gives 0.
  if (eFront == Frame::eFrontOk || eFront == Frame::eFrontTooLong) _nCurPayload = nPayload;
  return eFront;
}

int CWsaBufPacket::IsComplete() {
  return _nDataLng >= Frame::kOverhead && _nDataLng - Frame::kOverhead >= _nCurPayload;
}

}  // namespace Kestal
