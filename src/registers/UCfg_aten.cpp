/*
 * Lets the user choose a personalisation (clinical record or physical exam), a block within it and
 * a sequence ("R" or "S"), and shows only the configuration rows of that choice by filtering
 * `cfg_` on EXAME and TIPOUSO. A choice flows from `RadioGAtendimentoClick`, which rebuilds the
 * block buttons, to `RadioGExameClick`, which posts any pending row, refilters, and binds the "Não
 * utiliza" box to the block's provider flag. `DBCheckBCfgAnamClick` then recolours the grid. The
 * table and provider source belong to the caller and are only posted or cancelled here.
 * `FormClose` removes the filter again.
 */
#include "registers/UCfg_aten.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/BotoesConfirma.h"
#include "common/Mensagens.h"
#include "common/Sessao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/os/SwallowedError.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/WaitCursor.h"
#include "registers/EdicaoPendente.h"
#include "common/Utf8.h"

namespace registers {

namespace {

using common::u;


// The blocks of each personalisation: caption, code and the provider flag that switches the block off.
struct Bloco {
    const char* item;
    const char* tipoUso;
    const char* flag;
};
constexpr Bloco kFicha[] = {{"Antecedentes Familiares", "0", "CfgAnamFam"},
                            {"Antecedentes Pessoais", "1", "CfgAnamPes"},
                            {"Antecedentes Ocupacionais", "2", "CfgAnamOcup"},
                            {"Anamnese Otorrina", "7", "CfgAnamOtor"}};
// Organ blocks carry no flag: `RadioGExameClick` never reads it for them and detaches the check
// box instead.
constexpr Bloco kOrgaos[] = {{"Alterado", "5", nullptr}, {"Presente", "6", nullptr}};

// Returns the index of the first checked button, or -1 when none is checked; callers clamp the
// result before indexing.
int marcado(const QList<QRadioButton*>& itens) {
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i]->isChecked())
            return i;
    return -1;
}

QGroupBox* grupo(const QString& caption, const char* nome, QWidget* pai) {
    auto* g = new QGroupBox(caption, pai);
    g->setObjectName(QString::fromLatin1(nome));
    new QVBoxLayout(g);
    return g;
}

QRadioButton* item(QGroupBox* g, const QString& texto) {
    auto* r = new QRadioButton(texto, g);
    g->layout()->addWidget(r);
    return r;
}

}  // namespace

TFrmCfg_aten::TFrmCfg_aten(ui::Context& context, common::Sessao& sessao, db::Table& cfg, db::DataSource& prestadora)
    : ui::Form(context, QStringLiteral("FrmCfg_aten")), sessao_(sessao), cfg_(cfg), prestadora_(prestadora) {}

TFrmCfg_aten::~TFrmCfg_aten() = default;

void TFrmCfg_aten::FormCreate() {
    SetBorderStyle(BorderStyle::Dialog);
    SetCaption(u("Vesk - Personalizando seu Atendimento"));
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    RadioGAtendimento = grupo(u("Personalização"), "RadioGAtendimento", this);
    ItensAtendimento = {item(RadioGAtendimento, u("Ficha Clínica")), item(RadioGAtendimento, u("Exame Físico"))};
    ItensAtendimento.first()->setChecked(true);
    RadioGTipoUso = grupo(u("Anamnese"), "RadioGTipoUso", this);
    RadioGExame = grupo(u("Exame"), "RadioGExame", this);
    ItensExame = {item(RadioGExame, u("Referencial")), item(RadioGExame, u("Seqüencial"))};
    ItensExame.first()->setChecked(true);
    topo->addWidget(RadioGAtendimento);
    topo->addWidget(RadioGTipoUso, 1);
    topo->addWidget(RadioGExame);
    layout->addLayout(topo);
    DBCheckBCfgAnam = new ui::DBCheckBox(u("Não utiliza "), this);
    DBCheckBCfgAnam->setObjectName(QStringLiteral("DBCheckBCfgAnam"));
    // The box writes "1" when ticked and "0" when cleared, the same values `blocoDesligado` and
    // the grid's Status test work with.
    DBCheckBCfgAnam->SetValues(QStringLiteral("1"), QStringLiteral("0"));
    layout->addWidget(DBCheckBCfgAnam);
    auto* fonte = new db::DataSource(&cfg_, this);
    DBGridCfg_Aten = new ui::DBGrid(fonte, this);
    DBGridCfg_Aten->setObjectName(QStringLiteral("DBGridCfg_Aten"));
    DBGridCfg_Aten->SetColumns({{QStringLiteral("Descricao"), u("Descrição"), 520},
                                {QStringLiteral("Status"), u("Utiliza"), 60, false, true}});
    // A cell draws red when the whole block is switched off, or when its own row's Status is "1".
    DBGridCfg_Aten->SetOnDrawDataCell([this](db::Field* campo) -> QColor {
        if (!campo || !campo->DataSet())
            return {};
        if (blocoDesligado() || campo->DataSet()->FieldByName(QStringLiteral("Status")).AsString() == QLatin1String("1"))
            return QColor(Qt::red);
        return {};
    });
    layout->addWidget(DBGridCfg_Aten, 1);
    const common::BotoesConfirma botoes = common::MontaBotoesConfirma(*this, layout);
    BtnOk = botoes.BtnOk;
    BtnCancelar = botoes.BtnCancelar;
    for (QRadioButton* r : ItensAtendimento)
        on(r, &QRadioButton::clicked, &TFrmCfg_aten::RadioGAtendimentoClick);
    for (QRadioButton* r : ItensExame)
        on(r, &QRadioButton::clicked, &TFrmCfg_aten::RadioGExameClick);
    on(DBCheckBCfgAnam, &QCheckBox::clicked, &TFrmCfg_aten::DBCheckBCfgAnamClick);
    on(BtnOk, &QPushButton::clicked, &TFrmCfg_aten::BtnOkClick);
    resize(720, 520);
}

void TFrmCfg_aten::FormShow() {
    if (!cfg_.Active())
        cfg_.Open();
    RadioGAtendimentoClick();
}

// Only index 1 ("Exame Físico") counts as the exam, so -1 (nothing checked) reads as the clinical
// record.
bool TFrmCfg_aten::fichaClinica() const { return marcado(ItensAtendimento) != 1; }

bool TFrmCfg_aten::blocoDesligado() const {
    return fichaClinica() && DBCheckBCfgAnam && DBCheckBCfgAnam->isChecked();
}

QString TFrmCfg_aten::TipoUso() const {
    // Out-of-range choices are clamped per table: for example, no checked button gives index 0,
    // and index 3 in organ mode would read index 1.
    const int i = std::max(marcado(ItensTipoUso), 0);
    return QString::fromLatin1(fichaClinica() ? kFicha[std::min(i, 3)].tipoUso : kOrgaos[std::min(i, 1)].tipoUso);
}

QString TFrmCfg_aten::Exame() const { return marcado(ItensExame) == 1 ? QStringLiteral("S") : QStringLiteral("R"); }

void TFrmCfg_aten::RadioGAtendimentoClick() {
    // Deleting a button also takes it out of the group's layout, so the group holds only the new
    // set.
    for (QRadioButton* r : ItensTipoUso)
        delete r;
    ItensTipoUso.clear();
    const bool ficha = fichaClinica();
    RadioGTipoUso->setTitle(ficha ? u("Anamnese") : u("Órgãos"));
    if (ficha)
        for (const Bloco& b : kFicha)
            ItensTipoUso << item(RadioGTipoUso, u(b.item));
    else
        for (const Bloco& b : kOrgaos)
            ItensTipoUso << item(RadioGTipoUso, u(b.item));
    // Block buttons share the sequence handler, because both only change the filter.
    for (QRadioButton* r : ItensTipoUso)
        on(r, &QRadioButton::clicked, &TFrmCfg_aten::RadioGExameClick);
    DBCheckBCfgAnam->setEnabled(ficha);
    // The first block is checked before refiltering, so `TipoUso` and the flag lookup read block
    // 0; the list is never empty because both block tables have entries.
    ItensTipoUso.first()->setChecked(true);
    RadioGExameClick();
}

void TFrmCfg_aten::RadioGExameClick() {
    ui::WaitCursor espera;
    // An edit on the current row is posted before the filter changes the visible rows and moves
    // the cursor.
    if (pendente(cfg_))
        cfg_.Post();
    // For example, "Antecedentes Pessoais" with "Referencial" gives "EXAME = 'R' AND TIPOUSO =
    // '1'".
    cfg_.SetFilter(QStringLiteral("EXAME = '%1' AND TIPOUSO = '%2'").arg(Exame(), TipoUso()));
    cfg_.SetFiltered(true);
    cfg_.First();
    if (fichaClinica()) {
        const int i = std::clamp(marcado(ItensTipoUso), 0, 3);
        // The box edits the provider row's flag for the chosen block, e.g. "Anamnese Otorrina"
        // binds CfgAnamOtor.
        DBCheckBCfgAnam->SetDataSource(&prestadora_);
        DBCheckBCfgAnam->SetDataField(QString::fromLatin1(kFicha[i].flag));
    } else {
        DBCheckBCfgAnam->SetDataSource(nullptr);
        DBCheckBCfgAnam->setChecked(false);
    }
    // Recolours after rebinding, since the box may now show a different flag value.
    DBCheckBCfgAnamClick();
}

void TFrmCfg_aten::DBCheckBCfgAnamClick() {
    QPalette p = DBGridCfg_Aten->palette();
    p.setColor(QPalette::Text, blocoDesligado() ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    DBGridCfg_Aten->setPalette(p);
    DBGridCfg_Aten->viewport()->update();
}

void TFrmCfg_aten::BtnOkClick() {
    if (pendente(cfg_))
        cfg_.Post();
    SetModalResult(mrOk);
}

bool TFrmCfg_aten::FormCloseQuery() {
    // OK has already posted, and with nothing pending there is nothing to lose, so the user is
    // asked only when a row is still in edit.
    if (ModalResult() == mrOk || !pendente(cfg_))
        return true;
    return sessao_.Msg().ConfirmaSaidaEdicao(cfg_);
}

void TFrmCfg_aten::FormClose() {
    if (pendente(cfg_)) {
        try {
            // A failed cancel is logged rather than rethrown, so the filter below is still
            // removed.
            cfg_.Cancel();
        } catch (...) {
            os::logSwallowed("cancelling the attendance settings on close");
        }
    }
    // The provider form reads every row of its configuration again.
    cfg_.SetFiltered(false);
    cfg_.SetFilter(QString());
}

}  // namespace registers
