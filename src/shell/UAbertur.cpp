/*
 * Shows a frameless splash of fixed size 561×205 with the product lettering and, when present, the
 * entry picture. The first call to any Mostra* method shows a hidden strip below and grows the
 * window by AlturaFaixa while keeping its centre. The strip holds a label, a progress bar and an
 * "Encerrar" button. The button only sets encerrar_, which the caller reads through
 * EncerrarPedido; after that the two wait screens stop rewriting the label.
 */
#include "shell/UAbertur.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/db/Database.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Image.h"

namespace {

// With the strip shown, the window goes from 205 to 301 pixels high.
constexpr int AlturaFaixa = 96;

// A translucent background lets the white panel show through behind the lettering.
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
    // With delete-on-close off, closing only hides the splash, so the caller's pointer stays
    // valid.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(561, 205);

    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    auto* Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3->setLineWidth(3);
    Panel3->setAutoFillBackground(true);
    // The style is scoped to the #Panel3 object name so the white background does not cascade to
    // its child widgets.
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
    // The ® is top-aligned in the row so it sits like a superscript next to "Vesk".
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

    // The strip for an upgrade or a wait, shown only then (the splash grows to hold it).
    faixa_ = new QFrame(this);
    faixa_->setObjectName(QStringLiteral("PanelAtualizacao"));
    faixa_->setAutoFillBackground(true);
    faixa_->setFixedHeight(AlturaFaixa);
    auto* colunas = new QVBoxLayout(faixa_);
    colunas->setContentsMargins(10, 6, 10, 6);
    LbAtualizacao = new QLabel(faixa_);
    LbAtualizacao->setObjectName(QStringLiteral("LbAtualizacao"));
    LbAtualizacao->setWordWrap(true);
    colunas->addWidget(LbAtualizacao, 1);
    auto* base = new QHBoxLayout;
    PbAtualizacao = new QProgressBar(faixa_);
    PbAtualizacao->setObjectName(QStringLiteral("PbAtualizacao"));
    base->addWidget(PbAtualizacao, 1);
    BtnEncerrar = new QPushButton(QStringLiteral("Encerrar"), faixa_);
    BtnEncerrar->setObjectName(QStringLiteral("BtnEncerrar"));
    BtnEncerrar->hide();
    // Pressing the button disables it, so the flag is set once. The "Encerrando..." text stays,
    // because the wait screens return before touching the label once encerrar_ is set.
    connect(BtnEncerrar, &QPushButton::clicked, this, [this] {
        encerrar_ = true;
        BtnEncerrar->setEnabled(false);
        LbAtualizacao->setText(QStringLiteral("Encerrando..."));
    });
    base->addWidget(BtnEncerrar);
    colunas->addLayout(base);
    fora->addWidget(faixa_);
    // The strip starts hidden; mostraFaixa is the only place that shows it.
    faixa_->hide();

    // The folder is joined directly to the file name, so diretorioPrograma must already end with a
    // separator.
    const QString figura = diretorioPrograma + QStringLiteral("img/img_entr.jpg");
    if (QFile::exists(figura))
        ImageImg_Entr->LoadFromFile(figura);

    // The splash is centred on the available area of its screen. Without a screen it stays where
    // Qt places it.
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

// Returns early when the strip is already shown, so repeated calls don't keep growing the window.
// The centre is taken before the resize and restored after it, e.g. a growth of 96 moves the top
// edge up by 48.
void TFrmAbertura::mostraFaixa() {
    if (faixa_->isVisible())
        return;
    const QPoint centro = geometry().center();
    setFixedSize(561, 205 + AlturaFaixa);
    faixa_->show();
    move(centro - rect().center());
}

// Picks one of three texts: all tables done (saving), none started yet (no table name), or one in
// progress. Row counts appear only for tables of 20000 rows or more; %L uses locale digit
// grouping. For example, 5 of 12 tables done, table X with 50000 rows of which 10000 are copied,
// gives "5 de 12 tabelas refeitas (tabela X, 10.000 de 50.000 registros)". The button is hidden
// because an upgrade in progress cannot be given up.
void TFrmAbertura::MostraAtualizacao(const db::UpgradeProgress& p) {
    mostraFaixa();
    BtnEncerrar->hide();
    QString texto;
    if (p.tablesDone >= p.tables)
        texto = QStringLiteral("Atualizando o banco de dados para esta versão: %1 de %1 tabelas refeitas, gravando...")
                    .arg(p.tables);
    else if (p.table.isEmpty())
        texto = QStringLiteral("Atualizando o banco de dados para esta versão: %1 tabelas a refazer...").arg(p.tables);
    else
        // A large table's rows are counted as they are copied; its indexes are made after the last.
        texto = QStringLiteral("Atualizando o banco de dados para esta versão: %1 de %2 tabelas refeitas (tabela %3%4)...")
                    .arg(p.tablesDone)
                    .arg(p.tables)
                    .arg(p.table, p.rows < 20000            ? QString()
                                  : p.rowsCopied < p.rows ? QStringLiteral(", %L1 de %L2 registros").arg(p.rowsCopied).arg(p.rows)
                                                          : QStringLiteral(", %L1 registros copiados, refazendo os índices").arg(p.rows));
    texto += QStringLiteral("\nNão feche o sistema: a atualização é feita uma só vez.");
    LbAtualizacao->setText(texto);
    // A minimum of 1 keeps the range from becoming 0..0, which Qt shows as a busy indicator rather
    // than as progress.
    PbAtualizacao->setRange(0, std::max(p.tables, 1));
    PbAtualizacao->setValue(p.tablesDone);
}

void TFrmAbertura::MostraEspera(const QStringList& anteriores) {
    mostraFaixa();
    // With min and max both 0, the bar shows Qt's busy animation instead of a value.
    PbAtualizacao->setRange(0, 0);  // a wait of unknown length
    // Either wait may be given up: the upgrading workstation may itself be waiting for older programs to close.
    BtnEncerrar->setVisible(!encerrar_);
    // Once "Encerrar" has been pressed the label keeps "Encerrando..." while the caller winds
    // down.
    if (encerrar_)
        return;
    if (anteriores.isEmpty())
        LbAtualizacao->setText(QStringLiteral("Aguardando a atualização do banco de dados que outra estação está fazendo. "
                                              "O sistema abre assim que ela terminar."));
    else
        LbAtualizacao->setText(QStringLiteral("O banco de dados precisa ser atualizado para esta versão, mas está aberto "
                                              "por uma versão anterior do sistema em: %1. Feche o sistema nessas "
                                              "estações: a atualização começa assim que todas fecharem.")
                                   .arg(anteriores.join(QStringLiteral("; "))));
}

// The product is taken in 64 bits so feitas*100 cannot overflow int, e.g. 37 of 120 gives 3700/120
// = 30%. Once feitas reaches total the text switches to saving, and the bar's value is clamped to
// the range.
void TFrmAbertura::MostraLeitura(int feitas, int total) {
    mostraFaixa();
    BtnEncerrar->hide();
    // The reading counts titles and companies alike: the clerk is told how much of it is done.
    const QString lidas = feitas < total
                              ? QStringLiteral("%1% concluído...").arg(int(qint64(feitas) * 100 / std::max(total, 1)))
                              : QStringLiteral("100% concluído, gravando...");
    LbAtualizacao->setText(QStringLiteral("Lendo as cobranças geradas pelas versões anteriores do sistema: %1\n"
                                          "Não feche o sistema: a leitura é feita uma só vez.")
                               .arg(lidas));
    PbAtualizacao->setRange(0, std::max(total, 1));
    PbAtualizacao->setValue(std::min(feitas, total));
}

// Same busy bar and give-up button as MostraEspera, with the other workstation's name in the text.
void TFrmAbertura::MostraEsperaLeitura(const QString& estacao) {
    mostraFaixa();
    PbAtualizacao->setRange(0, 0);  // a wait of unknown length
    BtnEncerrar->setVisible(!encerrar_);
    if (encerrar_)
        return;
    LbAtualizacao->setText(QStringLiteral("Aguardando a leitura das cobranças geradas pelas versões anteriores do "
                                          "sistema, que a estação %1 está fazendo. O sistema abre assim que ela "
                                          "terminar.")
                               .arg(estacao));
}
