#pragma once

#include <string>
#include <vector>

// A small line chart as an SVG document: one panel per series, sharing the
// x axis, so series of different units (a level, a balance, a rate) each
// keep a readable scale. Opens in any browser.
class SvgPlot {
  public:
    struct Series {
        std::string name;
        std::string colour;  // CSS colour
        std::vector<double> values;
    };

    SvgPlot(std::string title, std::string xLabel) : title_(std::move(title)), xLabel_(std::move(xLabel)) {}
    void SetX(std::vector<double> x) { x_ = std::move(x); }
    void Add(Series series) { series_.push_back(std::move(series)); }
    // A moment worth seeing (a purchase): a thin line across every panel, its label as the line's tooltip.
    void Mark(double x, std::string label) { marks_.push_back({x, std::move(label)}); }
    std::string Document() const;
    // Replaces the file whole; throws std::runtime_error when it cannot be written.
    void Write(const std::string& path) const;

  private:
    std::string title_;
    std::string xLabel_;
    std::vector<double> x_;
    std::vector<Series> series_;
    struct Moment {
        double x;
        std::string label;
    };
    std::vector<Moment> marks_;
};
