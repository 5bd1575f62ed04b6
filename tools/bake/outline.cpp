#include "outline.h"

#include <algorithm>
#include <cmath>

#include "shot.h"

namespace bake {
namespace {

/// Anything fainter is a shadow.
constexpr int kSolidAlpha = 200;

struct Point {
    double x;
    double y;

    auto operator<=>(const Point&) const = default;
};

using Polygon = std::vector<Point>;

/// Twice the area of the triangle; positive when it runs clockwise on the screen.
double turn(Point a, Point b, Point c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double area(const Polygon& polygon) {
    double sum = 0;
    for (size_t i = 2; i < polygon.size(); ++i) sum += turn(polygon[0], polygon[i - 1], polygon[i]);
    return sum / 2;
}

/// The convex hull of the solid pixels, about the image's centre.
Polygon hullOf(const Image& image) {
    Polygon points;
    for (int x = 0; x < image.width; ++x) {
        for (int y = 0; y < image.height; ++y) {
            if (image.alpha(x, y) < kSolidAlpha) continue;
            points.push_back({x + 0.5 - image.width / 2.0, y + 0.5 - image.height / 2.0});
        }
    }
    if (points.size() < 3) fail("there is nothing to trace");
    Polygon hull;
    for (int side = 0; side < 2; ++side) {
        const size_t base = hull.size();
        for (Point point : points) {
            while (hull.size() >= base + 2 && turn(hull[hull.size() - 2], hull.back(), point) <= 0) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

/// The `count` corners of `hull` that enclose most, among those that include its corner `first`.
Polygon bestCornersFrom(Polygon hull, size_t first, size_t count) {
    std::ranges::rotate(hull, hull.begin() + static_cast<ptrdiff_t>(first));
    // best[i] is the largest polygon of the present corner count that ends at corner i.
    std::vector<Polygon> best(hull.size());
    best[0] = {hull[0]};
    for (size_t corners = 2; corners <= count; ++corners) {
        std::vector<Polygon> longer(hull.size());
        for (size_t last = 1; last < hull.size(); ++last) {
            for (size_t before = 0; before < last; ++before) {
                if (best[before].empty()) continue;
                Polygon candidate = best[before];
                candidate.push_back(hull[last]);
                if (longer[last].empty() || area(candidate) > area(longer[last])) longer[last] = candidate;
            }
        }
        best = std::move(longer);
    }
    std::erase_if(best, [](const Polygon& polygon) { return polygon.empty(); });
    return std::ranges::max(best, {}, area);
}

/// A polygon of `count` corners with the shape and the area of `hull`.
Polygon simplified(const Polygon& hull, size_t count) {
    if (hull.size() < count) fail("the shape has fewer than {} corners", count);
    Polygon best;
    for (size_t first = 0; first < hull.size(); ++first) {
        Polygon candidate = bestCornersFrom(hull, first, count);
        if (area(candidate) > area(best)) best = std::move(candidate);
    }
    const double growth = std::sqrt(area(hull) / area(best));
    for (Point& point : best) point = {point.x * growth, point.y * growth};
    return best;
}

}  // namespace

Json traceOutlines(const Output& output, const fs::path& commonFile) {
    const Json& outline = output.fields.at("outline");
    Strip strip = output.strips[0];
    strip.fields["vars"]["tracing"] = 1;
    const Drawing drawing(strip.fields["svg"].get<std::string>(), commonFile);
    const double scale = outline.at("scale");

    Json shapes = Json::array();
    for (size_t i = 0; i < outline.at("vertices").size(); ++i) {
        const Image image = shoot(drawing, strip, outline.at("frames").at(i).get<int>() - 1, 1);
        Json coordinates = Json::array();
        for (Point point : simplified(hullOf(image), outline["vertices"][i])) {
            for (double value : {point.x, point.y}) coordinates.push_back(std::lround(value / scale));
        }
        shapes.push_back({{"shape", coordinates}});
    }
    const Json& offset = outline.at("offset");
    return {{"offset", {{"x", offset.at(0)}, {"y", offset.at(1)}}}, {"shapes", shapes}};
}

}  // namespace bake
