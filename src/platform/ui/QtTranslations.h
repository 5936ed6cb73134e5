#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace ui {

// Loads Qt's own Brazilian Portuguese texts (button captions "Sim"/"Não", the edit menus' "Desfazer",
// "Recortar", "Copiar", "Colar") from `folder`, Qt's translations folder when empty. The translator
// belongs to the application; nullptr when the file is missing (Qt's English texts stay).
QTranslator* installQtTranslations(QCoreApplication& app, const QString& folder = QString());

}  // namespace ui
