/*
 * Builds the seed rows of "Cfg_aten" from four blocks of question texts. For each of the two exam
 * values "R" and "S", every text of every block becomes one row with provider 1, the block's type,
 * a field name made of the block's prefix and the text's position, the text itself and status "0".
 * With 8 + 52 + 12 + 16 = 88 texts per exam, the list holds 176 rows.
 */
#include "registers/regras/RegisterTableGroups.h"

#include <tuple>

namespace registers::detail {

namespace {

// The wording of a standard occupational clinical record, by block ("0" family, "1" personal, "2" occupational,
// "7" ear-nose-throat) and field prefix. Each text sits where the printed record expects that kind of question:
// personal items 42 to 46 under the vaccinations, 47 to 52 under the questions for women only; ENT items 11 to 16
// each have a note of their own. The provider rewords or drops them in "Configurar Atendimento".
const char* const familiares[] = {
    "01. Tuberculose",        "02. Diabetes",          "03. Pressão alta (hipertensão)",
    "04. Câncer",             "05. Doenças do coração", "06. Derrame (AVC)",
    "07. Doenças mentais / nervosas", "08. Asma / Alergias",
};

// Fifty-two texts, so the fields run from Anam01 to Anam52. The leading numbers in the texts match
// those positions.
const char* const pessoais[] = {
    "01. Tuberculose",
    "02. Asma / Bronquite",
    "03. Alergias",
    "04. Sinusite / Rinite",
    "05. Pneumonia",
    "06. Doenças do coração",
    "07. Pressão alta",
    "08. Diabetes",
    "09. Colesterol alto",
    "10. Varizes",
    "11. Anemia",
    "12. Hepatite",
    "13. Úlcera / Gastrite",
    "14. Hérnia",
    "15. Hemorroidas",
    "16. Doenças dos rins",
    "17. Doenças de pele",
    "18. Reumatismo / Artrite",
    "19. Dores na coluna",
    "20. Dores nas articulações",
    "21. Fraturas",
    "22. Epilepsia / Convulsões",
    "23. Desmaios / Tonturas",
    "24. Dores de cabeça frequentes",
    "25. Doenças nervosas / mentais",
    "26. Tabagismo (fuma)",
    "27. Consome bebida alcoólica",
    "28. Pratica esportes",
    "29. Usa medicamentos",
    "30. Problemas de visão",
    "31. Usa óculos / lentes",
    "32. Problemas de audição",
    "33. Zumbido no ouvido",
    "34. Doenças sexualmente transmissíveis",
    "35. Já foi operado(a)",
    "36. Já esteve internado(a)",
    "37. Sofreu acidente fora do trabalho",
    "38. Já foi afastado(a) pelo INSS",
    "39. Licença médica nos últimos 12 meses",
    "40. Dificuldade para dormir",
    "41. Outras doenças",
    "42. Tétano",
    "43. Hepatite B",
    "44. Febre amarela",
    "45. Gripe (Influenza)",
    "46. Sarampo / Rubéola",
    "47. Menstruação regular",
    "48. Está gestante",
    "49. Já teve filhos",
    "50. Usa anticoncepcional",
    "51. Fez preventivo nos últimos 12 meses",
    "52. Está na menopausa",
};

// These texts carry no number of their own, but their fields are still numbered by position,
// Ocup01 to Ocup12.
const char* const ocupacionais[] = {
    "Já sofreu algum acidente de trabalho?",
    "Já teve doença causada pelo trabalho?",
    "Já foi afastado(a) do trabalho por doença?",
    "Trabalhou exposto(a) a ruído?",
    "Trabalhou exposto(a) a poeiras?",
    "Trabalhou com produtos químicos?",
    "Trabalhou exposto(a) a calor ou frio?",
    "Trabalhou exposto(a) a vibração?",
    "Trabalhou exposto(a) a radiação?",
    "Trabalhou carregando peso?",
    "Trabalhou em turnos ou à noite?",
    "Usava E.P.I. regularmente?",
};

// Sixteen texts, fields Otor01 to Otor16.
const char* const otorrina[] = {
    "Tem dificuldade para ouvir?",
    "Sente zumbido no ouvido?",
    "Sente tontura ou vertigem?",
    "Sente dor de ouvido?",
    "Tem secreção no ouvido?",
    "Sente o ouvido tampado?",
    "Tem coceira no ouvido?",
    "Está em repouso auditivo (14h) ?",
    "Já trabalhou em local ruidoso?",
    "Usa protetor auricular?",
    "Já fez cirurgia de ouvido?",
    "Já teve doença de ouvido?",
    "Há casos de surdez na família?",
    "Toma ou tomou remédio que afeta a audição?",
    "Tem atividade ruidosa fora do trabalho?",
    "Já fez audiometria antes?",
};

// Takes the array by reference so the compiler deduces its length N. A text added to or removed
// from an array changes the row count with no count kept by hand.
template <std::size_t N>
std::tuple<const char*, const char*, const char* const*, int> bloco(const char* tipo, const char* prefixo,
                                                                    const char* const (&textos)[N]) {
    // Every call returns the same tuple type, which lets the four calls below form one initializer
    // list.
    return {tipo, prefixo, textos, int(N)};
}

}  // namespace

QList<db::SeedRow> anamneseFirstRows() {
    QList<db::SeedRow> linhas;
    // Each exam value gets its own full copy of every block, so the two sets can be reworded or
    // dropped separately.
    for (const char* exame : {"R", "S"}) {
        for (const auto& [tipo, prefixo, textos, total] :
             {bloco("0", "Fam", familiares), bloco("1", "Anam", pessoais), bloco("2", "Ocup", ocupacionais),
              bloco("7", "Otor", otorrina)}) {
            // The position is padded to two digits: i = 0 in "Fam" gives "Fam01", and i = 51 in
            // "Anam" gives "Anam52". Two digits are enough because no block has 100 texts. The
            // texts are read as UTF-8 because of their accents, while the codes and prefixes are
            // plain ASCII.
            for (int i = 0; i < total; ++i)
                linhas << db::SeedRow{"Cfg_aten",
                                      {{"CodPrestadora", 1},
                                       {"TipoUso", QString::fromLatin1(tipo)},
                                       {"Campo", QString::fromLatin1(prefixo) +
                                                     QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                                       {"Descricao", QString::fromUtf8(textos[i])},
                                       {"Status", "0"},
                                       {"Exame", QString::fromLatin1(exame)}}};
        }
    }
    // Rows come out grouped by exam, then by block in the order 0, 1, 2, 7, then by position.
    return linhas;
}

}  // namespace registers::detail
