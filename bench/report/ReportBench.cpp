// Per call: encoding an 800x600 and a 1920x1080 picture with the reporter's JPEG writer
// beside libjpeg-turbo's baseline encoder (the same quantisation tables, no subsampling,
// the typical Huffman tables, integer DCT), and base64 of 4 MB beside a plain
// table-driven reference. Each rate is the median of 5 runs of 0.5 s; the table ends with
// time ratios (ours / peer).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "BenchTimer.h"
#include "Encoder.h"
#include "JpegEncoder.h"

namespace {

template <class F>
double Median(F fn) {
  std::vector<double> v;
  for (int i = 0; i < 5; ++i) {
    int64_t nCalls = 0;
    CBenchTimer timer;
    do {
      fn();
      ++nCalls;
    } while (timer.Seconds() < 0.5);
    v.push_back(static_cast<double>(nCalls) / timer.Seconds());
  }
  std::sort(v.begin(), v.end());
  return v[2];
}

// A screen-like picture: gradients, discs and text-like stripes, top-down BGR rows.
std::vector<uint8_t> Picture(int w, int h, size_t nStride) {
  std::vector<uint8_t> v(nStride * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &v[nStride * static_cast<size_t>(y) + static_cast<size_t>(x) * 3];
      int dx = x - w / 3, dy = y - h / 2;
      bool bDisc = dx * dx + dy * dy < (h / 5) * (h / 5);
      bool bText = x > w * 2 / 3 && (y / 3) % 4 == 0 && (x / 5) % 3 != 0;
      p[0] = static_cast<uint8_t>(bDisc ? 40 : (x * 255) / w);
      p[1] = static_cast<uint8_t>(bText ? 20 : (y * 255) / h);
      p[2] = static_cast<uint8_t>(bDisc ? 220 : ((x + y) * 255) / (w + h));
    }
  }
  return v;
}

size_t TurboEncode(const std::vector<uint8_t>& vPixels, int w, int h, size_t nStride) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* pOut = 0;
  unsigned long nOut = 0;
  jpeg_mem_dest(&c, &pOut, &nOut);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = 3;
  c.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&c);
  // The writer's own tables (given in zigzag order; libjpeg takes natural order).
  for (int t = 0; t < 2; ++t) {
    unsigned int aNatural[64];
    for (int k = 0; k < 64; ++k) {
      aNatural[CJpegEncoder::kZigzag[k]] = CJpegEncoder::kQuant[t][k];
    }
    jpeg_add_quant_table(&c, t, aNatural, 100, TRUE);  // scale 100 %: as given
  }
  for (int i = 0; i < 3; ++i) {
    c.comp_info[i].h_samp_factor = 1;
    c.comp_info[i].v_samp_factor = 1;
  }
  c.dct_method = JDCT_ISLOW;
  c.optimize_coding = FALSE;
  c.write_JFIF_header = FALSE;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&vPixels[nStride * c.next_scanline]);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  size_t n = nOut;
  free(pOut);
  return n;
}

// The reference: three bytes to four characters through the alphabet, one group at a time.
size_t TableBase64(const std::vector<uint8_t>& in, std::vector<char>& out) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  out.resize((in.size() + 2) / 3 * 4);
  size_t o = 0, i = 0;
  for (; i + 3 <= in.size(); i += 3) {
    uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
    out[o++] = kAlphabet[v >> 18];
    out[o++] = kAlphabet[(v >> 12) & 63];
    out[o++] = kAlphabet[(v >> 6) & 63];
    out[o++] = kAlphabet[v & 63];
  }
  if (i < in.size()) {
    uint32_t v = uint32_t(in[i]) << 16 | (i + 1 < in.size() ? uint32_t(in[i + 1]) << 8 : 0);
    out[o++] = kAlphabet[v >> 18];
    out[o++] = kAlphabet[(v >> 12) & 63];
    out[o++] = i + 1 < in.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out[o++] = '=';
  }
  return o;
}

}  // namespace

int main() {
  const int aSize[2][2] = {{800, 600}, {1920, 1080}};
  double aOurs[2], aTurbo[2];
  for (int i = 0; i < 2; ++i) {
    const int w = aSize[i][0], h = aSize[i][1];
    const size_t nStride = CJpegEncoder::Stride(w);
    const std::vector<uint8_t> vPixels = Picture(w, h, nStride);
    std::vector<uint8_t> vOut;
    size_t nOurs = 0, nTurbo = 0;
    aOurs[i] = Median([&] {
      CJpegEncoder enc;
      enc.EncodeTopDown(vPixels.data(), nStride, w, h, vOut);
      nOurs = vOut.size();
    });
    aTurbo[i] = Median([&] { nTurbo = TurboEncode(vPixels, w, h, nStride); });
    std::printf("jpeg %4dx%-4d ours   %10.2f calls/s  %8zu bytes\n", w, h, aOurs[i], nOurs);
    std::printf("jpeg %4dx%-4d turbo  %10.2f calls/s  %8zu bytes\n", w, h, aTurbo[i], nTurbo);
  }
  std::vector<uint8_t> vData(4u << 20);
  for (size_t i = 0; i < vData.size(); ++i) {
    vData[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
  }
  std::vector<char> vRef;
  const double fOurs = Median([&] {
    CBase64 b;
    b.Encode(vData.data(), static_cast<uint32_t>(vData.size()));
  });
  const double fRef = Median([&] { TableBase64(vData, vRef); });
  std::printf("base64 4 MB ours           %10.2f calls/s\n", fOurs);
  std::printf("base64 4 MB table          %10.2f calls/s\n", fRef);
  std::printf("\nTime ratios (ours / peer)\n");
  for (int i = 0; i < 2; ++i) {
    std::printf("jpeg %4dx%-4d / libjpeg-turbo %8.1f\n", aSize[i][0], aSize[i][1], aTurbo[i] / aOurs[i]);
  }
  std::printf("base64 4 MB / table reference %8.1f\n", fRef / fOurs);
  return 0;
}
