/*
 * Converts screen colours to linear light and from there computes a colour-blind view, a contrast
 * ratio or Lab coordinates, and measures the distance between two Lab colours. Simulate goes back
 * through ToScreen to give a displayable colour, while ContrastRatio and ToLab stay in linear
 * light, since their weights apply only there. Nothing is kept between calls. The work is done in
 * double and narrowed to float at the end.
 */
#include "engine/math/ColorVision.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToScreen(double c) {
    // The simulation matrices can leave the 0 to 1 range: pure green under Protanopia gives a red
    // of 1.052583, which is cut to 1 here.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Rows map linear (r, g, b) to what the eye in question sees, published for severity 1.
constexpr double kMachado[3][3][3] = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
};

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// Takes b before a, like atan2, and returns 0 to 360: -90 becomes 270. A colour without hue gives
// 0, which DeltaE2000 relies on when it averages hues.
double HueDegrees(double b, double a) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = std::atan2(b, a) * 180.0 / kPi;
    return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

Color ColorVision::Simulate(const Color& color, Deficiency deficiency) {
    // The enum value is the index, so the matrices must stay in the order of Deficiency. Each row
    // adds up to 1 within rounding, which leaves greys unchanged.
    const auto& m = kMachado[static_cast<int>(deficiency)];
    const double in[3] = {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    return Color(static_cast<float>(ToScreen(out[0])), static_cast<float>(ToScreen(out[1])),
                 static_cast<float>(ToScreen(out[2])), color.a);
}

float ColorVision::ContrastRatio(const Color& x, const Color& y) {
    auto luminance = [](const Color& c) {
        return 0.2126 * ToLinear(std::clamp(static_cast<double>(c.r), 0.0, 1.0)) +
               0.7152 * ToLinear(std::clamp(static_cast<double>(c.g), 0.0, 1.0)) +
               0.0722 * ToLinear(std::clamp(static_cast<double>(c.b), 0.0, 1.0));
    };
    const double lx = luminance(x), ly = luminance(y);
    // Taking the larger luminance on top makes the order of arguments irrelevant. The 0.05 also
    // keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
    return static_cast<float>((std::max(lx, ly) + 0.05) / (std::min(lx, ly) + 0.05));
}

ColorVision::Lab ColorVision::ToLab(const Color& color) {
    const double r = ToLinear(std::clamp(static_cast<double>(color.r), 0.0, 1.0));
    const double g = ToLinear(std::clamp(static_cast<double>(color.g), 0.0, 1.0));
    const double b = ToLinear(std::clamp(static_cast<double>(color.b), 0.0, 1.0));
    // X and Z are divided by those of the white point, and Y of white is already 1. White
    // therefore gives 1, 1, 1, and so L = 100 with a and b at 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
        // The two branches meet at e, where both give 6/29. The straight one makes black come out
        // as 16/116, and so L = 0.
        return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
    };
    const double fx = f(x), fy = f(y), fz = f(z);
    return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
            static_cast<float>(200.0 * (fy - fz))};
}

float ColorVision::DeltaE2000(const Lab& x, const Lab& y) {
    const double L1 = x.L, a1 = x.a, b1 = x.b, L2 = y.L, a2 = y.a, b2 = y.b;
    const double pow25to7 = 6103515625.0;  // 25^7
    const double cBar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
    const double cBar7 = std::pow(cBar, 7.0);
    // Stretches a for dull colours: g is near 0.5 at low chroma, about 0.146 at 25, and fades
    // towards 0 for vivid ones.
    const double g = 0.5 * (1.0 - std::sqrt(cBar7 / (cBar7 + pow25to7)));
    const double a1p = (1.0 + g) * a1, a2p = (1.0 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    const double h1p = HueDegrees(b1, a1p), h2p = HueDegrees(b2, a2p);

    const double dLp = L2 - L1, dCp = c2p - c1p;
    double dhp = 0.0;
    if (c1p * c2p != 0.0) {
        dhp = h2p - h1p;
        // Takes the short way round the circle: from 350 to 10 the raw difference is -340, which
        // becomes 20.
        if (dhp > 180.0) dhp -= 360.0;
        if (dhp < -180.0) dhp += 360.0;
    }
    const double dHp = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dhp / 2.0));

    const double lBarP = (L1 + L2) / 2.0, cBarP = (c1p + c2p) / 2.0;
    // If either colour is grey its hue is 0, so the plain sum is already the other colour's hue
    // and must not be halved.
    double hBarP = h1p + h2p;
    if (c1p * c2p != 0.0) {
        // Hues more than 180 apart are averaged across 0: 350 and 20 give (370 - 360) / 2 = 5, not
        // 185.
        if (std::fabs(h1p - h2p) <= 180.0)
            hBarP = (h1p + h2p) / 2.0;
        else
            hBarP = (h1p + h2p < 360.0 ? h1p + h2p + 360.0 : h1p + h2p - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hBarP - 30.0)) + 0.24 * std::cos(Radians(2.0 * hBarP)) +
                     0.32 * std::cos(Radians(3.0 * hBarP + 6.0)) -
                     0.20 * std::cos(Radians(4.0 * hBarP - 63.0));
    // A bump around hue 275, in the blues, that fades out on both sides; through rT it ties the
    // chroma and hue differences together there.
    const double dTheta = 30.0 * std::exp(-std::pow((hBarP - 275.0) / 25.0, 2.0));
    const double cBarP7 = std::pow(cBarP, 7.0);
    const double rC = 2.0 * std::sqrt(cBarP7 / (cBarP7 + pow25to7));
    const double l50 = (lBarP - 50.0) * (lBarP - 50.0);
    const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sC = 1.0 + 0.045 * cBarP;
    const double sH = 1.0 + 0.015 * cBarP * t;
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
    const double l = dLp / sL, c = dCp / sC, h = dHp / sH;
    // dTheta is at most 30 and rC stays below 2, so rT stays above -1.74 and the sum under the
    // root can't turn negative.
    return static_cast<float>(std::sqrt(l * l + c * c + h * h + rT * c * h));
}

}  // namespace engine
