/*
 * Shows two scatter charts, strength against cost and damage per minute against cost, when the
 * build has Qt Charts, and a centred note in their place when it does not. SetPoints keeps the
 * points in both builds; with charts it refills each series, rescales both axes and gives every
 * point a text label. The labels are moved again whenever a chart's plot area changes. PointCount
 * and PointOf read from the series in the charts build and from the kept points otherwise, so the
 * same queries work in both builds.
 */
#include "ui/BalanceCharts.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#ifdef TACTICON_HAS_CHARTS
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QScatterSeries>
#include <QValueAxis>

#include <array>
#endif

namespace tacticon {

#ifdef TACTICON_HAS_CHARTS
// Holds the Qt Charts objects behind a pointer, so the header needs none of their includes; the
// constructor allocates it and the destructor deletes it.
struct BalanceChartsPanel::Charts {
    struct One {
        QChart* chart = nullptr;
        QChartView* view = nullptr;
        QScatterSeries* series = nullptr;
        QValueAxis* x = nullptr;
        QValueAxis* y = nullptr;
        // names[i] and labels[i] belong to the i-th point of the series; SetPoints fills all three
        // in one pass so their indices stay in step.
        std::vector<QString> names; // one per point of the series
        std::vector<QGraphicsSimpleTextItem*> labels;
    };
    std::array<One, 2> charts;

    // Each point's name beside it, moved whenever the plot area changes.
    static void PlaceLabels(One& one) {
        // The loop is bounded by both sizes, so a label list and a point list of different lengths
        // never index past either one.
        const QList<QPointF> points = one.series->points();
        for (std::size_t i = 0;
             i < one.labels.size() && i < static_cast<std::size_t>(points.size()); ++i) {
            const QPointF at =
                one.chart->mapToPosition(points[static_cast<qsizetype>(i)], one.series);
            // mapToPosition turns the value into chart coordinates; the offset puts the label's
            // corner 5 pixels right of and 16 above the marker, e.g. a marker at (200, 100) gets
            // its label at (205, 84).
            one.labels[i]->setPos(at + QPointF(5, -16));
        }
    }
};
#endif

// An empty string when the charts are built, which tells the About box to leave the line out.
QString BalanceChartsAboutLine() {
    if (BalanceChartsPanel::Available()) {
        return {};
    }
    return QStringLiteral("This build has no charts: View > Balance shows its tables and the "
                          "damage matrix without them.");
}

bool BalanceChartsPanel::Available() {
#ifdef TACTICON_HAS_CHARTS
    return true;
#else
    return false;
#endif
}

BalanceChartsPanel::BalanceChartsPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
#ifdef TACTICON_HAS_CHARTS
    // Index 0 of each array is the strength chart and index 1 the damage chart, matching the order
    // of m_charts->charts.
    m_charts = new Charts;
    const char* titles[] = {"Cost against Strength", "Cost against damage per minute (Primary)"};
    const char* yTitles[] = {"Strength", "Damage per minute"};
    const char* names[] = {"strengthChartView", "damageChartView"};
    for (std::size_t i = 0; i < m_charts->charts.size(); ++i) {
        Charts::One& one = m_charts->charts[i];
        one.chart = new QChart;
        one.chart->setTitle(QString::fromLatin1(titles[i]));
        one.chart->legend()->hide();
        one.series = new QScatterSeries(one.chart);
        one.series->setMarkerSize(9);
        one.chart->addSeries(one.series);
        one.x = new QValueAxis(one.chart);
        one.x->setTitleText(QStringLiteral("Cost"));
        one.x->setLabelFormat(QStringLiteral("%d"));
        one.y = new QValueAxis(one.chart);
        one.y->setTitleText(QString::fromLatin1(yTitles[i]));
        one.y->setLabelFormat(QStringLiteral("%d"));
        one.chart->addAxis(one.x, Qt::AlignBottom);
        one.chart->addAxis(one.y, Qt::AlignLeft);
        one.series->attachAxis(one.x);
        one.series->attachAxis(one.y);
        one.view = new QChartView(one.chart, this);
        one.view->setObjectName(QString::fromLatin1(names[i]));
        one.view->setRenderHint(QPainter::Antialiasing);
        one.view->setMinimumHeight(220);
        layout->addWidget(one.view, 1);
        // The lambda captures the index and looks the chart up through m_charts, so it reaches the
        // labels SetPoints made most recently. Without it the labels keep their first positions
        // when the axes rescale or the widget is resized.
        connect(one.chart, &QChart::plotAreaChanged, this,
                [this, i] { Charts::PlaceLabels(m_charts->charts[i]); });
    }
#else
    m_note = new QLabel(QStringLiteral("Charts are not in this build."), this);
    m_note->setObjectName(QStringLiteral("chartsNote"));
    m_note->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_note);
#endif
}

BalanceChartsPanel::~BalanceChartsPanel() {
#ifdef TACTICON_HAS_CHARTS
    delete m_charts;
#endif
}

void BalanceChartsPanel::SetPoints(std::vector<Point> points) {
    // Kept in both builds; without charts, PointCount and PointOf answer from this copy.
    m_points = std::move(points);
#ifdef TACTICON_HAS_CHARTS
    for (std::size_t i = 0; i < m_charts->charts.size(); ++i) {
        Charts::One& one = m_charts->charts[i];
        // The previous points' labels are deleted before new ones are made, so labels do not pile
        // up on the chart over repeated calls.
        for (QGraphicsSimpleTextItem* label : one.labels) {
            delete label;
        }
        one.labels.clear();
        one.names.clear();
        QList<QPointF> xy;
        // Starting at 1 gives an empty or all-zero set an axis of 0 to 1.15 rather than a
        // zero-width range.
        double maxX = 1;
        double maxY = 1;
        for (const Point& point : m_points) {
            // Chart 1 skips units without a weapon, so its series and names can be shorter than
            // m_points.
            if (i == 1 && !point.perMinute) {
                continue;
            }
            const double y = i == 0 ? point.strength : *point.perMinute;
            xy.append(QPointF(point.cost, y));
            one.names.push_back(point.name);
            maxX = std::max(maxX, point.cost);
            maxY = std::max(maxY, y);
        }
        one.series->replace(xy);
        // 15% of headroom: a greatest cost of 1000 gives an axis up to 1150, so the outermost
        // marker and its label stay inside the plot.
        one.x->setRange(0, maxX * 1.15);
        one.y->setRange(0, maxY * 1.15);
        for (const QString& name : one.names) {
            auto* label = new QGraphicsSimpleTextItem(name, one.chart);
            label->setBrush(palette().brush(QPalette::WindowText));
            one.labels.push_back(label);
        }
        // The positions found here can be off until the chart lays itself out; the plotAreaChanged
        // connection moves the labels again when that happens.
        Charts::PlaceLabels(one);
    }
#endif
}

int BalanceChartsPanel::PointCount(int chart) const {
#ifdef TACTICON_HAS_CHARTS
    // Any chart number other than 0 is read as chart 1.
    return static_cast<int>(m_charts->charts[chart == 0 ? 0 : 1].series->count());
#else
    // Counts what the charts build would plot: every point for chart 0, and only points with a
    // damage per minute for any other number.
    return static_cast<int>(
        std::count_if(m_points.begin(), m_points.end(),
                      [chart](const Point& p) { return chart == 0 || p.perMinute.has_value(); }));
#endif
}

std::optional<QPointF> BalanceChartsPanel::PointOf(const QString& name, int chart) const {
#ifdef TACTICON_HAS_CHARTS
    const Charts::One& one = m_charts->charts[chart == 0 ? 0 : 1];
    const QList<QPointF> points = one.series->points();
    // When several points share a name, the first one is returned.
    for (std::size_t i = 0; i < one.names.size(); ++i) {
        if (one.names[i] == name) {
            return points[static_cast<qsizetype>(i)];
        }
    }
#else
    for (const Point& point : m_points) {
        if (point.name == name && (chart == 0 || point.perMinute)) {
            return QPointF(point.cost, chart == 0 ? point.strength : *point.perMinute);
        }
    }
#endif
    return std::nullopt;
}

} // namespace tacticon
