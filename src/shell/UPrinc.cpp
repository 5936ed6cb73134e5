#include "shell/UPrinc.h"

TFrmPrinc::TFrmPrinc(QWidget* parent) : QMainWindow(parent) {
    setObjectName("FrmPrinc");
}
