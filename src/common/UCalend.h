#pragma once

#include <QDate>
#include <QString>

#include "platform/ui/Form.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;

namespace db {
class Field;
}
namespace os {
class Clock;
}
namespace ui {
class LinkLabel;
class MonthCalendar;
}  // namespace ui

namespace common {

// The shared date prompt opened by the "Calend" button beside every date edit: a month grid starting on
// Sunday, buttons for the previous/next month and year, and today's (working) date as a link.
// The caller appends its suffix to the caption, sets the date, runs it modally and reads Calendar1.
class TFrmCalend : public ui::Form {
    Q_OBJECT
public:
    TFrmCalend(ui::Context& context, const os::Clock& clock, QWidget* parent = nullptr);

    static QString CaptionBase();  // "Vesk - Data"

    ui::MonthCalendar* Calendar1;
    QLabel* TitleLabel;
    QToolButton* SpBAnoAnterior;
    QToolButton* SpBAnoPosterior;
    QToolButton* SpBMesAnterior;
    QToolButton* SpBProxMes;
    QLabel* Label1;
    ui::LinkLabel* LbHoje;
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void Calendar1Change();
    void SpBAnoAnteriorClick();
    void SpBAnoPosteriorClick();
    void SpBMesAnteriorClick();
    void SpBProxMesClick();
    void LbHojeClick();
    void BtnOkClick(QAbstractButton* sender);

    const os::Clock& clock_;
    // Set by the two buttons: any other way of closing (Alt+F4, the window manager) is refused.
    bool closingByButton_ = false;
};

// Opens the prompt on `dateText` (today when it holds no date). "&Confirma" returns the chosen date as
// "dd/MM/yyyy"; "C&ancelar" returns `dateText` exactly as it was passed.
QString PedeData(ui::Context& context, const os::Clock& clock, const QString& dateText, const QString& suffix);

// Opens the prompt on the field's date (today when null). On "&Confirma" with a suffix the date is
// written into the field, only while its dataset is being edited or inserted, and "" is returned; with
// no suffix the field is left alone and the chosen date is returned, for callers that act on each
// change themselves. "C&ancelar" returns "".
QString PedeDataCampo(ui::Context& context, const os::Clock& clock, db::Field& field, const QString& suffix);

}  // namespace common
