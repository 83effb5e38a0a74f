// How long a tab change holds the window up: the click on a category's tab in the real
// main window, until it returns (the thumbnails arrive later, untimed), for a category of
// one texture and one of 3,000, interleaved in one run (goal: the big one at most 1.5
// times the small one plus 10 ms). Needs a display.
#include "app/MainForm.h"
#include "app/TabControl.h"
#include "cg/CgTexture.h"
#include "support/ScriptedPrompter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

namespace {

struct TLibrary {
    QTemporaryDir Root;
    TScriptedPrompter Prompter; // every box answered with its first button
    std::unique_ptr<TMainForm> Form;

    TLibrary() {
        TCGTexture texture;
        texture.SetWidth(64);
        texture.SetHeight(64);
        for (const auto& [category, count] : {std::pair{"Alone", 1}, std::pair{"Many", 3000}}) {
            QDir(Root.path()).mkpath(QString("textures/") + category);
            for (int i = 0; i < count; ++i)
                texture.SaveToFile(QString("%1/textures/%2/t%3.cgi")
                                       .arg(Root.path(), category)
                                       .arg(i, 4, 10, QChar('0'))
                                       .toStdString());
        }
        QDir::setCurrent(Root.path());
        Form = std::make_unique<TMainForm>(Prompter);
        Form->show();
        Form->findChild<QTabWidget*>("PageControl1")->setCurrentIndex(3);
        Settle();
    }
    void Settle() {
        while (!Form->TexturePageLoaded())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
    }
    // The click on the tab, timed; then back to the other tab and every thumbnail read,
    // untimed, so that each timed change starts from the same place.
    double ChangeTo(const QString& category, const QString& other) {
        auto* tabs = Form->findChild<TTabControl*>("TexTabCtl");
        const int index = int(tabs->TabTexts().indexOf(category));
        QElapsedTimer clock;
        clock.start();
        tabs->Tab(index)->click();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        Settle();
        tabs->Tab(int(tabs->TabTexts().indexOf(other)))->click();
        Settle();
        return seconds;
    }
};

TLibrary& Library() {
    static TLibrary library;
    return library;
}

void BM_TabChange(benchmark::State& state) {
    const bool many = state.range(0) > 1;
    for (auto _ : state)
        state.SetIterationTime(
            Library().ChangeTo(many ? "Many" : "Alone", many ? "Alone" : "Many"));
}

BENCHMARK(BM_TabChange)
    ->Arg(1)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1) // the median of single changes: a few preempted ones do not count
    ->Repetitions(40)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Library().Form.reset();
    return 0;
}
