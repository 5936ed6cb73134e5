// The reference tables a fresh folder fills from the installation's files: the public CID-10 files as
// published, a table's own CSV, a malformed file that loads nothing, and tables already filled left alone.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "../common/PrincFixture.h"
#include "catalogs/regras/CargaReferencia.h"
#include "catalogs/regras/ReferenciaCID.h"
#include "platform/db/Database.h"

namespace {

// A few lines of each public file, in their own encoding (Latin-1) and line ends. The subcategory file also
// lists each category without subcategories as a three-character row with its own sex restriction, and the
// categories file lists every category; a description longer than 50 characters has its abbreviation, which
// begins with the code.
const char* const Subcategorias =
    "SUBCAT;CLASSIF;RESTRSEXO;CAUSAOBITO;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\r\n"
    "A000;;;;C\xf3lera devida a Vibrio cholerae 01, bi\xf3tipo cholerae;A00.0 Colera p/vibrio cholerae 01 biot "
    "cholerae;;;\r\n"
    "A09;;;;Diarr\xe9ia e gastroenterite de origem infecciosa presum\xedvel;A09   Diarreia e gastroenterite orig infecc "
    "presum;;;\r\n"
    "A33;;;;T\xe9tano do rec\xe9m-nascido [neonatal];A33   Tetano do recem-nascido;;;\r\n"
    "A34;;F;;T\xe9tano obst\xe9trico;A34   Tetano obstetrico;;;\r\n"
    "M545;;;;Dor lombar baixa;M54.5 Dor lombar baixa;;;\r\n"
    "N40;;M;;Hiperplasia da pr\xf3stata;N40   Hiperplasia da prostata;;;\r\n"
    "N700;;F;;Salpingite e ooforite agudas;N70.0 Salpingite e ooforite agudas;;;\r\n";
const char* const Categorias =
    "CAT;CLASSIF;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\r\n"
    "A00;;C\xf3lera;A00   Colera;;;\r\n"
    "A09;;Diarr\xe9ia e gastroenterite de origem infecciosa presum\xedvel;A09   Diarreia e gastroenterite orig infecc "
    "presum;;;\r\n"
    "A33;;T\xe9tano do rec\xe9m-nascido [neonatal];A33   Tetano do recem-nascido;;;\r\n"
    "A34;;T\xe9tano obst\xe9trico;A34   Tetano obstetrico;;;\r\n"
    "M54;;Dorsalgia;M54   Dorsalgia;;;\r\n"
    "N40;;Hiperplasia da pr\xf3stata;N40   Hiperplasia da prostata;;;\r\n"
    "N70;;Salpingite e ooforite;N70   Salpingite e ooforite;;;\r\n";
const char* const Capitulos =
    "NUMCAP;CATINIC;CATFIM;DESCRICAO;DESCRABREV;\r\n"
    "1;A00;B99;Cap\xedtulo I - Algumas doen\xe7\x61s infecciosas e parasit\xe1rias;I.   Algumas doencas infecciosas e "
    "parasitarias;\r\n"
    "13;M00;M99;Cap\xedtulo XIII - Doen\xe7\x61s do sistema osteomuscular e do tecido conjuntivo;XIII.Doenc sist "
    "osteomuscular e tec conjuntivo;\r\n"
    "14;N00;N99;Cap\xedtulo XIV - Doen\xe7\x61s do aparelho geniturin\xe1rio;XIV. Doencas do aparelho "
    "geniturinario;\r\n";
const char* const Grupos =
    "CATINIC;CATFIM;DESCRICAO;DESCRABREV;\r\n"
    "A00;A09;Doen\xe7\x61s infecciosas intestinais;Doencas infecciosas intestinais;\r\n"
    "M40;M54;Dorsopatias;Dorsopatias;\r\n";

// What the run writes to the error log (qWarning) while it lives.
class CapturaLog {
public:
    CapturaLog() : anterior_(qInstallMessageHandler(&CapturaLog::registra)) { atual_ = this; }
    ~CapturaLog() {
        qInstallMessageHandler(anterior_);
        atual_ = nullptr;
    }
    QStringList linhas;

private:
    static void registra(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
        if (atual_ && tipo == QtWarningMsg)
            atual_->linhas << texto;
    }
    static inline CapturaLog* atual_ = nullptr;
    QtMessageHandler anterior_;
};

class Referencia : public PrincFixture {
protected:
    QString pasta() const { return QDir(folders.documentsFolder).filePath(catalogs::PastaReferencia); }
    void arquivo(const QString& nome, const QByteArray& bytes) {
        QDir().mkpath(pasta());
        QFile f(QDir(pasta()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void publicos() {
        arquivo("CID-10-SUBCATEGORIAS.CSV", Subcategorias);
        arquivo("CID-10-CATEGORIAS.CSV", Categorias);
        arquivo("CID-10-CAPITULOS.CSV", Capitulos);
        arquivo("CID-10-GRUPOS.CSV", Grupos);
    }
    void carrega() { catalogs::CarregaReferencias(sessao->Banco(), pasta(), sessao->Msg()); }
    // What another workstation reads: every row of the table, its columns joined by '|', in key order.
    QStringList linhas(const QString& sql) {
        auto outra = db::Database::open({folders.dataFolder, nullptr, QStringLiteral("outra")});
        QStringList out;
        for (const auto& row : outra->select(sql).rows) {
            QStringList campos;
            for (const QVariant& v : row)
                campos << v.toString();
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(Referencia, PublicFilesFillTheClassificationChaptersAndRanges) {
    publicos();
    CapturaLog log;
    carrega();
    // Subcategories, and the categories without any (the subcategory file's three-character rows, each once,
    // with its own sex restriction); codes without the point; the sex restriction as the program reads it; a
    // description longer than the column gives way to the published abbreviation without its leading code.
    EXPECT_EQ(linhas("SELECT CID10, OPC, CAP, CAT, SUBCAT, DESCR, RESTRSEXO FROM CID10 ORDER BY CID10"),
              QStringList({QString::fromUtf8("A000||1||S|Colera p/vibrio cholerae 01 biot cholerae|5"),
                           QString::fromUtf8("A09||1|S||Diarreia e gastroenterite orig infecc presum|5"),
                           QString::fromUtf8("A33||1|S||Tétano do recém-nascido [neonatal]|5"),
                           QString::fromUtf8("A34||1|S||Tétano obstétrico|3"),
                           QString::fromUtf8("M545||13||S|Dor lombar baixa|5"),
                           QString::fromUtf8("N40||14|S||Hiperplasia da próstata|1"),
                           QString::fromUtf8("N700||14||S|Salpingite e ooforite agudas|3")}));
    // The female-only category as the lookup shows it.
    sessao->TbCID10.Open();
    ASSERT_TRUE(sessao->TbCID10.Locate(QStringLiteral("CID10"), {QStringLiteral("A34")}));
    EXPECT_EQ(sessao->TbCID10[QStringLiteral("DscSexo")].AsString(), QStringLiteral("Mulheres"));
    sessao->TbCID10.Close();
    // The public files are Latin-1: the log says each was read so, once.
    for (const char* nome : {"CID-10-SUBCATEGORIAS.CSV", "CID-10-CATEGORIAS.CSV", "CID-10-CAPITULOS.CSV",
                             "CID-10-GRUPOS.CSV"})
        EXPECT_EQ(log.linhas.filter(QString::fromUtf8("Arquivo de referência %1 lido como Latin-1 (a linha 2 não é UTF-8)")
                                        .arg(QLatin1String(nome)))
                      .size(),
                  1)
            << nome << " in " << log.linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas("SELECT CID10, CAP, DESCR FROM CID10CAP ORDER BY CID10"),
              QStringList({QString::fromUtf8("A00|1|I.   Algumas doencas infecciosas e parasitarias"),
                           QString::fromUtf8("M00|13|XIII.Doenc sist osteomuscular e tec conjuntivo"),
                           QString::fromUtf8("N00|14|Capítulo XIV - Doenças do aparelho geniturinário")}));
    EXPECT_EQ(linhas("SELECT CAT1, CAT2, CAP FROM CIDINTER ORDER BY CAT1"), QStringList({"A00|A09|1", "M40|M54|13"}));
    EXPECT_TRUE(linhas("SELECT CNAE FROM CIDCNAE").isEmpty());  // no provider's file: stays empty
}

TEST_F(Referencia, ATablesOwnFileFillsItAndFilledTablesAreLeftAlone) {
    arquivo("cidcnae.csv", "CNAE;CAT1;CAT2\n0111;M40;M54\n\"0111\";M60;M79\n8610;F10;F19\n");
    carrega();
    EXPECT_EQ(linhas("SELECT CNAE, CAT1, CAT2 FROM CIDCNAE ORDER BY CNAE, CAT1"),
              QStringList({"0111|M40|M54", "0111|M60|M79", "8610|F10|F19"}));
    // Opened again with more in the file: a table that has rows is not loaded again.
    arquivo("cidcnae.csv", "CNAE,CAT1,CAT2\n0111,M40,M54\n0112,A00,A09\n");
    carrega();
    EXPECT_EQ(linhas("SELECT count(*) FROM CIDCNAE"), QStringList{"3"});
}

// A field is quoted only when its closing quote ends it (blanks before the separator allowed): such a field may
// hold the separator and doubled quotes; a description that begins with a quoted word, as some published rows
// do, keeps its quotes, in a table's own file and in the public subcategory file alike.
TEST_F(Referencia, QuotesAreTextUnlessTheyEncloseTheWholeField) {
    const struct {
        const char* linha;
        const char* descricao;
    } casos[] = {
        {"I48;\"Flutter\" e fibrila\xc3\xa7\xc3\xa3o atrial;0", "\"Flutter\" e fibrilação atrial"},
        {"I480;\"Flutter atrial\";0", "Flutter atrial"},
        {"I481;\"Flutter; atrial at\xc3\xadpico\";0", "Flutter; atrial atípico"},
        {"I482;\"Fibrila\xc3\xa7\xc3\xa3o \"\"parox\xc3\xadstica\"\"\";0", "Fibrilação \"paroxística\""},
        {"I483;\"Fibrila\xc3\xa7\xc3\xa3o persistente\"  ;0", "Fibrilação persistente"},
        {"I489;Fibrila\xc3\xa7\xc3\xa3o \"n\xc3\xa3o especificada\";0", "Fibrilação \"não especificada\""},
        {"I490;\"Parada\" card\xc3\xad" "aca \"s\xc3\xba" "bita\";0", "\"Parada\" cardíaca \"súbita\""},
        {"I491;\"Arritmia\";\"0\"", "Arritmia"},
    };
    QByteArray arquivoProprio = "CID10;DESCR;OPC\n";
    QStringList esperado;
    for (const auto& c : casos) {
        arquivoProprio += QByteArray(c.linha) + '\n';
        esperado << QString::fromLatin1(c.linha).section(QLatin1Char(';'), 0, 0) + QLatin1Char('|') +
                        QString::fromUtf8(c.descricao);
    }
    arquivo("CID10.csv", arquivoProprio);
    carrega();
    EXPECT_EQ(linhas("SELECT CID10, DESCR FROM CID10 ORDER BY CID10"), esperado);
    EXPECT_EQ(linhas("SELECT OPC FROM CID10 WHERE CID10 = 'I491'"), QStringList{"0"});

    sessao->Banco().exec(QStringLiteral("DELETE FROM CID10"));
    QDir(pasta()).removeRecursively();
    arquivo("CID-10-SUBCATEGORIAS.CSV",
            "SUBCAT;CLASSIF;RESTRSEXO;CAUSAOBITO;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\r\n"
            "I48;;;;\"Flutter\" e fibrila\xe7\xe3o atrial;I48   \"Flutter\" e fibrilacao atrial;;;\r\n");
    carrega();
    EXPECT_EQ(linhas("SELECT CID10, DESCR FROM CID10"), QStringList{QString::fromUtf8("I48|\"Flutter\" e fibrilação atrial")});
}

// A file that is not UTF-8 throughout is read as Latin-1: a UTF-8 file with one stray byte shows its accents
// garbled, and the log names the line that made it so.
TEST_F(Referencia, AFileReadAsLatin1IsSaidInTheLog) {
    const struct {
        const char* nome;
        QByteArray conteudo;
        const char* descricao;  // A00's as stored
        const char* nota;       // the log's line, none when empty
    } casos[] = {
        {"utf-8", "CID10;DESCR\nA00;C\xc3\xb3lera\nA01;Febre tif\xc3\xb3ide\n", "Cólera", ""},
        {"latin-1", "CID10;DESCR\nA00;C\xf3lera\nA01;Febre tif\xf3ide\n", "Cólera",
         "Arquivo de referência CID10.csv lido como Latin-1 (a linha 2 não é UTF-8)"},
        {"one stray byte", "CID10;DESCR\nA00;C\xc3\xb3lera\nA01;Febre tif\xf3ide\n", "CÃ³lera",
         "Arquivo de referência CID10.csv lido como Latin-1 (a linha 3 não é UTF-8)"},
        {"a sequence cut at the line's end", "CID10;DESCR\nA00;C\xc3\xb3lera\xc3\nA01;Febre\n", "CÃ³leraÃ",
         "Arquivo de referência CID10.csv lido como Latin-1 (a linha 2 não é UTF-8)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sessao->Banco().exec(QStringLiteral("DELETE FROM CID10"));
        QDir(pasta()).removeRecursively();
        arquivo("CID10.csv", c.conteudo);
        CapturaLog log;
        carrega();
        EXPECT_EQ(linhas("SELECT DESCR FROM CID10 WHERE CID10 = 'A00'"), QStringList{QString::fromUtf8(c.descricao)});
        const QStringList notas = log.linhas.filter(QStringLiteral("Latin-1"));
        EXPECT_EQ(notas, *c.nota ? QStringList{QString::fromUtf8(c.nota)} : QStringList()) << log.linhas.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Referencia, AMalformedFileIsNamedWithItsLineAndNothingLoads) {
    const struct {
        const char* arquivo;
        const char* conteudo;
        const char* onde;
    } casos[] = {
        {"CID-10-SUBCATEGORIAS.CSV", "SUBCAT;CLASSIF;RESTRSEXO;CAUSAOBITO;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\n"
                                     "M545;;;;Dor lombar baixa;;;;\nM54X;;;;Outra;;;;\n", "linha 3"},
        {"CID-10-SUBCATEGORIAS.CSV", "SUBCAT;CLASSIF;RESTRSEXO;CAUSAOBITO;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\n"
                                     "M545;;;Dor lombar baixa\n", "linha 2"},
        {"CID-10-SUBCATEGORIAS.CSV", "SUBCAT;CLASSIF;RESTRSEXO;CAUSAOBITO;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\n"
                                     "A09;;;;Diarreia;A09   Diarreia;;;\nA9;;;;Outra;;;;\n", "linha 3"},
        {"CID-10-SUBCATEGORIAS.CSV", "SUBCAT;CLASSIF;RESTRSEXO;CAUSAOBITO;DESCRICAO;DESCRABREV;REFER;EXCLUIDOS;\n"
                                     "A09;;;;Diarreia;A09   Diarreia;;;\nA09;;;;Diarreia;A09   Diarreia;;;\n", "linha 3"},
        {"CIDCNAE.csv", "CNAE;CAT1;CAT2\n0111;M40;M54\n0111;M40;M54\n", "linha 3"},
        {"CIDCNAE.csv", "CNAE;CAT1;FIM\n0111;M40;M54\n", "linha 1"},
        {"CIDCNAE.csv", "CNAE;CAT1;CAT2\n01112;M40;M54\n", "linha 2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conteudo);
        QDir(pasta()).removeRecursively();
        arquivo("CID-10-CAPITULOS.CSV", Capitulos);  // a sound file beside it loads nothing either
        arquivo(c.arquivo, c.conteudo);
        messages.expectInfo();
        carrega();
        ASSERT_FALSE(messages.boxes().isEmpty());
        const QString aviso = messages.boxes().last().text;
        // Before the login: addressed to no one.
        EXPECT_TRUE(aviso.startsWith(QString::fromUtf8("O arquivo de referência "))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QString::fromLatin1(c.arquivo))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QString::fromLatin1(c.onde))) << aviso.toStdString();
        EXPECT_EQ(linhas("SELECT (SELECT count(*) FROM CID10CAP) + (SELECT count(*) FROM CIDCNAE)"), QStringList{"0"});
    }
}

}  // namespace
