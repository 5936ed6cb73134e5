#pragma once

#include <QMainWindow>

// The main window: lives for the whole run and owns the connections and the shared datasets.
class TFrmPrinc : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrinc(QWidget* parent = nullptr);
};
