#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace tacticon {

// The balance window's charts: cost against strength and cost against damage per minute, one
// labelled point per unit, so that outliers stand out. Built with Qt Charts where the build has
// it (TACTICON_HAS_CHARTS); elsewhere (the Windows build) it says "Charts are not in this build".
class BalanceChartsPanel : public QWidget {
public:
    struct Point {
        QString name;
        double cost = 0;
        double strength = 0;
        std::optional<double> perMinute; // no weapon: not on the second chart
    };

    explicit BalanceChartsPanel(QWidget* parent = nullptr);
    ~BalanceChartsPanel() override;

    void SetPoints(std::vector<Point> points);

    // What the charts show, for tests: the points of chart 0 (strength) or 1 (damage per
    // minute), and where a named point is (x the cost).
    int PointCount(int chart) const;
    std::optional<QPointF> PointOf(const QString& name, int chart) const;

    static bool Available();

private:
    struct Charts;
    std::vector<Point> m_points;
    // One of the two is used, as the build has Qt Charts or not.
    [[maybe_unused]] Charts* m_charts = nullptr;
    [[maybe_unused]] QLabel* m_note = nullptr;
};

// The About box's line on the charts: what a build without Qt Charts leaves out of View > Balance;
// empty when the charts are built.
QString BalanceChartsAboutLine();

} // namespace tacticon
