#include "ScriptedForms.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>

#include "platform/os/ScriptedAnswers.h"
#include "platform/ui/Form.h"

std::unique_ptr<ScriptedForms> ScriptedForms::fromEnvironment() {
    // A scripted run never waits on a real modal form: with answers scripted and no forms script, every
    // modal form is cancelled.
    const QString path = qEnvironmentVariable("VESK_SCRIPTED_FORMS");
    if (path.isEmpty())
        return qEnvironmentVariableIsEmpty("VESK_SCRIPTED_ANSWERS") ? nullptr : std::make_unique<ScriptedForms>(QStringList());
    QFile file(path);
    QStringList lines;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (!line.trimmed().isEmpty() && !line.startsWith('#'))
                lines << line.trimmed();
    return std::make_unique<ScriptedForms>(lines);
}

void ScriptedForms::drive(ui::Form& form) {
    // The first line still unused for this form's name: a script may name forms that a given run skips
    // (the first-user form on a data folder that has users).
    QStringList words;
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].section(' ', 0, 0) == form.objectName()) {
            words = lines_.takeAt(i).split(' ', Qt::SkipEmptyParts);
            break;
        }
    if (words.isEmpty()) {
        os::ScriptedAnswers::logBox("Form", form.objectName(), "unexpected");
        form.SetModalResult(ui::Form::mrCancel);
        return;
    }
    for (const QString& word : words.mid(1)) {
        const QString name = word.section('=', 0, 0);
        const QString value = word.section('=', 1);
        if (name == "press") {
            if (auto* button = form.findChild<QAbstractButton*>(value))
                ui::press(button);
        } else if (auto* edit = form.findChild<QLineEdit*>(name)) {
            edit->setText(value);
        }
    }
    if (form.isVisible() && form.ModalResult() == ui::Form::mrNone) {
        os::ScriptedAnswers::logBox("Form", form.objectName(), "still open");
        form.SetModalResult(ui::Form::mrCancel);
    }
}
