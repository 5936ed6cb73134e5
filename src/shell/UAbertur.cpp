#include "shell/UAbertur.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/Colors.h"
#include "platform/ui/Image.h"

namespace {

QLabel* letreiroAbertura(const QString& texto, QWidget* parent, const QString& estilo) {
    auto* l = new QLabel(texto, parent);
    l->setStyleSheet(estilo);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

}  // namespace

TFrmAbertura::TFrmAbertura(const QString& diretorioPrograma, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmAbertura"));
    setWindowTitle(QStringLiteral(" "));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(561, 205);

    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    auto* Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3->setLineWidth(3);
    Panel3->setAutoFillBackground(true);
    Panel3->setStyleSheet(QStringLiteral("#Panel3 { background: white; }"));
    fora->addWidget(Panel3);

    auto* linha = new QHBoxLayout(Panel3);
    ImageImg_Entr = new ui::Image(Panel3);
    ImageImg_Entr->setObjectName(QStringLiteral("ImageImg_Entr"));
    ImageImg_Entr->setFixedSize(289, 199);
    linha->addWidget(ImageImg_Entr);

    // The lettering: "Vesk® 2008" with a shadowed year, the product line and the version.
    const QString azul = ui::Colors::fromVcl(37618).name();
    auto* texto = new QVBoxLayout;
    auto* marca = new QHBoxLayout;
    marca->addWidget(letreiroAbertura(QStringLiteral("Vesk"), Panel3,
                              QStringLiteral("font: bold 24px Arial; color: %1;").arg(azul)));
    marca->addWidget(letreiroAbertura(QString::fromUtf8("®"), Panel3, QStringLiteral("color: %1;").arg(azul)), 0,
                     Qt::AlignTop);
    marca->addWidget(letreiroAbertura(QStringLiteral("2008"), Panel3,
                              QStringLiteral("font: bold 24px Arial; color: %1;")
                                  .arg(ui::Colors::fromVcl(13290186).darker(130).name())));
    marca->addStretch();
    texto->addStretch();
    texto->addLayout(marca);
    texto->addWidget(letreiroAbertura(QString::fromUtf8("Gestão Vovezedezir"), Panel3,
                              QStringLiteral("font: bold 16px Arial; color: silver;")));
    texto->addWidget(letreiroAbertura(QString::fromUtf8("Versão 2.4"), Panel3, QStringLiteral("font: 10px Tahoma; color: gray;")));
    texto->addStretch();
    linha->addLayout(texto, 1);

    const QString figura = diretorioPrograma + QStringLiteral("img/img_entr.jpg");
    if (QFile::exists(figura))
        ImageImg_Entr->LoadFromFile(figura);

    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}
