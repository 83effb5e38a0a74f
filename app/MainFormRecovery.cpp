// TMainForm's recovery copy: looking at the scene on a timer, the offer at start, and the
// signals that stop the program. The rules live in editing/RecoveryKeeper.
#include "app/MainForm.h"

#include "app/Prompter.h"
#include "app/StopSignals.h"
#include "editing/RecoveryKeeper.h"
#include "editing/SceneFiles.h"

#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

void TMainForm::KeepRecoveryCopies(const std::string& folder) {
    Recovery = std::make_unique<TRecoveryKeeper>(folder, [this](const std::string& problem) {
        // On the writing thread: the box comes on the window's.
        QMetaObject::invokeMethod(
            this, [this, problem] { ReportRecoveryFailure(problem); }, Qt::QueuedConnection);
    });
    Recovery->SceneIsClean(EditorState);
    RecoveryClock.start();
    auto* timer = new QTimer(this);
    timer->setObjectName("RecoveryTimer");
    connect(timer, &QTimer::timeout, this,
            [this] { Recovery->Look(EditorState, RecoveryClock.elapsed()); });
    timer->start(int(TRecoveryKeeper::LookIntervalMs));
    new TStopSignals([this](int signal) { StopBySignal(signal); }, this);
}

void TMainForm::SceneIsClean() {
    if (Recovery)
        Recovery->SceneIsClean(EditorState);
}

void TMainForm::ReportRecoveryFailure(const std::string& problem) {
    const std::string message = problem + "\nUntil it can be written, a crash loses the changes "
                                          "made since the last save.";
    std::fprintf(stderr, "tessarine: %s\n", message.c_str());
    ShowError(message);
}

void TMainForm::StopBySignal(int signal) {
    if (Recovery)
        Recovery->WriteNow(EditorState);
    // Ends here, without unwinding: a box open at this moment would otherwise return to
    // the command that opened it, which could go on to ask or save.
    std::fflush(nullptr);
    std::_Exit(128 + signal);
}

bool TMainForm::OfferRecovery() {
    if (!Recovery)
        return false;
    TRecoveryStore& store = Recovery->Store();
    bool recovered = false;
    for (const TRecoveryCopy& copy : store.LeftCopies()) {
        const QString question =
            QFile::decodeName(QByteArray::fromStdString(RecoveryQuestion(copy)));
        if (UserPrompter.Message("Tessarine", question, TMessageIcon::Question,
                                 MessageYes | MessageNo) != MessageYes) {
            store.Discard(copy);
            continue;
        }
        const TLoadResult result = RecoverSceneFromFile(EditorState, copy.CopyPath, copy.SceneName);
        if (result.Outcome != TLoadOutcome::Loaded) {
            ShowLoadResult(result); // the copy stays for a later start
            continue;
        }
        store.Adopt(copy);
        Recovery->SceneRecovered(EditorState);
        ShowLoadResult(result);
        recovered = true;
        break;
    }
    store.ReleaseLeftCopies();
    return recovered;
}
