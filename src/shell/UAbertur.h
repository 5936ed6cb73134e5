#pragma once

#include <QWidget>

namespace ui {
class Image;
}

// The splash shown while the main window is being built: the product lettering and, when the program
// folder has it, the entry picture "img/img_entr.jpg". A missing picture leaves the box empty, silently.
class TFrmAbertura : public QWidget {
    Q_OBJECT
public:
    explicit TFrmAbertura(const QString& diretorioPrograma, QWidget* parent = nullptr);

    ui::Image* ImageImg_Entr = nullptr;
};
