// The file's text pane and the problems list after a write on the factory file: the pane takes
// the new text (one value changed, the highlighted line kept) and is painted; the problems list
// takes the validator's findings of the new text, the check included.
#include "core/catalogue/Catalogue.h"
#include "core/insight/Validator.h"
#include "ui/FileTextPane.h"
#include "ui/ProblemsPane.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <string>

using namespace tacticon;

namespace {

std::string FactoryText() {
    QFile file(QString(TACTICON_DATA_DIR) + "/factory-rules.ini");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The factory text and the same with [1TNK] Cost=700 written as 770, as a write leaves it.
struct TwoTexts {
    std::string before = FactoryText();
    std::string after = [this] {
        std::string text = before;
        const std::size_t at = text.find("Cost=700", text.find("[1TNK]"));
        text.replace(at, 8, "Cost=770");
        return text;
    }();
};

void BM_TextPaneFollowsAWrite(benchmark::State& state) {
    const TwoTexts texts;
    FileTextPane pane;
    pane.resize(600, 800);
    pane.show();
    pane.ShowText(texts.before);
    pane.ShowKey("1TNK", "Cost");
    QApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        pane.ShowText(flip ? texts.before : texts.after);
        pane.repaint();
        flip = !flip;
    }
}
BENCHMARK(BM_TextPaneFollowsAWrite)->Unit(benchmark::kMillisecond);

void BM_ProblemsRefresh(benchmark::State& state) {
    const TwoTexts texts;
    const Validator validator(Catalogue::Instance());
    ProblemsPane pane;
    pane.resize(600, 300);
    pane.show();
    QApplication::processEvents();
    bool flip = false;
    for (auto _ : state) {
        pane.ShowFindings(validator.Check(flip ? texts.before : texts.after));
        pane.repaint();
        flip = !flip;
    }
}
BENCHMARK(BM_ProblemsRefresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
