#include "GatherRow.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <cstring>

namespace render {

namespace {

// The source's fields are passed as values: writes through `out` could otherwise alias them
// and force a reload for every pixel.
void GatherScalar(const SourceOffsetMap::Offset* offsets, int count, int lensX, int lensY,
                  const Rgb32* pixels, unsigned width, unsigned height, std::ptrdiff_t stride,
                  Rgb32* out) {
    for (int n = 0; n < count; ++n) {
        const unsigned x = static_cast<unsigned>(lensX + offsets[n].dx);
        const unsigned y = static_cast<unsigned>(lensY + offsets[n].dy);
        out[n] = (x < width && y < height) ? pixels[y * stride + x] : kBlack;
    }
}

#if defined(__x86_64__)
// Eight pixels at a time with the AVX2 gather; pixels outside the source keep the black
// that the gather starts from.
__attribute__((target("avx2"))) void GatherAvx2(const SourceOffsetMap::Offset* offsets, int count,
                                                int lensX, int lensY, const Rgb32* pixels,
                                                unsigned width, unsigned height,
                                                std::ptrdiff_t stride, Rgb32* out) {
    static_assert(sizeof(SourceOffsetMap::Offset) == 4);
    const __m256i lensXs = _mm256_set1_epi32(lensX);
    const __m256i lensYs = _mm256_set1_epi32(lensY);
    const __m256i widths = _mm256_set1_epi32(static_cast<int>(width));
    const __m256i heights = _mm256_set1_epi32(static_cast<int>(height));
    const __m256i strides = _mm256_set1_epi32(static_cast<int>(stride));
    const __m256i minusOne = _mm256_set1_epi32(-1);
    const __m256i black = _mm256_set1_epi32(static_cast<int>(kBlack));
    const int* base = reinterpret_cast<const int*>(pixels);

    int n = 0;
    for (; n + 8 <= count; n += 8) {
        __m256i packed;
        std::memcpy(&packed, offsets + n, sizeof packed);
        // Each 32-bit lane holds dx in its low half and dy in its high half.
        const __m256i x =
            _mm256_add_epi32(lensXs, _mm256_srai_epi32(_mm256_slli_epi32(packed, 16), 16));
        const __m256i y = _mm256_add_epi32(lensYs, _mm256_srai_epi32(packed, 16));
        const __m256i inside = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpgt_epi32(x, minusOne), _mm256_cmpgt_epi32(widths, x)),
            _mm256_and_si256(_mm256_cmpgt_epi32(y, minusOne), _mm256_cmpgt_epi32(heights, y)));
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(y, strides), x);
        const __m256i colours = _mm256_mask_i32gather_epi32(black, base, index, inside, 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n), colours);
    }
    GatherScalar(offsets + n, count - n, lensX, lensY, pixels, width, height, stride, out + n);
}
#endif

}  // namespace

void GatherRow(const SourceOffsetMap::Offset* offsets, int count, int lensX, int lensY,
               const PixelSource& source, Rgb32* out) {
    const unsigned width = static_cast<unsigned>(source.width);
    const unsigned height = static_cast<unsigned>(source.height);
#if defined(__x86_64__)
    static const bool hasAvx2 = __builtin_cpu_supports("avx2");
    if (hasAvx2) {
        GatherAvx2(offsets, count, lensX, lensY, source.pixels, width, height, source.stride, out);
        return;
    }
#endif
    GatherScalar(offsets, count, lensX, lensY, source.pixels, width, height, source.stride, out);
}

}  // namespace render
