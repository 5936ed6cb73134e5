/*
 * Builds the common base of the ASO certificate forms. The constructor copies each gathered
 * certificate into an in-memory data set (its position and employee code), which drives the
 * report, and adds a page header for continuation sheets. Prepare lays the report out once and
 * counts sheets per certificate in folhas_. If any certificate took more than one sheet, it keeps
 * those counts in totalFolhas_ and lays out again, so each "Folha n/m" mark can show its total.
 * InicioCertificado, called from a layout's group event, sets the current certificate and its
 * first-sheet mark. The continuation header's BeforePrint advances the sheet count.
 */
#include "reports/FormASO.h"

#include <algorithm>

#include "common/Utf8.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"
#include "reports/regras/TextosASO.h"

namespace reports {

using common::u;

FormASO::FormASO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes, bool personalizado)
    : FormRelatorio(sessao), Dados(sessao, opcoes, personalizado) {
    Title = QStringLiteral("Vesk - Atestado de Saúde Vovezedezir");
    Copias = opcoes.Copias;
    certificados_.AddField(QStringLiteral("Indice"), db::FieldType::Integer);
    certificados_.AddField(QStringLiteral("CodFunc"), db::FieldType::Integer);
    certificados_.CreateDataSet();
    // "Indice" is the certificate's position in Dados.Certificados, so Atual and the sheet
    // counters can map a report row back to it. "CodFunc" is the column the group header breaks
    // on.
    for (size_t i = 0; i < Dados.Certificados.size(); ++i) {
        certificados_.Append();
        certificados_[QStringLiteral("Indice")].SetAsInteger(static_cast<int>(i));
        certificados_[QStringLiteral("CodFunc")].SetAsInteger(Dados.Certificados[i].CodFunc);
        certificados_.Post();
    }
    // The cursor is rewound to the first row before the set becomes the report's data set.
    certificados_.First();
    DataSet = &certificados_;
    CabecalhoContinuacao();
}

report::Pages FormASO::Prepare() {
    // Each pass resets the cursor state and starts every certificate at one sheet; the
    // continuation header's BeforePrint raises a count each time a further sheet of that
    // certificate opens.
    const auto prepara = [this] {
        indiceAtual_ = -1;
        folhaAtual_ = 0;
        folhas_.assign(Dados.Certificados.size(), 1);
        return common::FormRelatorio::Prepare();
    };
    // The counts from any earlier run are cleared, so the first pass shows no totals and
    // InicioCertificado keeps the first-sheet mark hidden.
    totalFolhas_.clear();
    report::Pages pages = prepara();
    // Example: counts {1, 2, 1} mean the second certificate ran onto two sheets. The counts are
    // copied to totalFolhas_, and the second pass prints "Folha 1/2" and "Folha 2/2" for it.
    if (std::all_of(folhas_.begin(), folhas_.end(), [](int n) { return n <= 1; }))
        return pages;
    totalFolhas_ = folhas_;
    return prepara();
}

QString FormASO::Folha(int folha) const {
    // A negative index (no certificate begun yet) is read as index 0.
    const size_t i = static_cast<size_t>(std::max(indiceAtual_, 0));
    // Without a count from the earlier pass, the total is the sheet itself. The max keeps the
    // total from falling below the sheet number: sheet 3 with a recorded total of 2 shows "Folha
    // 3/3".
    const int total = i < totalFolhas_.size() ? totalFolhas_[i] : folha;
    return QStringLiteral("Folha %1/%2").arg(folha).arg(std::max(total, folha));
}

void FormASO::InicioCertificado() {
    // An empty data set leaves no current certificate (-1), which also stops the continuation
    // header from printing.
    indiceAtual_ = certificados_.IsEmpty() ? -1 : certificados_[QStringLiteral("Indice")].AsInteger();
    folhaAtual_ = 1;
    if (!QRLbFolha)
        return;
    const size_t i = static_cast<size_t>(std::max(indiceAtual_, 0));
    // The first-sheet mark shows only when the earlier pass counted more than one sheet for this
    // certificate.
    QRLbFolha->Enabled = i < totalFolhas_.size() && totalFolhas_[i] > 1;
    QRLbFolha->Caption = QRLbFolha->Enabled ? Folha(1) : QString();
}

void FormASO::MarcaFolha(report::Band& grupo, QRectF caixa) {
    QRLbFolha = &Texto(grupo, QStringLiteral("QRLbFolha"), caixa, QString(), false, 7);
    QRLbFolha->Alignment = Qt::AlignRight;
    QRLbFolha->Enabled = false;
}

void FormASO::CabecalhoContinuacao() {
    auto& c = AddBand(report::BandType::PageHeader, QStringLiteral("QRBandContinuacao"), 28);
    Texto(c, QStringLiteral("QRLbContTitulo"), {0, 0, 150, 6}, u("ATESTADO DE SAÚDE VOVEZEDEZIR"), true, 11);
    auto& folha = Texto(c, QStringLiteral("QRLbContFolha"), {150, 0, 40, 6}, QString(), true);
    folha.Alignment = Qt::AlignRight;
    Texto(c, QStringLiteral("QRLbContNomeTit"), {0, 7, 15, 5}, QStringLiteral("Nome:"), true);
    auto& nome = Texto(c, QStringLiteral("QRLbContNome"), {15, 7, 110, 5}, QString());
    Texto(c, QStringLiteral("QRLbContRGTit"), {127, 7, 10, 5}, QStringLiteral("RG:"), true);
    auto& rg = Texto(c, QStringLiteral("QRLbContRG"), {137, 7, 53, 5}, QString());
    Texto(c, QStringLiteral("QRLbContEmpresaTit"), {0, 13, 20, 5}, QStringLiteral("Empresa:"), true);
    Texto(c, QStringLiteral("QRLbContEmpresa"), {20, 13, 170, 5}, Dados.Empresa);
    Texto(c, QStringLiteral("QRLbContFuncaoTit"), {0, 19, 18, 5}, u("Função:"), true);
    auto& funcao = Texto(c, QStringLiteral("QRLbContFuncao"), {18, 19, 102, 5}, QString());
    Texto(c, QStringLiteral("QRLbContExameTit"), {122, 19, 15, 5}, QStringLiteral("Exame:"), true);
    // The convocation's "Em Branco" names no exam, as its first sheet marks none; an attendance of type "6"
    // keeps its name, "Avaliação Médica".
    const bool emBranco = Dados.Indice == 5 && Dados.Modo != common::ModoASO::Atendimento;
    Texto(c, QStringLiteral("QRLbContExame"), {137, 19, 53, 5}, emBranco ? QString() : NomeTipoExameASO(Dados.Indice));
    c.Add<report::Shape>(QStringLiteral("QRShapeCont"), QRectF(0, 26, 190, 0.3), report::Shape::HorizontalLine);
    // A page opened for the next certificate finds the cursor already on it: only a page opened within the
    // certificate being laid out continues it.
    c.BeforePrint = [this, &folha, &nome, &rg, &funcao](report::Band&, bool& imprime) {
        // The header prints only while the cursor's row is still the certificate in progress.
        imprime = !certificados_.IsEmpty() && indiceAtual_ >= 0
                  && certificados_[QStringLiteral("Indice")].AsInteger() == indiceAtual_;
        if (!imprime)
            return;
        // The new sheet is counted and stored as this certificate's sheet total, which Prepare
        // compares after the pass.
        ++folhaAtual_;
        folhas_[static_cast<size_t>(indiceAtual_)] = folhaAtual_;
        const CertificadoASO& atual = Atual();
        folha.Caption = Folha(folhaAtual_);
        nome.Caption = atual.Nome;
        rg.Caption = atual.NroRG;
        funcao.Caption = atual.Funcao;
    };
}

const CertificadoASO& FormASO::Atual() const {
    // With no rows, a static empty certificate is returned, so callers always get a reference to
    // read from.
    static const CertificadoASO vazio;
    if (certificados_.IsEmpty())
        return vazio;
    return Dados.Certificados.at(static_cast<size_t>(certificados_[QStringLiteral("Indice")].AsInteger()));
}

report::Band& FormASO::GrupoCertificado(double alturaMm) {
    // Namesakes are two employees: the group is the employee's code.
    auto& g = AddGroupHeader(QStringLiteral("QRGroupFuncionario"), alturaMm, QStringLiteral("CodFunc"));
    // ForceNewPage gives each employee's certificate its own first page.
    g.ForceNewPage = true;
    // The zero-height detail band makes the data rows advance the group without printing anything
    // themselves.
    AddBand(report::BandType::Detail, QStringLiteral("DetailBand1"), 0);
    return g;
}

report::Label& FormASO::Texto(report::Band& band, const QString& nome, QRectF caixa, const QString& texto, bool negrito,
                              double pontos) {
    auto& l = band.AddLabel(nome, caixa, texto);
    l.Font.bold = negrito;
    l.Font.pointSize = pontos;
    return l;
}

report::Memo& FormASO::Quadro(report::Band& band, const QString& nome, QRectF caixa) {
    auto& m = band.Add<report::Memo>(nome, caixa);
    m.Font.pointSize = 9;
    m.WordWrap = true;
    // With AutoStretch off, the box keeps its laid-out size and long text wraps inside it.
    m.AutoStretch = false;
    return m;
}

}  // namespace reports
