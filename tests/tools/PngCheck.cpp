// Checks that a screenshot shows something: enough distinct colours, and a
// share of the slide's water blue (or, for screens, of a given colour).
//   png_check FILE MIN_COLOURS [MIN_BLUE_SHARE]
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: png_check FILE MIN_COLOURS [MIN_BLUE_SHARE]\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "png_check: cannot read %s\n", argv[1]);
        return 1;
    }
    const int minColours = std::atoi(argv[2]);
    const double minBlue = argc > 3 ? std::atof(argv[3]) : 0.0;
    std::set<unsigned> colours;
    long blue = 0;
    for (long i = 0; i < static_cast<long>(w) * h; ++i) {
        const unsigned r = pixels[3 * i], g = pixels[3 * i + 1], b = pixels[3 * i + 2];
        colours.insert((r >> 2) << 12 | (g >> 2) << 6 | (b >> 2));
        // The slide's water: clearly blue, darker and more saturated than the sky.
        if (b > r + 80 && b > g + 15 && r < 110 && g < 190) ++blue;
    }
    stbi_image_free(pixels);
    const double share = static_cast<double>(blue) / (static_cast<double>(w) * h);
    std::printf("%s: %dx%d, %zu colours, water share %.3f\n", argv[1], w, h, colours.size(), share);
    if (static_cast<int>(colours.size()) < minColours) {
        std::fprintf(stderr, "png_check: %s looks blank (%zu colours)\n", argv[1], colours.size());
        return 1;
    }
    if (share < minBlue) {
        std::fprintf(stderr, "png_check: %s shows too little of the slide (%.3f)\n", argv[1], share);
        return 1;
    }
    return 0;
}
