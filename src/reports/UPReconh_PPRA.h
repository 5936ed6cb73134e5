#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "common/FabricasFormularios.h"
#include "common/FormRelatorioComposto.h"
#include "reports/ContextoDocumento.h"
#include "reports/LeituraReconh.h"

namespace db {
class Table;
}
namespace report {
class Band;
class Label;
class Memo;
class Shape;
}  // namespace report

namespace reports {

// Annex I of the PPRA: the recognition and evaluation of the environmental risks of the head office or of the
// open workplace, per sector, function and agent marked for the PPRA, then the technical data per sector and
// the measuring equipment used. Three reports as one job over three work tables: the first fills `pp_`
// when the form is made and works out `do_` and `eq_` as it prints; they are written before the second and
// third, which list them, print.
// The planning is read on the connection the company form writes on, so the company prints as shown.
class TQRListFrmReconhPPRA : public common::FormRelatorioComposto {
public:
    TQRListFrmReconhPPRA(common::Sessao& sessao, const common::OpcoesRelatorio& opcoes);
    ~TQRListFrmReconhPPRA() override;

    db::Table& TbPPRA;
    db::Table& TbEquipUtil;
    db::Table& TbDadosObtidos;
    report::Label* QRLbLocal = nullptr;

    using AgenteReconh = reports::AgenteReconh;

private:
    void CriaTabelasReconh();
    void PreencheTabelaReconh();
    void montaPrincipal(const ContextoDocumento& c);
    void montaDadosObtidos(report::Report& rel);
    void montaEquipamentos(report::Report& rel);
    AgenteReconh leAgente() const;
    QVariantList chaveAgente() const;
    QStringList medidasNivel(const QString& tipo, int campos) const;
    void registraDadosObtidos(const AgenteReconh& a);
    void leTabelasObtidas();
    void gravaDadosObtidos();
    void gravaEquipamentos();

    ContextoDocumento contexto_;
    QString nomePP_, nomeEQ_, nomeDO_;
    AgenteReconh agente_;
    // The planning of the place, read when the annex starts printing.
    std::unique_ptr<LeituraReconh> leitura_;
    // `do_` and `eq_` as the printing leaves them, written before the reports that list them print.
    struct GrausSetor {
        QVariant graus[3];
        bool novo = false, mudou = false;
    };
    QHash<qint64, GrausSetor> dadosObtidos_;
    QSet<QPair<QString, qint64>> equipamentos_;
    QList<QPair<QString, qint64>> equipamentosNovos_;
};

}  // namespace reports
