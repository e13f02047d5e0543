// picture_diff: how far two pictures of the same size are apart, for comparing the screenshots
// of a walk before and after a change of the drawing (docs/performance.md).
//
//   picture_diff A.png B.png ...   (pairs: A1 B1 A2 B2 ...)
//
// Prints one line a pair: the share of pixels that differ at all, the share that differ by more
// than 32 in some channel, the largest difference and the mean difference per channel. Exits
// with 1 if a picture cannot be read or the sizes differ.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/texture.h"

int main(int argc, char** argv) {
    if (argc < 3 || (argc - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: picture_diff A.png B.png [A2.png B2.png ...]\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const auto a = engine::Image::loadPng(argv[i]);
        const auto b = engine::Image::loadPng(argv[i + 1]);
        if (!a || !b || a->width != b->width || a->height != b->height) {
            std::printf("%s: cannot be compared with %s\n", argv[i], argv[i + 1]);
            status = 1;
            continue;
        }
        const std::size_t pixels = static_cast<std::size_t>(a->width) * a->height;
        std::size_t differing = 0, far = 0;
        int largest = 0;
        double total = 0;
        for (std::size_t p = 0; p < pixels; ++p) {
            int most = 0;
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(a->rgba[p * 4 + c] - b->rgba[p * 4 + c]);
                most = std::max(most, d);
                if (c < 3) total += d;
            }
            differing += most > 0;
            far += most > 32;
            largest = std::max(largest, most);
        }
        std::printf("%s: %.4f %% differ, %.4f %% by more than 32, largest %d, mean %.4f\n", argv[i],
                    100.0 * differing / pixels, 100.0 * far / pixels, largest,
                    total / (3.0 * pixels));
    }
    return status;
}
