// Scene files for the display-free commands' tests, and tessarine run on them with no
// display at all.
#pragma once

#include "editing/CreateObject.h"
#include "editing/EditorState.h"
#include "editing/SceneFiles.h"
#include "scene/BaseObject.h"

#include "support/DesktopDriver.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <string>
#include <vector>

struct TProgramRun {
    int Status = -1; // -1: did not run to its end
    QString Out, Err;
};

// tessarine with the arguments, in folder, with DISPLAY and WAYLAND_DISPLAY unset and the
// variables of extra set.
inline TProgramRun RunTessarine(const QStringList& arguments, const QString& folder,
                                const QProcessEnvironment& extra = {}) {
    QProcess process;
    QProcessEnvironment env = DesktopDriver::ProgramEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    for (const QString& name : extra.keys())
        env.insert(name, extra.value(name));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(TESSARINE_BIN, arguments);
    TProgramRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.Status = process.exitCode();
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

constexpr const char* OakTexture = "textures\\Wood\\oak.cgi";

// Saves a scene of one object of each type id, the ones in textured wearing the starter
// library's oak; the texture is copied into folder's textures/ when any is textured.
inline bool WriteScene(const QString& path, const std::vector<int>& types,
                       const std::vector<int>& textured = {}) {
    TEditorState state;
    ResetScene(state);
    for (int type : types)
        CreateObject(state, type);
    for (int i = 1; i <= state.ObjectCount; ++i)
        for (int type : textured)
            if (state.Objects[size_t(i)]->Data.ObjectType == type) {
                state.Objects[size_t(i)]->Data.Textured = true;
                state.Objects[size_t(i)]->Data.TextureName = OakTexture;
            }
    if (!textured.empty()) {
        const QString folder = QFileInfo(path).absolutePath() + "/textures/Wood";
        QDir().mkpath(folder);
        QFile::copy(TESS_SOURCE_DIR "/textures/Wood/oak.cgi", folder + "/oak.cgi");
    }
    return SaveSceneToFile(state, QFile::encodeName(path).toStdString()).Outcome ==
           TSaveOutcome::Saved;
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
