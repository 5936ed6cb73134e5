// Fields of the main window's tables: the calculated fields, the defaults of new rows and the text setters
// of the date and time fields.
#include "common/DateFields.h"
#include "platform/db/Field.h"
#include "common/PrincCalculos.h"
#include "common/PrincDataSets.h"
#include "common/PreencheCabecalhoRel.h"

namespace common {

namespace {

db::Currency valor(const db::DataSet& ds, const char* campo) {
    return ds[QString::fromLatin1(campo)].AsCurrency();
}

QString textoDe(const db::DataSet& ds, const char* campo) { return ds[QString::fromLatin1(campo)].AsString(); }

}  // namespace

void PrincDataSets::preparaCampos() {
    for (db::Table* t : {&TbCtaRec, &TbNF, &TbCtaMov, &TbCtaPag})
        t->AddCalcField(QStringLiteral("VlrLiquido"), db::FieldType::Money, 2);
    TbCtaMov.AddCalcField(QStringLiteral("DscStatus"), db::FieldType::Text, 10);
    TbCtaBancoAux.AddCalcField(QStringLiteral("DscContaBanco"), db::FieldType::Text, 100);
    TbCheques.AddCalcField(QStringLiteral("DscStatus"), db::FieldType::Text, 15);
    TbExameCli.AddCalcField(QStringLiteral("DscExVovezedezir"), db::FieldType::Text, 20);
    TbCID10.AddCalcField(QStringLiteral("DscSexo"), db::FieldType::Text, 10);
    TbAbsentei.AddCalcField(QStringLiteral("TipoAbsenteismo_Calc"), db::FieldType::Text, 15);
}

void PrincDataSets::ligaCampos() {
    const auto handler = [this](void (PrincDataSets::*h)(db::DataSet&)) {
        return [this, h](db::DataSet& ds) { (this->*h)(ds); };
    };
    TbExameAso.OnNewRecord = handler(&PrincDataSets::TbExameAsoNewRecord);
    TbCatPCorp.OnNewRecord = handler(&PrincDataSets::TbCatPCorpNewRecord);
    TbCentCust.OnNewRecord = handler(&PrincDataSets::TbCentCustNewRecord);

    TbCtaRec.OnCalcFields = TbNF.OnCalcFields = handler(&PrincDataSets::TbCtaRecCalcFields);
    TbCtaMov.OnCalcFields = handler(&PrincDataSets::TbCtaMovCalcFields);
    TbCtaPag.OnCalcFields = handler(&PrincDataSets::TbCtaPagCalcFields);
    TbCtaBancoAux.OnCalcFields = handler(&PrincDataSets::TbCtaBancoAuxCalcFields);
    TbCheques.OnCalcFields = handler(&PrincDataSets::TbChequesCalcFields);
    TbExameCli.OnCalcFields = handler(&PrincDataSets::TbExameCliCalcFields);
    TbCID10.OnCalcFields = handler(&PrincDataSets::TbCID10CalcFields);
    TbAbsentei.OnCalcFields = handler(&PrincDataSets::TbAbsenteiCalcFields);

    TbPostoTra.AfterScroll = handler(&PrincDataSets::TbPostoTraAfterScroll);
    TbFunciona.AfterScroll = handler(&PrincDataSets::TbFuncionaAfterScroll);

    // Typed dates and times: the empty mask clears the field, an invalid text ends with the system's message.
    // The fields are made when a table opens, so the setters are given to them there; a setter a form put on
    // a field stays.
    for (db::Table* t : Tabelas()) {
        if (t == &TbAux)  // re-pointed at any table by the lookup helpers
            continue;
        t->AfterOpen = [this](db::DataSet& ds) {
            for (db::Field* f : ds.Fields()) {
                if (f->OnSetText || f->FieldKind() != db::fkData)
                    continue;
                if (f->DataType() == db::FieldType::Date)
                    f->OnSetText = [this](db::Field& campo, const QString& texto) {
                        common::DataCampo(msg_, campo, texto);
                    };
            }
        };
    }
    const auto horas = [this](db::Table& t, std::initializer_list<const char*> campos) {
        auto datas = t.AfterOpen;
        t.AfterOpen = [this, datas, campos = QList<const char*>(campos)](db::DataSet& ds) {
            datas(ds);
            for (const char* nome : campos) {
                db::Field& f = ds[QString::fromLatin1(nome)];
                if (!f.OnSetText)
                    f.OnSetText = [this](db::Field& campo, const QString& texto) {
                        common::HoraCampo(msg_, campo, texto);
                    };
            }
        };
    };
    horas(TbAbsentei, {"HoraSaida", "HoraRetorno"});
    horas(TbCat, {"HoraAcidente"});
    auto datasPrestadora = TbPrestadoraP.AfterOpen;
    TbPrestadoraP.AfterOpen = [datasPrestadora](db::DataSet& ds) {
        datasPrestadora(ds);
        MascarasPrestadora(ds);
    };
}

void PrincDataSets::TbExameAsoNewRecord(db::DataSet& ds) {
    ds[QStringLiteral("CodPosto")].SetAsInteger(0);
    ds[QStringLiteral("TipoExVovezedezir")].SetAsString(textoDe(TbExameCli, "TipoExVovezedezir"));
    ds[QStringLiteral("ResultExame")].SetAsString(QStringLiteral("N"));
    for (const char* campo : {"Agravamento", "Vovezedezir", "RelAnual", "Realizacao", "RealizadoInterno"})
        ds[QString::fromLatin1(campo)].SetAsString(QStringLiteral("0"));
    ds[QStringLiteral("DeveLaudo")].SetAsString(QStringLiteral("1"));
    ds[QStringLiteral("CodUsuario")].SetValue(TbUsuarioConect[QStringLiteral("CodUsuario")].Value());
}

void PrincDataSets::TbCatPCorpNewRecord(db::DataSet& ds) {
    ds[QStringLiteral("Partebilateral")].SetAsString(QStringLiteral("1"));
}

void PrincDataSets::TbCentCustNewRecord(db::DataSet& ds) {
    ds[QStringLiteral("Status")].SetAsString(QStringLiteral("0"));
}

void PrincDataSets::TbCtaRecCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("VlrLiquido")].SetAsCurrency(
        common::ValorLiquidoReceber(valor(ds, "VlrTotal"), valor(ds, "VlrTxBanco"), valor(ds, "VlrJuros"),
                                   valor(ds, "VlrContrib"), valor(ds, "VlrISS"), valor(ds, "VlrIR"),
                                   valor(ds, "VlrDesconto")));
}

void PrincDataSets::TbCtaMovCalcFields(db::DataSet& ds) {
    TbCtaRecCalcFields(ds);
    ds[QStringLiteral("DscStatus")].SetAsString(common::DescricaoStatusMovimento(textoDe(ds, "Status")));
}

void PrincDataSets::TbCtaPagCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("VlrLiquido")].SetAsCurrency(
        common::ValorLiquidoPagar(valor(ds, "VlrTotal"), valor(ds, "VlrJuros"), valor(ds, "VlrDesconto")));
}

void PrincDataSets::TbCtaBancoAuxCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("DscContaBanco")].SetAsString(
        common::DescricaoContaBanco(textoDe(ds, "BancoNome"), textoDe(ds, "AgenciaCodigo"),
                                   textoDe(ds, "AgenciaDigito"), textoDe(ds, "ContaNumero"),
                                   textoDe(ds, "ContaDigito")));
}

void PrincDataSets::TbChequesCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("DscStatus")].SetAsString(common::DescricaoStatusCheque(textoDe(ds, "Status")));
}

void PrincDataSets::TbExameCliCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("DscExVovezedezir")].SetAsString(common::DescricaoTipoExame(textoDe(ds, "TipoExVovezedezir")));
}

void PrincDataSets::TbCID10CalcFields(db::DataSet& ds) {
    ds[QStringLiteral("DscSexo")].SetAsString(common::DescricaoSexoCID(textoDe(ds, "RESTRSEXO")));
}

void PrincDataSets::TbAbsenteiCalcFields(db::DataSet& ds) {
    ds[QStringLiteral("TipoAbsenteismo_Calc")].SetAsString(
        common::DescricaoTipoAbsenteismo(textoDe(ds, "TipoAbsenteismo")));
}

}  // namespace common
