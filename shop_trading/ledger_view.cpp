/*
 * Draws the ledger tab from Ledger's stored deals: a page of rows, a line of today's totals and
 * the coin chart. Enabling it fills all three from page 0. After that update() compares the newest
 * stored id with newestShown_, which showPage() sets, and refills everything when they differ;
 * otherwise it redraws just the chart at intervals. The page buttons move page_ by one and refill
 * the rows alone.
 */
#include "shop_trading/ledger_view.h"

#include <time.h>

#include <algorithm>
#include <string>

#include "engine_interface/time.h"
#include "game_common/button_feedback.h"
#include "game_common/scene_objects.h"
#include "shop_trading/ledger.h"
#include "shop_trading/ledger_recorder.h"

namespace {

constexpr int kColumns = 6;  // texts of a row: time, side, item, price, catalogue price, profit

std::string coins(int64_t n) {
    return (n < 0 ? "-$" : "$") + std::to_string(n < 0 ? -n : n);
}

// The plus is added here and the minus comes from coins(): 15 reads +$15 and -15 reads -$15, each
// in its own colour.
std::string profitText(int64_t n) {
    if (n == 0) return "$0";
    return (n > 0 ? "<color=#4CD27A>+" : "<color=#FF6B5E>") + coins(n) + "</color>";
}

// Today's deals by the clock; older ones with their date.
std::string timeText(int64_t time, int64_t today) {
    const time_t t = time_t(time);
    tm local{};
    localtime_r(&t, &local);
    char text[32];
    strftime(text, sizeof text, time >= today ? "%H:%M:%S" : "%d %b %H:%M", &local);
    return text;
}

}  // namespace

void LedgerView::onEnable() {
    page_ = 0;
    showPage();
    showTotals();
    showChart();
}

// New deals come in at the top: the page and the totals follow them; the chart follows the
// clock of play.
void LedgerView::update() {
    // An empty ledger gives id 0, so showPage() leaves newestShown_ at 0 and the first stored deal
    // sets off a refill. page_ is kept, so on an older page the deals move down a row.
    if (Ledger::newest(0).id != newestShown_) {
        showPage();
        showTotals();
        showChart();
    } else if (engine::time::unscaledTime() - chartAt_ >= kChartEvery) {
        showChart();
    }
}

int LedgerView::pages() const {
    const int perPage = std::max<int>(1, int(rows.size()));
    // Rounds up: 11 deals on 5 rows give (11 + 4) / 5 = 3 pages. No deals still make one page, and
    // an empty rows list counts as one row so the division holds.
    return std::max(1, (Ledger::shownDeals() + perPage - 1) / perPage);
}

void LedgerView::OlderPage() {
    if (page_ + 1 < pages()) ++page_;
    showPage();
    playClickSound();
}

void LedgerView::NewerPage() {
    if (page_ > 0) --page_;
    showPage();
    playClickSound();
}

void LedgerView::showPage() {
    const int shown = Ledger::shownDeals();
    const int perPage = int(rows.size());
    page_ = std::min(page_, pages() - 1);
    newestShown_ = Ledger::newest(0).id;
    const int64_t today = Ledger::startOfDay(Ledger::now());
    // Starts every id at 0, so a row without an object or a deal reports 0 through shownId().
    rowIds_.assign(rows.size(), 0);
    for (int r = 0; r < perPage; ++r) {
        engine::Object* row = rows[size_t(r)].get();
        if (!row) continue;
        // Counts from the newest deal: page_ 2 with 5 rows and r = 1 asks for index 11. An index
        // past the last gives id 0, which hides the row.
        const Ledger::Deal d = Ledger::newest(page_ * perPage + r);
        rowIds_[size_t(r)] = d.id;
        row->setActive(d.id != 0);
        if (d.id == 0) continue;
        const std::string texts[kColumns] = {
            timeText(d.time, today), d.side == DealSide::Buyer ? "Buyer" : "Seller",
            std::string(d.item),     coins(d.price),
            coins(d.catalogue),      profitText(d.profit())};
        for (int c = 0; c < kColumns; ++c)
            if (auto* text = componentAt<engine::Text>(*row, "[" + std::to_string(c) + "]"))
                text->text = texts[c];
    }
    const int first = page_ * perPage;
    setText(pageText, shown == 0 ? "No deals yet"
                                 : std::to_string(first + 1) + "-" +
                                       std::to_string(std::min(shown, first + perPage)) + " of " +
                                       std::to_string(shown));
    setActive(newerBtn, page_ > 0);
    setActive(olderBtn, page_ + 1 < pages());
}

void LedgerView::showTotals() {
    const int64_t today = Ledger::startOfDay(Ledger::now());
    // Past midday tomorrow lies in tomorrow whatever the clocks do tonight.
    const Ledger::Totals t = Ledger::totals(today, Ledger::startOfDay(today + 36 * 3600));
    setText(totalsText, "TODAY  " + std::to_string(t.deals()) + " deals   sold " +
                            std::to_string(t.sales) + " for " + coins(t.takings) + "   bought " +
                            std::to_string(t.purchases) + " for " + coins(t.paid) + "   profit " +
                            profitText(t.profit));
}

int64_t LedgerView::chartSpan(int64_t nowMillis) {
    const auto first = Ledger::firstCoins();
    const int64_t played = first ? nowMillis - first->playMillis : 0;
    // Twenty minutes played give twenty, three hours give one hour, and five seconds or no coins
    // noted give one minute. The span is thus never 0, for which Ledger::chart() returns no
    // points.
    return std::clamp(played, kShortestSpanMillis, kChartSpanMillis);
}

// The last hour of play, or all of it when shorter: a few minutes of trading fill the chart.
void LedgerView::showChart() {
    // Set before the check for a chart, so that without one update() still waits out kChartEvery
    // instead of coming back each frame.
    chartAt_ = engine::time::unscaledTime();
    auto* line = chart.get();
    if (!line) return;
    const int64_t now = LedgerRecorder::playMillisNow(), span = chartSpan(now);
    int64_t lowest = 0, highest = 0;
    Ledger::chart(now, span, line->points, lowest, highest);
    const bool any = !line->points.empty();
    setText(chartHigh, any ? coins(highest) : "");
    setText(chartLow, any ? coins(lowest) : "");
    // To the nearest minute: 90 seconds read as 2, and from 59.5 minutes on it is an hour.
    const int64_t minutes = (span + 30'000) / 60'000;
    setText(chartStart, minutes >= 60  ? "an hour ago"
                        : minutes == 1 ? "a minute ago"
                                       : std::to_string(minutes) + " min ago");
}

void LedgerView::reflect(engine::Reflect<LedgerView>& r) {
    r.field<&LedgerView::rows>("rows")
        .field<&LedgerView::totalsText>("totalsText")
        .field<&LedgerView::pageText>("pageText")
        .field<&LedgerView::olderBtn>("olderBtn")
        .field<&LedgerView::newerBtn>("newerBtn")
        .field<&LedgerView::chart>("chart")
        .field<&LedgerView::chartHigh>("chartHigh")
        .field<&LedgerView::chartLow>("chartLow")
        .field<&LedgerView::chartStart>("chartStart")
        .op<&LedgerView::OlderPage>("OlderPage")
        .op<&LedgerView::NewerPage>("NewerPage");
}
