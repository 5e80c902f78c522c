#pragma once
// The shop computer's third tab, the ledger: a page of deals newest first (time, the customer's
// side, item, price, catalogue price, profit or loss), the day's totals, and a chart of the
// coins over the last hour of play drawn as a line. Shows only deals already stored, and keeps
// up with new ones while open.
#include <cstdint>
#include <vector>

#include "engine_interface/component.h"
#include "engine_interface/object.h"
#include "engine_interface/reflect.h"
#include "engine_interface/ui.h"

class LedgerView : public engine::Component {
public:
    static constexpr const char* kTypeName = "LedgerView";
    static constexpr int64_t kChartSpanMillis = 3600 * 1000;  ///< The last hour of play...
    static constexpr int64_t kShortestSpanMillis =
        60 * 1000;                            ///< ...or all of it, a minute at least.
    static constexpr double kChartEvery = 1;  ///< Real seconds between redraws of the chart.

    /// One object per line of a page; its children 0 to 5 hold the texts of the time, the side,
    /// the item, the price, the catalogue price and the profit or loss.
    std::vector<engine::Ref<engine::Object>> rows;
    engine::Ref<engine::Text> totalsText;  ///< The day's totals.
    engine::Ref<engine::Text> pageText;    ///< Which deals the page shows.
    engine::Ref<engine::Object> olderBtn, newerBtn;
    engine::Ref<engine::LineChart> chart;
    engine::Ref<engine::Text> chartHigh, chartLow;  ///< The coins at the chart's top and bottom.
    engine::Ref<engine::Text> chartStart;  ///< How long ago its left edge was: "12 min ago".

    /// The play the chart spans up to `nowMillis`: the last hour, or all of it when it is
    /// shorter, a minute at least.
    static int64_t chartSpan(int64_t nowMillis);

    void OlderPage();
    void NewerPage();
    /// The id of the deal on row `row` of the page as last filled; 0 for an empty row.
    int64_t shownId(size_t row) const { return row < rowIds_.size() ? rowIds_[row] : 0; }

    void onEnable();
    void update();
    static void reflect(engine::Reflect<LedgerView>& r);

private:
    void showPage();
    void showTotals();
    void showChart();
    int pages() const;

    int page_ = 0;
    int64_t newestShown_ = -1;     ///< The newest deal when the page was last filled.
    std::vector<int64_t> rowIds_;  ///< The deal on each row, as last filled.
    double chartAt_ = 0;           ///< Real time of the last redraw of the chart.
};
