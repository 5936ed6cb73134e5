#pragma once

#include <QString>

namespace common {
class Sessao;
}

namespace care {

// Whose activity a disease is checked against: the employer's of a work-accident report, or the client
// company's for an absence and an attendance. Only the question's wording differs.
enum class OrigemNexo { Empregador, Empresa };

// The NTEP check of a disease: "1" when the CNAE is empty or none of its CID-10 ranges holds the disease's
// category (its first three characters); when one does, the user is asked whether to go on: Yes gives "0",
// No ends the caller's operation silently and the disease is not attached. `cid10Mostrado` is the code as the
// user sees it ("M54.5"). The ranges are compared as plain character codes, whatever the engine's collation.
QString VerificaNexoNTEP(common::Sessao& sessao, const QString& cid10Mostrado, const QString& cnae, OrigemNexo origem);

}  // namespace care
