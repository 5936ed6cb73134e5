#include "reports/FormASO.h"

#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Controls.h"

namespace reports {

FormASO::FormASO(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes, bool personalizado)
    : FormRelatorio(sessao), Dados(sessao, opcoes, personalizado) {
    Title = QStringLiteral("Vesk - Atestado de Saúde Vovezedezir");
    Copias = opcoes.Copias;
    certificados_.AddField(QStringLiteral("Indice"), db::FieldType::Integer);
    certificados_.AddField(QStringLiteral("CodFunc"), db::FieldType::Integer);
    certificados_.CreateDataSet();
    for (size_t i = 0; i < Dados.Certificados.size(); ++i) {
        certificados_.Append();
        certificados_[QStringLiteral("Indice")].SetAsInteger(static_cast<int>(i));
        certificados_[QStringLiteral("CodFunc")].SetAsInteger(Dados.Certificados[i].CodFunc);
        certificados_.Post();
    }
    certificados_.First();
    DataSet = &certificados_;
}

const CertificadoASO& FormASO::Atual() const {
    static const CertificadoASO vazio;
    if (certificados_.IsEmpty())
        return vazio;
    return Dados.Certificados.at(static_cast<size_t>(certificados_[QStringLiteral("Indice")].AsInteger()));
}

report::Band& FormASO::GrupoCertificado(double alturaMm) {
    // Namesakes are two employees: the group is the employee's code.
    auto& g = AddGroupHeader(QStringLiteral("QRGroupFuncionario"), alturaMm, QStringLiteral("CodFunc"));
    g.ForceNewPage = true;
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
    m.AutoStretch = false;
    return m;
}

}  // namespace reports
