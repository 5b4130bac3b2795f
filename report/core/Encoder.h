// CEncoder: base of the mail's byte encoders; owns a decoded and an encoded buffer, both
// zero-filled, enlarged in 4096-byte steps and never shrunk, freed by the destructor.
// CBase64 is its one concrete kind (RFC 2045 alphabet). Any thread; one object per thread.
// Order: Encode or Decode, then read EncodedData / DecodedData with their lengths.
#ifndef Q7_REPORT_ENCODER_H
#define Q7_REPORT_ENCODER_H

#include <cstdint>

class CEncoder {
 public:
  // Up to three input bytes (encoding) or four 6-bit values (decoding), and how many are real.
  struct SGroup {
    uint8_t s_aValue[4];
    uint8_t s_nCount;
  };

  CEncoder();
  virtual ~CEncoder();

  // Each returns 1, or 0 when a buffer could not be allocated (the lengths are then 0).
  // A null text does nothing and returns 1.
  virtual int Encode(const char* pText);
  virtual int Encode(const uint8_t* pBytes, uint32_t nSize);
  virtual int Decode(const char* pText);
  virtual int Decode(const uint8_t* pBytes, uint32_t nSize);
  // The buffers (null before the first use); owned by the encoder.
  virtual const uint8_t* DecodedData() const { return m_pDecoded; }
  virtual const char* EncodedData() const { return reinterpret_cast<const char*>(m_pEncoded); }
  uint32_t DecodedLength() const { return m_nDecodedLen; }
  uint32_t EncodedLength() const { return m_nEncodedLen; }
  uint32_t EncodedCapacity() const { return m_nEncodedCap; }
  uint32_t DecodedCapacity() const { return m_nDecodedCap; }

 protected:
  // Make room for n bytes (capacity (n / 4096 + 1) x 4096 when short), zero-fill, length 0.
  virtual int AllocEncoded(uint32_t n);
  virtual int AllocDecoded(uint32_t n);
  // Loads encoded input without its white space, or raw input as it is.
  virtual int SetEncoded(const uint8_t* pBytes, uint32_t nSize);
  virtual int SetDecoded(const uint8_t* pBytes, uint32_t nSize);
  virtual void EncodeGroup(const SGroup& group, char* pOut) = 0;
  virtual void DecodeGroup(const SGroup& group, uint8_t* pOut) = 0;
  virtual void SplitGroup(SGroup& out, const SGroup& in) = 0;
  virtual void JoinGroup(uint8_t* pOut, const SGroup& in) = 0;
  virtual int IsSpace(uint8_t c) const { return (c >= 7 && c <= 13) || c == 32; }
  // The encoding and decoding loops of the concrete kind.
  virtual void EncodeAll() = 0;
  virtual void DecodeAll() = 0;

  uint8_t* m_pDecoded;
  uint8_t* m_pEncoded;
  uint32_t m_nDecodedCap;
  uint32_t m_nEncodedCap;
  uint32_t m_nDecodedLen;
  uint32_t m_nEncodedLen;

 private:
  static int Alloc(uint8_t*& pBuf, uint32_t& nCap, uint32_t& nLen, uint32_t n);
  CEncoder(const CEncoder&);
  CEncoder& operator=(const CEncoder&);
};

class CBase64 : public CEncoder {
 public:
  CBase64() {}

 protected:
  void EncodeGroup(const SGroup& group, char* pOut) override;
  void DecodeGroup(const SGroup& group, uint8_t* pOut) override;
  void SplitGroup(SGroup& out, const SGroup& in) override;
  void JoinGroup(uint8_t* pOut, const SGroup& in) override;
  void EncodeAll() override;
  void DecodeAll() override;
};

#endif
