/*
 * Turns per-level rows into two charts, seconds to pay and progress, each saved as PNG and as SVG.
 * WriteCharts groups the rows into one series per profile; Draw opens a PLplot stream on a
 * temporary file, runs the drawing function and moves the finished file into place. A profile's
 * position among the series picks its colour, so it looks alike in both charts. The stream keeps
 * the pen and window last set, so the order of calls matters.
 */
#include "app/balance/BalanceCharts.h"

#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <plplot/plstream.h>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace balance {
namespace {

struct Series {
    std::string profile;
    // Parallel lists with one entry per row: the same index in each belongs to the same level.
    std::vector<PLFLT> level, pay, points, speed, amount, pointsUpgrade;
};

std::vector<Series> ByProfile(const std::vector<LevelRow>& rows) {
    std::vector<Series> series;
    for (const LevelRow& r : rows) {
        // Series keep the order in which profiles first appear, which settles legend order and
        // colours. Rows of different profiles may be mixed, but those of one profile are joined by
        // the line in the order given.
        auto it = std::find_if(series.begin(), series.end(),
                               [&](const Series& s) { return s.profile == r.profile; });
        if (it == series.end()) {
            it = series.insert(series.end(), Series{});
            it->profile = r.profile;
        }
        it->level.push_back(r.level);
        it->pay.push_back(r.paySeconds);
        // Log scale: a balance below one point sits on the axis.
        it->points.push_back(std::log10(std::max(1.0f, r.pointsAfter)));
        it->speed.push_back(r.speed);
        it->amount.push_back(r.amount);
        it->pointsUpgrade.push_back(r.pointsUpgrade);
    }
    return series;
}

// Colour map 0: 0 background, 1 ink, 2 grid, 3 band, 4.. one per profile.
constexpr int kInk = 1, kGrid = 2, kBand = 3, kFirstProfile = 4;
constexpr int kProfileColours[][3] = {{31, 119, 180},  {255, 127, 14},  {44, 160, 44},
                                      {214, 39, 40},   {148, 103, 189}, {140, 86, 75},
                                      {227, 119, 194}, {127, 127, 127}};
constexpr int kProfileColourCount = sizeof(kProfileColours) / sizeof(kProfileColours[0]);

int ProfileColour(size_t i) {
    // Colours repeat after the eighth profile: index 8 gives 8 % 8 = 0 and so entry 4, the same as
    // index 0.
    return kFirstProfile + static_cast<int>(i % kProfileColourCount);
}

std::unique_ptr<plstream> OpenStream(const char* device, const fs::path& file) {
    auto pls = std::make_unique<plstream>();
    pls->sdev(device);
    pls->sfnam(file.c_str());
    pls->spage(0, 0, 1200, 720, 0, 0);
    pls->scolbg(255, 255, 255);
    // Sizes the map to 12 entries, 0 to 11, before they are filled. Device, file and page size
    // have to be set before init, which opens the device with them.
    pls->scmap0n(kFirstProfile + kProfileColourCount);
    pls->scol0(kInk, 30, 30, 30);
    pls->scol0(kGrid, 215, 215, 215);
    pls->scol0(kBand, 214, 240, 214);
    for (int i = 0; i < kProfileColourCount; ++i)
        pls->scol0(kFirstProfile + i, kProfileColours[i][0], kProfileColours[i][1],
                   kProfileColours[i][2]);
    pls->init();
    pls->font(1);
    return pls;
}

// Draws into a file beside the target and moves it over the target once the
// stream is closed, so a reader never sees half a chart.
void Draw(const fs::path& target, const char* device, const std::function<void(plstream&)>& draw) {
    // Kept in the target's directory so that the rename stays within one file system;
    // pay_seconds.png is drawn as pay_seconds.png.part.
    const fs::path temp = fs::path(target).concat(".part");
    engine::CheckReplaceable(target);
    engine::CheckReplaceable(temp);
    {
        auto pls = OpenStream(device, temp);
        draw(*pls);
    } // closing the stream finishes the file
    std::error_code error;
    // The error code form does not throw, which leaves room to delete the partial file before
    // reporting. A failure of that removal is ignored.
    fs::rename(temp, target, error);
    if (error || !fs::exists(target)) {
        fs::remove(temp, error);
        throw std::runtime_error(target.string() + ": the chart could not be written");
    }
}

// A light grid under the axes; `yopt` is PLplot's option text of the y axis.
void Frame(plstream& pls, const char* yopt) {
    pls.col0(kGrid);
    pls.lsty(1);
    pls.width(1);
    // The grid goes first so that the axes cover it. The viewport and window must be set already;
    // the zeros let PLplot choose the tick spacing.
    pls.box("g", 0, 0, "g", 0, 0);
    pls.col0(kInk);
    pls.box("bcnst", 0, 0, yopt, 0, 0);
}

void Legend(plstream& pls, const std::vector<std::string>& names, const std::vector<PLINT>& colours,
            const std::vector<PLINT>& styles) {
    const PLINT position = PL_POSITION_TOP | PL_POSITION_RIGHT | PL_POSITION_INSIDE;
    // Colours and styles need as many entries as names: PLplot reads n of each and lays them out
    // as one row of n columns.
    const PLINT n = static_cast<PLINT>(names.size());
    std::vector<PLINT> opts(n, PL_LEGEND_LINE), textColours(n, kInk);
    std::vector<PLFLT> widths(n, 2.5);
    std::vector<const char*> text;
    for (const auto& s : names)
        text.push_back(s.c_str());
    PLFLT w = 0, h = 0;
    // One row along the top right corner of the plot.
    pls.legend(&w, &h, PL_LEGEND_BACKGROUND, position, 0.0, 0.01, 0.06, 0, kGrid, 1, 1, n, n,
               opts.data(), 1.0, 0.9, 2.0, 0.0, textColours.data(), text.data(), nullptr, nullptr,
               nullptr, nullptr, colours.data(), styles.data(), widths.data(), nullptr, nullptr,
               nullptr, nullptr);
}

void PlotLine(plstream& pls, const std::vector<PLFLT>& x, const std::vector<PLFLT>& y, PLINT colour,
              PLINT style) {
    pls.col0(colour);
    pls.lsty(style);
    pls.width(2.5);
    pls.line(static_cast<PLINT>(x.size()), x.data(), y.data());
}

PLFLT LastLevel(const std::vector<Series>& series) {
    // Looks at just the last entry of each series, so the rows of a profile must come in rising
    // level order for the axis to reach its end.
    PLFLT last = 1;
    for (const Series& s : series)
        if (!s.level.empty()) last = std::max(last, s.level.back());
    return last;
}

void DrawPaySeconds(plstream& pls, const std::vector<Series>& series, const ChartBands& bands) {
    const PLFLT xmax = LastLevel(series);
    // Starting from the limit keeps its line inside the window even when payments are quicker.
    // With a limit of 30 and a slowest payment of 40, the axis ends at 40 * 1.2 = 48.
    PLFLT ymax = bands.idleLimit;
    for (const Series& s : series)
        for (PLFLT v : s.pay)
            ymax = std::max(ymax, v);
    ymax *= 1.2; // room for the legend row above the lines
    pls.adv(0);
    pls.vpor(0.1, 0.97, 0.1, 0.86);
    pls.wind(1, xmax, 0, ymax);
    // The band a holder should stay in, under everything else.
    PLFLT bx[] = {1, xmax, xmax, 1},
          by[] = {bands.holderLow, bands.holderLow, bands.holderHigh, bands.holderHigh};
    pls.col0(kBand);
    pls.fill(4, bx, by);
    Frame(pls, "bcnstv");
    PLFLT lx[] = {1, xmax}, ly[] = {bands.idleLimit, bands.idleLimit};
    pls.col0(kInk);
    pls.lsty(2);
    pls.width(1.5);
    pls.line(2, lx, ly);
    pls.lsty(1);
    pls.ptex(xmax, bands.idleLimit, 1, 0, 1.0, "idle limit ");
    pls.ptex(xmax, bands.holderHigh, 1, 0, 1.0, "holder band ");
    std::vector<std::string> names;
    std::vector<PLINT> colours, styles;
    for (size_t i = 0; i < series.size(); ++i) {
        PlotLine(pls, series[i].level, series[i].pay, ProfileColour(i), 1);
        names.push_back(series[i].profile);
        colours.push_back(ProfileColour(i));
        styles.push_back(1);
    }
    pls.col0(kInk);
    pls.lab("level", "seconds to pay", "");
    pls.mtex("t", 2.5, 0.0, 0.0, "Seconds from choosing the product to paying it off");
    Legend(pls, names, colours, styles);
}

void DrawProgress(plstream& pls, const std::vector<Series>& series) {
    const PLFLT xmax = LastLevel(series);
    // Splits the page into two plots, one above the other, which adv(1) and adv(2) then select.
    pls.ssub(1, 2);
    std::vector<std::string> names;
    std::vector<PLINT> colours, styles;
    PLFLT pmax = 1;
    int umax = 1;
    for (size_t i = 0; i < series.size(); ++i) {
        names.push_back(series[i].profile);
        colours.push_back(ProfileColour(i));
        styles.push_back(1);
        for (PLFLT v : series[i].points)
            pmax = std::max(pmax, v);
        for (const auto* list : {&series[i].speed, &series[i].amount, &series[i].pointsUpgrade})
            for (PLFLT v : *list)
                umax = std::max(umax, static_cast<int>(v));
    }

    pls.adv(1);
    pls.vpor(0.1, 0.97, 0.2, 0.8);
    // Leaves at least 0.6 of a decade free for the legend: a highest balance of 1000 is stored as
    // 3 and gives ceil(3.6) = 4.
    pls.wind(1, xmax, 0, std::ceil(pmax + 0.6));
    // The values are logarithms already; the l option just labels them as powers of ten.
    Frame(pls, "bclnstv");
    for (size_t i = 0; i < series.size(); ++i)
        PlotLine(pls, series[i].level, series[i].points, ProfileColour(i), 1);
    pls.col0(kInk);
    pls.lab("level", "points (log scale)", "");
    pls.mtex("t", 2.0, 0.0, 0.0, "Points balance when each level is paid");
    Legend(pls, names, colours, styles);

    pls.adv(2);
    pls.vpor(0.1, 0.97, 0.2, 0.8);
    // Room for the legend again: a highest level of 4 gives 4 * 1.25 + 1 = 6.
    pls.wind(1, xmax, 0, umax * 1.25 + 1);
    Frame(pls, "bcnstv");
    for (size_t i = 0; i < series.size(); ++i) {
        // Colour tells the profile and line style the upgrade. The styles 3, 1 and 2 must match
        // the legend below, where the amount curve is called value.
        PlotLine(pls, series[i].level, series[i].speed, ProfileColour(i), 3);
        PlotLine(pls, series[i].level, series[i].amount, ProfileColour(i), 1);
        PlotLine(pls, series[i].level, series[i].pointsUpgrade, ProfileColour(i), 2);
    }
    pls.col0(kInk);
    pls.lab("level", "upgrade level", "");
    pls.mtex("t", 2.0, 0.0, 0.0, "Upgrade levels");
    Legend(pls, {"value", "speed", "points"}, {kInk, kInk, kInk}, {1, 3, 2});
}

} // namespace

void WriteCharts(const fs::path& dir, const std::vector<LevelRow>& rows, const ChartBands& bands) {
    if (rows.empty()) return;
    const std::vector<Series> series = ByProfile(rows);
    // Each chart gets a stream of its own per device. A failure throws out of the loop, leaving
    // charts already written in place and later ones undone.
    for (auto [device, extension] : {std::pair{"pngcairo", ".png"}, {"svgcairo", ".svg"}}) {
        Draw(dir / (std::string("pay_seconds") + extension), device,
             [&](plstream& pls) { DrawPaySeconds(pls, series, bands); });
        Draw(dir / (std::string("progress") + extension), device,
             [&](plstream& pls) { DrawProgress(pls, series); });
    }
}

} // namespace balance

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig (behind cairo's text) and libltdl (behind PLplot's device drivers)
// keep their caches for the life of the process; the leak checker of sanitizer
// builds is told so instead of reporting them when the program ends.
extern "C" const char* __lsan_default_suppressions() {
    // The sanitizer runtime finds this function by its C name, so name and linkage must stay. Each
    // line names one library whose leaks are ignored.
    return "leak:libfontconfig.so\nleak:libltdl.so\n";
}
#endif
