#pragma once

// The real program started as a separate process by a workstation user of its own (config folder, data home, event
// and box logs), as the whole-process tests start it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

#include "TempFolders.h"

namespace apptest {

inline QStringList lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

inline bool waitFor(const std::function<bool()>& done, int ms = 60000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QThread::msleep(20);
    return done();
}

// One workstation user: a config folder (settings and instance key) and a data home.
class User {
public:
    explicit User(const TempFolders& t, const QString& name) : root_(t.root() + "/" + name) {
        QDir().mkpath(root_ + "/config");
        QDir().mkpath(root_ + "/share");
        QFile answers(root_ + "/answers.txt");
        if (answers.open(QIODevice::WriteOnly))
            answers.write("Ok\n");
        // Every copy names the first supervisor when its data folder is new, then logs in.
        QFile forms(root_ + "/forms.txt");
        if (forms.open(QIODevice::WriteOnly))
            forms.write("FrmPrimeiroUsuario EditUsuario=SUPER EditSenha=ABC123 EditConfirma=ABC123 "
                        "EditFantasia=CLINICA press=BtnOk\n"
                        "FrmPedSenha EditUsuario=SUPER EditSenha=ABC123 MaskEdData=05/03/2008 press=BtnOk\n");
    }
    QString root() const { return root_; }
    // The data folder its program opens: by default its own, made at its first start.
    QString dataFolder() const { return root_ + "/share/Vesk/dados"; }
    // Its program opens `folder` instead (another workstation's, on a share).
    void useDataFolder(const QString& folder) const {
        QDir().mkpath(root_ + "/config/Vesk");
        QSettings ini(root_ + "/config/Vesk/vesk.ini", QSettings::IniFormat);
        ini.setValue("Folders/DataFolder", folder);
    }

    // A copy of the program; `tag` names its own event and box logs; `seams` adds test variables to its environment.
    std::unique_ptr<QProcess> start(const QString& tag, int quitAfterMs = -1, const QProcessEnvironment& seams = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(seams);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", root_ + "/config");
        env.insert("XDG_DATA_HOME", root_ + "/share");
        env.insert("VESK_EVENT_LOG", eventLog(tag));
        env.insert("VESK_SCRIPTED_ANSWERS", root_ + "/answers.txt");
        env.insert("VESK_SCRIPTED_FORMS", root_ + "/forms.txt");
        env.insert("VESK_BOX_LOG", boxLog(tag));
        if (quitAfterMs >= 0)
            env.insert("VESK_QUIT_AFTER_MS", QString::number(quitAfterMs));
        else
            env.remove("VESK_QUIT_AFTER_MS");
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(VESK_BINARY, {});
        p->waitForStarted(5000);
        return p;
    }
    QString eventLog(const QString& tag) const { return root_ + "/" + tag + ".events"; }
    QString boxLog(const QString& tag) const { return root_ + "/" + tag + ".boxes"; }
    QStringList events(const QString& tag) const { return lines(eventLog(tag)); }
    QStringList boxes(const QString& tag) const { return lines(boxLog(tag)); }
    bool startedOk(const QString& tag) const {
        return waitFor([&] { return events(tag).contains("logged in"); });
    }

private:
    QString root_;
};

}  // namespace apptest
