/*
 * Turns collected series into the text of an SVG chart and writes it to a file. SetX, Add and Mark
 * only store data, so they may come in any order before Document or Write. Document gives each
 * series a panel with its own vertical scale, while the horizontal scale is shared and the marks
 * are drawn again in each panel. The x values must be ascending, because the first and the last
 * are taken as the range.
 */
#include "app/game/SvgPlot.h"

#include "engine/storage/FileIo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Sizes in SVG units: a panel is 190 high and the next starts 230 further down, the first one at
// 50.
constexpr double kWidth = 900, kPanelHeight = 190, kLeft = 80, kRight = 30, kTop = 50, kGap = 40;

// Serves both labels and coordinates. 1234567 gives 1.23e+06, 42.0 gives 42 and 3.14159 gives
// 3.14; the tolerance lets a value a rounding error away from a whole number print as whole.
std::string Number(double v) {
    char text[32];
    if (std::fabs(v) >= 1e6)
        std::snprintf(text, sizeof text, "%.3g", v);
    else if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Goes through the input once, character by character, so the ampersand of an entity just written
// is not escaped again.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string SvgPlot::Document() const {
    // Three series give 50 + 3 * 230 + 30 = 770.
    const double height = kTop + series_.size() * (kPanelHeight + kGap) + 30;
    const double plotWidth = kWidth - kLeft - kRight;
    const double xMin = x_.empty() ? 0 : x_.front();
    // The range is at least 1 wide, so px never divides by zero: a single race numbered 1 gets the
    // range 1 to 2.
    const double xMax = x_.empty() ? 1 : std::max(x_.back(), xMin + 1);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">" << Escape(title_)
        << "</text>\n";
    for (size_t s = 0; s < series_.size(); ++s) {
        const Series& series = series_[s];
        const double top = kTop + s * (kPanelHeight + kGap);
        double lo = 0, hi = 1;
        if (!series.values.empty()) {
            // Zero is always inside the scale: values from 20 to 80 are drawn on 0 to 80. The tiny
            // addition keeps hi above lo when the values are all zero, which py needs for its
            // division.
            lo = std::min(0.0, *std::min_element(series.values.begin(), series.values.end()));
            hi = std::max(lo + 1e-9, *std::max_element(series.values.begin(), series.values.end()));
        }
        auto px = [&](double x) { return kLeft + (x - xMin) / (xMax - xMin) * plotWidth; };
        // SVG's y grows downwards, so lo lands on the panel's bottom edge and hi on its top.
        auto py = [&](double y) { return top + kPanelHeight - (y - lo) / (hi - lo) * kPanelHeight; };
        svg << "<g class=\"series\" data-name=\"" << Escape(series.name) << "\">\n"
            << "<rect x=\"" << kLeft << "\" y=\"" << top << "\" width=\"" << plotWidth << "\" height=\""
            << kPanelHeight << "\" fill=\"#f6f8fb\" stroke=\"#c9d1dc\"/>\n"
            << "<text x=\"" << kLeft + 8 << "\" y=\"" << top + 16 << "\" fill=\"" << series.colour
            << "\" font-weight=\"bold\">" << Escape(series.name) << "</text>\n"
            << "<text x=\"" << kLeft - 6 << "\" y=\"" << top + 10 << "\" text-anchor=\"end\">" << Number(hi)
            << "</text>\n"
            << "<text x=\"" << kLeft - 6 << "\" y=\"" << top + kPanelHeight << "\" text-anchor=\"end\">"
            << Number(lo) << "</text>\n";
        for (const Moment& mark : marks_)
            svg << "<line class=\"mark\" x1=\"" << Number(px(mark.x)) << "\" y1=\"" << top << "\" x2=\""
                << Number(px(mark.x)) << "\" y2=\"" << top + kPanelHeight
                << "\" stroke=\"#d62728\" stroke-opacity=\"0.45\"><title>" << Escape(mark.label)
                << "</title></line>\n";
        svg << "<polyline fill=\"none\" stroke=\"" << series.colour << "\" stroke-width=\"2\" points=\"";
        // Only points that have both an x and a value are drawn: five values with three x give
        // three points.
        const size_t n = std::min(series.values.size(), x_.size());
        for (size_t i = 0; i < n; ++i)
            svg << (i ? " " : "") << Number(px(x_[i])) << "," << Number(py(series.values[i]));
        svg << "\"/>\n</g>\n";
    }
    // The gap after the last panel is taken off again, which puts the text 16 below its edge: with
    // three series the panel ends at 700 and the text sits at 716.
    const double axisY = kTop + series_.size() * (kPanelHeight + kGap) - kGap + 16;
    svg << "<text x=\"" << kLeft << "\" y=\"" << axisY << "\">" << Number(xMin) << "</text>\n"
        << "<text x=\"" << kLeft + plotWidth << "\" y=\"" << axisY << "\" text-anchor=\"end\">"
        << Number(xMax) << "</text>\n"
        << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << axisY << "\" text-anchor=\"middle\">"
        << Escape(xLabel_) << "</text>\n</svg>\n";
    return svg.str();
}

void SvgPlot::Write(const std::string& path) const {
    // The whole text is built before the file is touched. An empty string from ReplaceFile means
    // success.
    const std::string error = engine::FileIo::ReplaceFile(path, path + ".tmp", Document());
    if (!error.empty()) throw std::runtime_error(error);
}
